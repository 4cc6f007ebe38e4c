// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "DesktopStyle.h"

#include <QStyleFactory>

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
