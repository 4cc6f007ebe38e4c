// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A desktop's own Wayland compositor, GNOME's (mutter) or KDE Plasma's (KWin), running nested in
// a window on the test's X server (the private Xvfb of scripts/with-xvfb), with its own Xwayland
// and session bus, from construction to destruction. What it shows, the test sees on the screen
// of its X server, and what the test types there goes to the compositor's focused window.

#include "WindowManagerSession.h"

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
#include <xcb/xcb.h>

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
        // mutter's window on the test's X server is the one that was not there before it.
        QList<xcb_window_t> before;
        if (desktop == Desktop::Gnome) {
            host_ = xcb_connect(nullptr, nullptr);
            QVERIFY2(!xcb_connection_has_error(host_), "cannot open the test's X server");
            before = topLevelWindows(host_);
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
        forgetXwayland();
        if (host_) {
            QList<xcb_window_t> own;
            for (const xcb_window_t window : topLevelWindows(host_))
                if (!before.contains(window)) own << window;
            xcb_disconnect(host_);
            host_ = nullptr;
            QVERIFY2(!own.isEmpty(), "mutter made no window on the test's X server");
            for (const xcb_window_t window : own) {
                holdNumber(window);
                if (QTest::currentTestFailed()) return;
            }
        }
        started_ = true;
    }

    // Whether it runs: false after a skip or a failure in the constructor.
    bool started() const { return started_; }

    ~NestedCompositor()
    {
        forgetXwayland();
        for (xcb_connection_t* c : held_)
            xcb_disconnect(c);
        if (host_) xcb_disconnect(host_);
        if (process_.state() == QProcess::NotRunning) return;
        const pid_t group = pid_t(process_.processId());
        ::kill(-group, SIGTERM);
        // dbus-run-session ends at once, while the compositor and its Xwayland take a moment to
        // end, and write into the home and runtime directories, which are removed next.
        if (!groupEnds(group)) {
            ::kill(-group, SIGKILL);
            groupEnds(group);
        }
        process_.waitForFinished(5000);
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

    // While it lives, this process's DISPLAY and XAUTHORITY name the compositor's Xwayland and
    // its cookie: for the connections the test opens there and the X tools it runs there.
    class XwaylandEnvironment {
    public:
        explicit XwaylandEnvironment(const NestedCompositor& compositor)
            : display_(qgetenv("DISPLAY")), authority_(qgetenv("XAUTHORITY")),
              hadAuthority_(qEnvironmentVariableIsSet("XAUTHORITY"))
        {
            qputenv("DISPLAY", compositor.xwayland_.toLocal8Bit());
            if (compositor.xauthority_.isEmpty())
                qunsetenv("XAUTHORITY");
            else
                qputenv("XAUTHORITY", compositor.xauthority_.toLocal8Bit());
        }
        ~XwaylandEnvironment()
        {
            qputenv("DISPLAY", display_);
            if (hadAuthority_)
                qputenv("XAUTHORITY", authority_);
            else
                qunsetenv("XAUTHORITY");
        }
        XwaylandEnvironment(const XwaylandEnvironment&) = delete;
        XwaylandEnvironment& operator=(const XwaylandEnvironment&) = delete;

    private:
        QByteArray display_, authority_;
        bool hadAuthority_;
    };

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
        // The Xwayland answers, and the compositor's window manager has taken over its screen
        // and says who it is: the program reads that name when it first shows a window.
        if (!xwaylandConnection_) {
            xwaylandConnection_ = connectToXwayland();
            if (xcb_connection_has_error(xwaylandConnection_)) {
                forgetXwayland();
                return false;
            }
        }
        x11::OtherXServer use(xwaylandConnection_);
        if (!x11::WindowManager::managerRuns()) return false;
        const QList<quint32> check = x11::property32(x11::root(), "_NET_SUPPORTING_WM_CHECK");
        xcb_connection_t* c = xwaylandConnection_;
        x11::Owned<xcb_get_property_reply_t> name(
            xcb_get_property_reply(c,
                                   xcb_get_property(c, 0, check.value(0), x11::atom("_NET_WM_NAME"),
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                                   nullptr),
            &std::free);
        return name && xcb_get_property_value_length(name.get()) > 0;
    }

    // Whether every process of the group has ended (a zombie has) within five seconds.
    static bool groupEnds(pid_t group)
    {
        const auto running = [group] {
            for (const QString& pid : QDir(u"/proc"_s).entryList(QDir::Dirs)) {
                QFile stat(u"/proc/%1/stat"_s.arg(pid));
                if (!stat.open(QIODevice::ReadOnly)) continue;
                // pid (name) state ppid pgrp ...: the name may hold spaces and brackets.
                const QByteArray line = stat.readAll();
                const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
                if (fields.size() > 2 && fields[0] != "Z" && fields[2].toInt() == group)
                    return true;
            }
            return false;
        };
        QElapsedTimer timer;
        timer.start();
        while (running()) {
            if (timer.elapsed() > 5000) return false;
            QTest::qWait(20);
        }
        return true;
    }

    // A connection to the Xwayland, with its cookie where it asks for one.
    xcb_connection_t* connectToXwayland() const
    {
        const XwaylandEnvironment on(*this);
        return xcb_connect(nullptr, nullptr);
    }

    void forgetXwayland()
    {
        if (xwaylandConnection_) xcb_disconnect(xwaylandConnection_);
        xwaylandConnection_ = nullptr;
    }

    static QList<xcb_window_t> topLevelWindows(xcb_connection_t* c)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        x11::Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        if (!tree) return {};
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        return QList<xcb_window_t>(children, children + xcb_query_tree_children_length(tree.get()));
    }

    // mutter, run nested, never manages a window of its Xwayland that bears the number of its
    // own window on the host X server: it takes the window for its own, comparing the numbers of
    // two servers as if they were one's. An X server numbers a client's windows within the range
    // of the slot the client connected into, the lowest one free; so the compositor holds that
    // slot on the Xwayland with a connection of its own, and no program's window there can bear
    // the number. Connections are opened until one gets that slot. One that is already taken
    // belongs to mutter itself, the only other client of its Xwayland yet, and stays taken.
    void holdNumber(xcb_window_t hostWindow)
    {
        QList<xcb_connection_t*> passed;
        for (;;) {
            xcb_connection_t* c = connectToXwayland();
            if (xcb_connection_has_error(c)) {
                xcb_disconnect(c);
                break;
            }
            const xcb_setup_t* setup = xcb_get_setup(c);
            const quint32 slot = hostWindow & ~setup->resource_id_mask;
            if (slot == setup->resource_id_base) {
                held_ << c;
                break;
            }
            passed << c;
            // The server's own range, or a slot below the lowest free one: taken for good.
            if (slot < setup->resource_id_base) break;
        }
        const bool answered = !passed.isEmpty() || !held_.isEmpty();
        for (xcb_connection_t* c : passed)
            xcb_disconnect(c);
        QVERIFY2(answered, "cannot connect to the compositor's Xwayland");
    }

    bool started_ = false;
    xcb_connection_t* host_ = nullptr;                // the test's X server, while starting
    xcb_connection_t* xwaylandConnection_ = nullptr;  // while starting
    QList<xcb_connection_t*> held_;                   // slots held on the Xwayland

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
