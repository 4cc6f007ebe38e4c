// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The widget style of the program: Fusion, so that every machine draws the same pixels, with
// drop-down lists that open below their box and a menu bar that a tap of Alt enters, as on a
// classic desktop. Fusion's icons for the extension buttons of menu bars and tool bars are read
// only when first shown.

#include <QProxyStyle>

class DesktopStyle : public QProxyStyle {
    Q_OBJECT

public:
    DesktopStyle();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override;
};
