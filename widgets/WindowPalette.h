// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The colours of the program's windows, fixed: a desktop theme, dark or light, changes none of
// them. Installed on the application, it gives every window, menu and box the standard colours as
// it is first polished, unless the window has colours of its own, and every widget in it its
// window's colours. Each palette is built once and shared, so that what the style caches for one
// window it finds again for the next.

#include <QObject>
#include <QPalette>

class WindowPalette : public QObject {
    Q_OBJECT

public:
    explicit WindowPalette(QObject* parent);

    // The button-face grey of the main window, its menus and lists, and the message boxes.
    static const QPalette& standard();
    // The standard colours on a white window, for the About window.
    static const QPalette& white();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
