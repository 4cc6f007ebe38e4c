// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>

FirstFrame::FirstFrame(const QList<QWidget*>& widgets, QObject* parent) : QObject(parent)
{
    for (QWidget* widget : widgets) {
        unpainted_.append(widget);
        widget->installEventFilter(this);
    }
}

bool FirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint && unpainted_.removeOne(watched) && unpainted_.isEmpty()) {
        // We are inside the paint; the backing store reaches the window system once it returns.
        QMetaObject::invokeMethod(
            this, [this] { finish(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrame::finish()
{
    // A round trip to the window system: on X11 the server has then taken in the frame.
    QGuiApplication::sync();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const std::string line =
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) + '\n';
    // bench_startup names a pipe; run by hand, the time goes to standard output.
    const QByteArray fd = qgetenv("FIRSTFRAME_FD");
    const int out = fd.isEmpty() ? STDOUT_FILENO : std::atoi(fd.constData());
    const bool written = ::write(out, line.data(), line.size()) == ssize_t(line.size());
    QCoreApplication::exit(written ? 0 : 1);
}
