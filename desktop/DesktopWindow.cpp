// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "DesktopWindow.h"

#include "ScreenCentre.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// How long a dialog minimised alone waits for the window it stands over to follow it.
constexpr int kOwnerPatience = 1000;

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
