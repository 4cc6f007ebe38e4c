// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On Windows: Windows draws each frame and its caption buttons from the window's styles, which
// Qt writes from the window's flags when it creates the window; what the flags cannot say is
// said here before the window is first shown, and the window is centred by the frame Windows
// reports for it.
#include "desktop/DesktopWindow.h"

#include <QWidget>
#include <QWindow>
#include <qt_windows.h>

#include <cmath>

namespace {

// The frame round the client area as Windows itself measures it (GetWindowRect), in the
// device-independent pixels of Qt's geometry. Qt's own figure leaves out the invisible resize
// border of Windows 10 even where a fixed frame has none.
QMargins windowsFrame(HWND window, qreal ratio)
{
    RECT frame{}, client{};
    GetWindowRect(window, &frame);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const auto up = [ratio](long pixels) { return int(std::ceil(double(pixels) / ratio)); };
    return QMargins(up(origin.x - frame.left), up(origin.y - frame.top),
                    up(frame.right - (origin.x + client.right)),
                    up(frame.bottom - (origin.y + client.bottom)));
}

}  // namespace

void DesktopWindow::firstShow()
{
    const auto hwnd = reinterpret_cast<HWND>(window_.winId());
    // Qt makes the window it stands over its owner as it shows it: an owned window stays above
    // its owner, and is minimised and restored with it.
    if (owner_ && owner_->windowHandle())
        window_.windowHandle()->setTransientParent(owner_->windowHandle());
    if (frame_ == Frame::Dialog) {
        // The modal dialog frame: a double border, and no icon in a caption without buttons.
        SetWindowLongPtrW(hwnd, GWL_EXSTYLE,
                          GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    place(windowsFrame(hwnd, window_.devicePixelRatioF()));
}

// Windows reports no frame later: it is known from the moment the window exists.
bool DesktopWindow::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

void DesktopWindow::frameReported() {}
