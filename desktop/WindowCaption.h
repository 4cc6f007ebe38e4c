// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The title bar that a window draws for itself where nobody draws one it can trust: a native
// Wayland client's (the compositor draws none, or one whose buttons the program cannot choose) and
// a dialog's under a window manager that offers buttons no hint takes away. It shows the window's
// icon and title and only the buttons its frame has: minimise and close for the main window, none
// for a dialog; never maximise. Dragging it moves the window, through the window system.

#include <QRect>
#include <QWidget>

class WindowCaption : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 20;

    // A caption along the top of `window`, with minimise and close where `withButtons`.
    WindowCaption(QWidget& window, bool withButtons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    enum class Button { None, Minimise, Close };
    QRect buttonRect(Button button) const;
    Button buttonAt(QPoint at) const;

    QWidget& window_;
    bool withButtons_;
    Button pressed_ = Button::None;
};
