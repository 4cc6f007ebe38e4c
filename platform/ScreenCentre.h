// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// Centring a top-level window on a screen, its frame included where the platform has one.

class QScreen;
class QWidget;

// Call it once the window exists on the platform (from its first show event), so that the
// frame's size is known; before that only the client area can be centred.
void centreOnScreen(QWidget& window, const QScreen* screen);
