// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// F10 enters the menu bar of the active window with its first title highlighted, as a tap of Alt
// does (the style asks the menu bars for that), and leaves it again when pressed there.

#include <QObject>

class MenuBarKeys : public QObject {
    Q_OBJECT

public:
    explicit MenuBarKeys(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
