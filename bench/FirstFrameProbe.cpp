// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// A probe preloaded (LD_PRELOAD) into a Qt Widgets program, which it ends at its first frame:
// once every widget that can be seen in the program's windows has been painted and the window
// system holds the result. It then writes the time on the steady clock, in nanoseconds, to the
// file descriptor named in FIRSTFRAME_FD (standard output without it) and ends the process at
// once, so that neither the wall time nor an instruction count (callgrind) takes in what follows.
// The program itself is the one that is shipped, unchanged: nothing of the probe is linked in.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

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
        // A round trip to the window system: on X11 the server has then taken in the frame.
        QGuiApplication::sync();
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const std::string line =
            std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) +
            '\n';
        const char* fd = std::getenv("FIRSTFRAME_FD");
        const int out = fd ? std::atoi(fd) : STDOUT_FILENO;
        const bool written = ::write(out, line.data(), line.size()) == ssize_t(line.size());
        ::_exit(written ? 0 : 1);
    }

    QSet<QObject*> painted_;
    bool checkQueued_ = false;
};

// Called once the application object exists, before the program makes its first window. Only
// then: a launcher in between (valgrind's) must hand the preload on to the program.
void installProbe()
{
    ::unsetenv("LD_PRELOAD");  // programs that this one starts are not measured
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameProbe(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)
