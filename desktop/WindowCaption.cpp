// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "desktop/WindowCaption.h"

#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The classic colours of a caption, active and inactive, whatever the desktop's theme.
constexpr QRgb kActiveFrom = qRgb(0, 0, 128), kActiveTo = qRgb(16, 132, 208);
constexpr QRgb kInactiveFrom = qRgb(128, 128, 128), kInactiveTo = qRgb(192, 192, 192);
constexpr QRgb kActiveText = qRgb(255, 255, 255), kInactiveText = qRgb(212, 208, 200);
// The bevel colours of a caption button: face fill, light and dark edges that swap when sunken,
// and an inner shadow line.
constexpr QRgb kFace = qRgb(212, 208, 200), kLight = qRgb(255, 255, 255),
               kShadow = qRgb(128, 128, 128), kDark = qRgb(64, 64, 64), kGlyph = qRgb(0, 0, 0);
// In the 20-pixel bar these sizes put each button 3 pixels from the top and the icon 2.
constexpr QSize kButton{16, 14};
constexpr int kIcon = 16;

// Raised, the top and left edges are light and the bottom and right dark; sunken swaps them. The
// light lines stop one pixel short so the other pen owns the corners, and the shadow runs one
// pixel inside the bottom and right edges.
void drawButtonFrame(QPainter& p, QRect r, bool sunken)
{
    p.fillRect(r, QColor(kFace));
    const QColor topLeft(sunken ? kDark : kLight), bottomRight(sunken ? kLight : kDark);
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
    p.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(QColor(kShadow));
    p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() - QPoint(1, 1));
    p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() - QPoint(1, 1));
}

}  // namespace

// A child of the window: it filters the window's events to follow its width, takes no focus from
// clicks, and paints every pixel itself, so Qt skips clearing it.
WindowCaption::WindowCaption(QWidget& window, bool withButtons)
    : QWidget(&window), window_(window), withButtons_(withButtons)
{
    setObjectName(QStringLiteral("WindowCaption"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    window_.installEventFilter(this);
    setGeometry(0, 0, window_.width(), kHeight);
}

// paintEvent reads the window's activation, title and icon, so each change repaints; false lets
// the window handle every event itself.
bool WindowCaption::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        switch (event->type()) {
        case QEvent::Resize: setGeometry(0, 0, window_.width(), kHeight); break;
        case QEvent::ActivationChange:
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange: update(); break;
        default: break;
        }
    }
    return false;
}

// Both buttons are laid out from the right edge: at width 392, Close is 16x14 at (374, 3) and
// Minimise 18 pixels further left, at (356, 3).
QRect WindowCaption::buttonRect(Button button) const
{
    const int top = (kHeight - kButton.height()) / 2;
    const QRect close(QPoint(width() - 2 - kButton.width(), top), kButton);
    switch (button) {
    case Button::Close: return close;
    case Button::Minimise: return close.translated(-kButton.width() - 2, 0);
    case Button::None: break;
    }
    return QRect();
}

// A caption without buttons reports none under any point.
WindowCaption::Button WindowCaption::buttonAt(QPoint at) const
{
    if (!withButtons_) return Button::None;
    for (const Button button : {Button::Minimise, Button::Close})
        if (buttonRect(button).contains(at)) return button;
    return Button::None;
}

void WindowCaption::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool active = window_.isActiveWindow();
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, QColor(active ? kActiveFrom : kInactiveFrom));
    fill.setColorAt(1, QColor(active ? kActiveTo : kInactiveTo));
    p.fillRect(rect(), fill);

    const int iconTop = (kHeight - kIcon) / 2;
    const QIcon icon = window_.windowIcon();
    if (!icon.isNull()) icon.paint(&p, QRect(2, iconTop, kIcon, kIcon));

    // The title runs from after the icon to 2 pixels before Minimise, or before the right edge,
    // and is elided to fit: at width 392 that is 21 to 354.
    const int textLeft = 2 + kIcon + 3;
    const int textRight = withButtons_ ? buttonRect(Button::Minimise).left() - 2 : width() - 2;
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(active ? kActiveText : kInactiveText));
    p.drawText(
        QRect(textLeft, 0, textRight - textLeft, kHeight),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        p.fontMetrics().elidedText(window_.windowTitle(), Qt::ElideRight, textRight - textLeft));

    if (!withButtons_) return;
    for (const Button button : {Button::Minimise, Button::Close}) {
        const QRect r = buttonRect(button);
        // A button is drawn sunken only while it is the pressed one and the cursor is over it as
        // it paints; its glyph then shifts by one pixel.
        const bool sunken = pressed_ == button && r.contains(mapFromGlobal(QCursor::pos()));
        drawButtonFrame(p, r, sunken);
        const QPoint shift = sunken ? QPoint(1, 1) : QPoint();
        p.setPen(QPen(QColor(kGlyph), 2));
        if (button == Button::Minimise) {
            p.drawLine(r.left() + 4 + shift.x(), r.bottom() - 3 + shift.y(),
                       r.left() + 9 + shift.x(), r.bottom() - 3 + shift.y());
        } else {
            // Close is a 7-pixel antialiased cross; Minimise is a 2-pixel bar 3 pixels above the
            // button's bottom.
            const QRect x = QRect(r.left() + 4, r.top() + 3, 7, 7).translated(shift);
            p.setPen(QPen(QColor(kGlyph), 1.5));
            p.setRenderHint(QPainter::Antialiasing);
            p.drawLine(x.topLeft(), x.bottomRight());
            p.drawLine(x.bottomLeft(), x.topRight());
            p.setRenderHint(QPainter::Antialiasing, false);
        }
    }
}

// A press on a button only sinks it; anywhere else on the bar starts a move.
void WindowCaption::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    pressed_ = buttonAt(event->position().toPoint());
    if (pressed_ != Button::None) {
        update();
        return;
    }
    // The window system moves the window, as it would by a title bar of its own.
    if (QWindow* handle = window_.windowHandle()) handle->startSystemMove();
}

// The button acts only if released over the one that was pressed; either way it is raised again.
void WindowCaption::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || pressed_ == Button::None) return;
    const Button released =
        buttonAt(event->position().toPoint()) == pressed_ ? pressed_ : Button::None;
    pressed_ = Button::None;
    update();
    if (released == Button::Minimise) window_.showMinimized();
    if (released == Button::Close) window_.close();
}
