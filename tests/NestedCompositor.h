// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A desktop's own Wayland compositor, GNOME's (mutter) or KDE Plasma's (KWin), running nested in
// a window on the test's X server (the private Xvfb of scripts/with-xvfb), with its own Xwayland
// and session bus, from construction to destruction. What it shows, the test sees on the screen
// of its X server, and what the test types there goes to the compositor's focused window.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace wayland {

using namespace Qt::StringLiterals;

enum class Desktop { Gnome, Kde };

class NestedCompositor {
public:
    // Starts the compositor on the X server of DISPLAY, with an output of `size`. Skips the test
    // (with the reason) where the compositor cannot start on this machine; fails it where it is
    // not installed.
    NestedCompositor(Desktop desktop, QSize size) : desktop_(desktop)
    {
        const QString program = desktop == Desktop::Gnome ? u"mutter"_s : u"kwin_wayland"_s;
        QString path = QStandardPaths::findExecutable(program);
        QVERIFY2(!path.isEmpty(),
                 qPrintable(program + u" is not installed (scripts/install-deps)"_s));
        QVERIFY(home_.isValid() && runtime_.isValid());
        // Wayland clients and Xwayland refuse a runtime directory that others may enter; and an
        // Xwayland needs the directory of X sockets to exist.
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!QFileInfo::exists(u"/tmp/.X11-unix"_s)) {
            ::mkdir("/tmp/.X11-unix", 01777);
            ::chmod("/tmp/.X11-unix", 01777);
        }
        socket_ = u"trv3-%1-%2"_s.arg(program).arg(QCoreApplication::applicationPid());
        log_ = home_.filePath(u"compositor.log"_s);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"HOME"_s, home_.path());
        env.insert(u"XDG_CONFIG_HOME"_s, home_.filePath(u".config"_s));
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime_.path());
        for (const char* name : {"WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM",
                                 "DBUS_SESSION_BUS_ADDRESS", "XDG_SESSION_TYPE"})
            env.remove(QLatin1String(name));
        QStringList arguments{u"--"_s};
        if (desktop == Desktop::Gnome) {
            env.insert(u"MUTTER_DEBUG_DUMMY_MODE_SPECS"_s,
                       u"%1x%2"_s.arg(size.width()).arg(size.height()));
            arguments << path << u"--wayland"_s << u"--nested"_s << u"--wayland-display"_s
                      << socket_;
        } else {
            // The installed binary carries a file capability, which a container may refuse to
            // execute; a copy of it has none. The session it starts tells the test its Xwayland.
            const QString copy = home_.filePath(u"kwin_wayland"_s);
            QVERIFY(QFile::copy(path, copy));
            const QString session = home_.filePath(u"session"_s);
            QFile script(session);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(u"#!/bin/sh\necho \"$DISPLAY\" > '%1'\nexec sleep 600\n"_s
                             .arg(home_.filePath(u"xwayland-display"_s))
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            arguments << copy << u"--x11-display"_s << env.value(u"DISPLAY"_s) << u"--width"_s
                      << QString::number(size.width()) << u"--height"_s
                      << QString::number(size.height()) << u"--socket"_s << socket_
                      << u"--xwayland"_s << u"--no-lockscreen"_s << u"--exit-with-session"_s
                      << session;
        }
        process_.setProcessEnvironment(env);
        process_.setStandardOutputFile(log_);
        process_.setStandardErrorFile(log_, QIODevice::Append);
        // A process group of its own, so that its session bus, Xwayland and session go with it.
        process_.setChildProcessModifier([] { ::setsid(); });
        process_.start(u"dbus-run-session"_s, arguments);
        QVERIFY2(process_.waitForStarted(10000), "dbus-run-session did not start");

        QElapsedTimer timer;
        timer.start();
        while (!ready()) {
            if (process_.state() != QProcess::Running || timer.elapsed() > 30000) {
                QSKIP(qPrintable(
                    u"%1 cannot start on this machine; it said: %2"_s.arg(program, tail())));
            }
            QTest::qWait(100);
        }
        started_ = true;
    }

    // Whether it runs: false after a skip or a failure in the constructor.
    bool started() const { return started_; }

    ~NestedCompositor()
    {
        if (process_.state() == QProcess::NotRunning) return;
        ::kill(-pid_t(process_.processId()), SIGTERM);
        if (!process_.waitForFinished(5000)) {
            ::kill(-pid_t(process_.processId()), SIGKILL);
            process_.waitForFinished(5000);
        }
    }

    NestedCompositor(const NestedCompositor&) = delete;
    NestedCompositor& operator=(const NestedCompositor&) = delete;

    // The environment of a program that the desktop's session starts: both displays, the
    // session's kind and desktop, and no platform named for Qt.
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"QT_QPA_PLATFORM"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime_.path());
        env.insert(u"WAYLAND_DISPLAY"_s, socket_);
        env.insert(u"DISPLAY"_s, xwayland_);
        if (xauthority_.isEmpty())
            env.remove(u"XAUTHORITY"_s);
        else
            env.insert(u"XAUTHORITY"_s, xauthority_);
        env.insert(u"XDG_SESSION_TYPE"_s, u"wayland"_s);
        env.insert(u"XDG_CURRENT_DESKTOP"_s, desktop_ == Desktop::Gnome ? u"GNOME"_s : u"KDE"_s);
        // A session bus that is not there: without any, libdbus would start one through the X
        // display for the accessibility bridge, and wait on it.
        env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s,
                   u"unix:path="_s + home_.filePath(u"no-session-bus"_s));
        return env;
    }

    QString xwaylandDisplay() const { return xwayland_; }
    QString xauthority() const { return xauthority_; }
    QString tail() const
    {
        QFile file(log_);
        if (!file.open(QIODevice::ReadOnly)) return QString();
        const QStringList lines = QString::fromLocal8Bit(file.readAll()).split(u'\n');
        return lines.mid(qMax(0, lines.size() - 6)).join(u" / "_s);
    }

