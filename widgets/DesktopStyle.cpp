// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/DesktopStyle.h"

#include "widgets/DeferredIconEngine.h"

#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

DesktopStyle::DesktopStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ComboBox_Popup: return 0;  // a list below the box, not a menu over it
    case SH_ComboBox_ListMouseTracking: return 1;
    case SH_MenuBar_AltKeyNavigation: return 1;  // a tap of Alt enters the menu bar
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QIcon DesktopStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    // Every menu bar asks for the icon of its extension button when it is made; the button shows
    // only when the menus do not fit, which in our windows they always do. Read when first
    // needed, the icon's files leave the first frame, and with them the image format plugins
    // that reading them would load.
    const bool extension =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    if (!extension || option) return QProxyStyle::standardIcon(icon, option, widget);
    return QIcon(new DeferredIconEngine([style = QPointer<const DesktopStyle>(this), icon,
                                         widget = QPointer<const QWidget>(widget)] {
        return style ? style->QProxyStyle::standardIcon(icon, nullptr, widget) : QIcon();
    }));
}
