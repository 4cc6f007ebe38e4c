// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "desktop/DesktopWindow.h"

#include "desktop/ScreenCentre.h"
#include "desktop/WindowCaption.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How long a dialog minimised alone waits for the window it stands over to follow it.
constexpr int kOwnerPatience = 1000;
// How long a hidden window's paint waits for the compositor's frame before Qt gives it up.
constexpr int kPaintPatience = 500;

bool isMinimised(const QWidget& window)
{
    return window.windowState() & Qt::WindowMinimized;
}

}  // namespace

DesktopWindow::DesktopWindow(QWidget& window, Frame frame)
    : QObject(&window), window_(window), frame_(frame)
{
    setObjectName(QStringLiteral("DesktopWindow"));
    window_.installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &DesktopWindow::focusChanged);
}

DesktopWindow::~DesktopWindow()
{
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

DesktopWindow* DesktopWindow::of(const QWidget& window)
{
    return window.findChild<DesktopWindow*>(QStringLiteral("DesktopWindow"),
                                            Qt::FindDirectChildrenOnly);
}

void DesktopWindow::setOwner(QWidget* owner)
{
    if (owner_) owner_->removeEventFilter(this);
    owner_ = owner;
    if (owner_) owner_->installEventFilter(this);
}

bool DesktopWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        if (event->type() == QEvent::Show && !shown_) {
            shown_ = true;
            firstShow();
        } else if (event->type() == QEvent::WindowStateChange) {
            // Changing the state again from inside its own change confuses Qt: later.
            QTimer::singleShot(0, this, [this] {
                undoMaximised();
                dialogStateChanged();
            });
        }
    } else if (watched == owner_ && event->type() == QEvent::WindowStateChange) {
        QTimer::singleShot(0, this, &DesktopWindow::ownerStateChanged);
    }
    return false;
}

// The owner, blocked while the dialog is up, has been made active: by a click on it, or by the
// desktop after it hid the dialog. The dialog comes forward again, shown if it was hidden.
void DesktopWindow::focusChanged(QWindow* focus)
{
    if (!owner_ || !focus || focus != owner_->windowHandle() || !window_.isVisible() ||
        !window_.isModal())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!ownerAloneInFront()) return;
        bringBack();
        // A Wayland compositor tells nobody that it hid a window, and may refuse to bring one
        // back for a program that has no recent input of its own to show for it. A dialog that
        // is still not in front by then is asked to paint: one that is hidden gets no frame from
        // the compositor, and Qt takes it as covered. A hidden dialog with nothing to answer but
        // OK is then closed, as OK would, rather than leave its owner blocked with nothing to
        // answer.
        QTimer::singleShot(kOwnerPatience, this, [this] {
            if (!ownerAloneInFront()) return;
            window_.update();
            QTimer::singleShot(kPaintPatience, this, [this] {
                if (ownerAloneInFront() && window_.windowHandle() &&
                    !window_.windowHandle()->isExposed())
                    window_.close();
            });
        });
    });
}

bool DesktopWindow::ownerAloneInFront() const
{
    return owner_ && window_.isVisible() &&
           QGuiApplication::focusWindow() == owner_->windowHandle();
}

void DesktopWindow::drawOwnCaption()
{
    if (caption_) return;
    caption_ = new WindowCaption(window_, frame_ == Frame::Main);
    const int height = WindowCaption::kHeight;
    if (QLayout* layout = window_.layout()) {
        // A laid-out window: its layout makes room below the bar and sizes the window.
        QMargins margins = window_.contentsMargins();
        margins.setTop(margins.top() + height);
        window_.setContentsMargins(margins);
        layout->activate();
    } else {
        // A window whose controls stand where they were put: each moves down by the bar.
        for (QWidget* child : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != caption_ && !child->isWindow())
                child->move(child->pos() + QPoint(0, height));
        const QSize grown = window_.size() + QSize(0, height);
        if (window_.minimumSize() == window_.maximumSize())
            window_.setFixedSize(grown);
        else
            window_.resize(grown);
    }
    caption_->setGeometry(0, 0, window_.width(), height);
    caption_->raise();
    caption_->show();
}

void DesktopWindow::place(QMargins frame)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QPoint at = centredClientPosition(window_.size(), frame, screen->geometry(),
                                            screen->availableGeometry());
    // The geometry of the client area: the manager keeps the client where it is asked to be
    // and draws its frame round it.
    window_.setGeometry(QRect(at, window_.size()));
    placedAt_ = at;
    frameUsed_ = frame;
}

// Neither window can be maximised or made full screen; a manager that does it anyway (by a key
// of its own, or for a pager) sees the window go back to its one size.
void DesktopWindow::undoMaximised()
{
    const Qt::WindowStates state = window_.windowState();
    const Qt::WindowStates unwanted = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (state & unwanted) window_.setWindowState(state & ~unwanted);
}

// A dialog and the window it stands over are minimised together and come back together: a
// manager that minimises the dialog alone would otherwise leave a blocked window on the screen
// with nothing to answer.
void DesktopWindow::dialogStateChanged()
{
    if (!owner_ || !window_.isVisible() || !isMinimised(window_) || isMinimised(*owner_)) return;
    owner_->showMinimized();
    // A manager that will not minimise the owner gets the dialog back instead.
    QTimer::singleShot(kOwnerPatience, this, [this] {
        if (owner_ && !isMinimised(*owner_) && window_.isVisible() && isMinimised(window_))
            bringBack();
    });
}

void DesktopWindow::ownerStateChanged()
{
    if (owner_ && !isMinimised(*owner_) && window_.isVisible() && isMinimised(window_)) bringBack();
}

void DesktopWindow::bringBack()
{
    window_.showNormal();
    window_.raise();
    window_.activateWindow();
}
