// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// What the desktop needs to know of one of our top-level windows, and what the program does
// where a window manager goes its own way. Attached to the window, it
// - asks the desktop for the frame the window is meant to have: on X11 the decorations and
//   functions of _MOTIF_WM_HINTS, of which Qt writes the functions only; on Windows the
//   window's styles and owner;
// - places the window when it is first shown: its whole frame, title bar included, centred on
//   the primary screen as soon as the manager has said how wide that frame is, its top-left
//   corner kept on the screen's available area;
// - undoes a maximised or full-screen state that a manager imposes all the same;
// - keeps a dialog with the window it stands over: transient for it, minimised with it and
//   brought back with it, so that a blocked owner never stands alone on the screen; the owner
//   made active while the dialog is up brings the dialog forward, as a click on a disabled owner
//   does on Windows (where a compositor hides the dialog without telling the program, that is
//   what brings it back);
// - where the desktop draws no title bar that it can be trusted with, gives the window one of
//   its own (WindowCaption).

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class QWindow;
class WindowCaption;

class DesktopWindow : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    enum class Frame {
        Main,    // title bar with system menu, minimise and close; a fixed border
        Dialog,  // title bar and border only, no buttons
    };

    // Looks after `window`, a top-level widget, as its child until the window is destroyed.
    DesktopWindow(QWidget& window, Frame frame);
    ~DesktopWindow() override;

    // The one that looks after `window`, if any.
    static DesktopWindow* of(const QWidget& window);

    // The window that this one stands over; set it before the window is first shown.
    void setOwner(QWidget* owner);

    // The widths of the frame round the window with which it was last placed, and whether the
    // window manager had reported them by then (a guess until it has).
    QMargins placedWithFrame() const { return frameUsed_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window system's own part, in a file of each platform's folder: the frame and owner
    // the desktop is told of before the window is first mapped, and the frame it reports.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void firstShow();      // of the platform's part
    void frameReported();  // of the platform's part
    void place(QMargins frame);
    // Draws the window's own title bar above its contents, which move down to make room; the
    // window grows by the bar. Called by the platform's part before the window is first mapped.
    void drawOwnCaption();
    void focusChanged(QWindow* focus);
    bool ownerAloneInFront() const;
    void undoMaximised();
    void dialogStateChanged();
    void ownerStateChanged();
    void bringBack();

    QWidget& window_;
    Frame frame_;
    QPointer<QWidget> owner_;
    WindowCaption* caption_ = nullptr;
    bool shown_ = false;
    bool awaitingFrame_ = false;
    QMargins frameUsed_;
    QPoint placedAt_;
};
