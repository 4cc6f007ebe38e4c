// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "desktop/ScreenCentre.h"

#include <QWidget>

#include <algorithm>

// Centres the whole frame on the full screen, then clamps it into the available area, the lower
// bound last so the top-left wins when the frame is too large: a 400x263 frame on a 1920x1080
// screen starts at (760, 408).
QPoint centredClientPosition(QSize client, QMargins frame, QRect screen, QRect available)
{
    const QSize outer = client.grownBy(frame);
    int left = screen.x() + (screen.width() - outer.width()) / 2;
    int top = screen.y() + (screen.height() - outer.height()) / 2;
    left =
        std::max(std::min(left, available.x() + available.width() - outer.width()), available.x());
    top =
        std::max(std::min(top, available.y() + available.height() - outer.height()), available.y());
    return QPoint(left + frame.left(), top + frame.top());
}

// Each side is the gap between the client and frame rectangles, so equal rectangles give zero
// margins.
QMargins frameMargins(const QWidget& window)
{
    const QRect inner = window.geometry(), outer = window.frameGeometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                    outer.right() - inner.right(), outer.bottom() - inner.bottom());
}
