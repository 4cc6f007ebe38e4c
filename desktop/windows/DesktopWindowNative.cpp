// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On Windows: Windows draws each frame and its caption buttons from the window's styles, which
// Qt writes from the window's flags when it creates the window; what the flags cannot say is
// said here before the window is first shown.
#include "DesktopWindow.h"

#include "ScreenCentre.h"

#include <QWidget>
#include <QWindow>
#include <qt_windows.h>

void DesktopWindow::firstShow()
{
    const auto hwnd = reinterpret_cast<HWND>(window_.winId());
    // Qt makes the window's owner the window it stands over as it shows it: an owned window stays
    // above its owner, and is minimised and restored with it.
    if (owner_ && owner_->windowHandle())
        window_.windowHandle()->setTransientParent(owner_->windowHandle());
    if (frame_ == Frame::Dialog) {
        // The modal dialog frame: a double border and no icon in a caption without buttons.
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    place(frameMargins(window_));
}

// Windows reports no frame later: Qt knows it from the moment the window exists.
bool DesktopWindow::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

void DesktopWindow::frameReported() {}
