// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Where a top-level window goes on a screen: its whole frame (the client area and the frame the
// window manager draws round it) centred on the screen, then moved no further left or up than
// the screen's available area, so that the title bar and the menu bar stay within reach when the
// window is larger than the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of the client area of size `client`, whose frame adds `frame` round it,
// on a screen of geometry `screen` whose area left free by panels and task bars is `available`.
// A frame that fits in the available area is kept within it; one that does not keeps its
// top-left corner on it.
QPoint centredClientPosition(QSize client, QMargins frame, QRect screen, QRect available);

// The frame round a top-level window as Qt knows it now: none until the window system has said.
QMargins frameMargins(const QWidget& window);