private:
    // The compositor listens, and its Xwayland with it.
    bool ready()
    {
        if (!QFileInfo::exists(runtime_.filePath(socket_))) return false;
        if (xwayland_.isEmpty()) {
            if (desktop_ == Desktop::Gnome) {
                QFile file(log_);
                if (file.open(QIODevice::ReadOnly)) {
                    const auto found = QRegularExpression(u"Using public X11 display (:\\d+)"_s)
                                           .match(QString::fromLocal8Bit(file.readAll()));
                    if (found.hasMatch()) xwayland_ = found.captured(1);
                }
            } else {
                QFile file(home_.filePath(u"xwayland-display"_s));
                if (file.open(QIODevice::ReadOnly))
                    xwayland_ = QString::fromLocal8Bit(file.readAll()).trimmed();
            }
            if (xwayland_.isEmpty()) return false;
        }
        if (desktop_ == Desktop::Gnome && xauthority_.isEmpty()) {
            const QStringList auth =
                QDir(runtime_.path())
                    .entryList({u".mutter-Xwaylandauth.*"_s}, QDir::Files | QDir::Hidden);
            if (auth.isEmpty()) return false;
            xauthority_ = runtime_.filePath(auth.first());
        }
        // The Xwayland answers, and the compositor manages its windows: a window mapped before
        // the manager has taken over the screen may be held unmapped for good.
        QProcess probe;
        probe.setProcessEnvironment(sessionEnvironment());
        probe.setStandardErrorFile(QProcess::nullDevice());
        probe.start(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
        if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
            probe.exitCode() != 0 || !probe.readAllStandardOutput().contains("window id"))
            return false;
        if (!managedSince_.isValid()) managedSince_.start();
        // and it has settled in: mutter holds back for good a window whose program mapped it in
        // the first moments of its window manager (never so once it has run a little while).
        return managedSince_.elapsed() >= (desktop_ == Desktop::Gnome ? 3000 : 1000);
    }

    QElapsedTimer managedSince_;
    bool started_ = false;

    Desktop desktop_;
    QTemporaryDir home_;
    QTemporaryDir runtime_;
    QString socket_;
    QString log_;
    QString xwayland_;
    QString xauthority_;
    QProcess process_;
};

}  // namespace wayland
