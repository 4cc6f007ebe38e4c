// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// A probe that ends a Qt Widgets program at its first frame: once every widget that can be seen
// in the program's windows has been painted and the window system holds the result. It then
// reports and ends the process at once, so that neither the wall time nor an instruction count
// (callgrind) takes in what follows (FirstFrameEnd.h). On Linux it is preloaded (LD_PRELOAD)
// into the program as shipped, unchanged; Windows has no preloading, and there the same probe
// is linked into benchmark builds of both programs measured.

#include "FirstFrameEnd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QWidget>

namespace {

class FirstFrameProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            painted_.insert(watched);
            // A window's widgets are painted together and the result is handed to the window
            // system before the event loop goes on: the check runs after that.
            if (!checkQueued_) {
                checkQueued_ = true;
                QMetaObject::invokeMethod(
                    this, [this] { check(); }, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Whether every widget that can be seen has been painted: shown, with its window, and not
    // wholly covered by others (such a widget gets no paint event).
    bool framePainted() const
    {
        bool any = false;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            any = true;
            QList<QWidget*> widgets = window->findChildren<QWidget*>();
            widgets.prepend(window);
            for (QWidget* widget : widgets)
                if (widget->window() == window && widget->isVisible() &&
                    !widget->visibleRegion().isEmpty() && !painted_.contains(widget))
                    return false;
        }
        return any;
    }

    void check()
    {
        checkQueued_ = false;
        if (!framePainted()) return;  // more is to come in a later frame
        FirstFrameEnd::report();
    }

    QSet<QObject*> painted_;
    bool checkQueued_ = false;
};

// Called once the application object exists, before the program makes its first window.
void installProbe()
{
    FirstFrameEnd::installed();
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameProbe(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
