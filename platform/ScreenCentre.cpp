// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "ScreenCentre.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget& window, const QScreen* screen)
{
    if (!screen) return;
    const QSize frameExtra = window.frameGeometry().size() - window.geometry().size();
    QRect frame(QPoint(), window.size() + frameExtra);
    frame.moveCenter(screen->geometry().center());
    window.move(frame.topLeft());  // a top-level window's position is its frame's
}
