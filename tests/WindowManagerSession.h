// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The real program under a real window manager, on the private Xvfb of X11Session.h: starting
// and stopping the manager, and reading what it and the program have told each other through
// the X server (window properties, the frame the manager drew, the work area), and asking it what
// a pager or a task bar would ask (maximise, full screen, minimise, activate).

#include "X11Session.h"

#include <QStandardPaths>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace x11 {

// The connection that the functions below read and send through: the test's own to its X
// server, unless a test points them at another (a compositor's Xwayland) for a while.
inline xcb_connection_t*& connectionInUse()
{
    static xcb_connection_t* c = nullptr;
    return c;
}

// The test's connection to the X server, for reading and sending what Qt does not offer.
inline xcb_connection_t* connection()
{
    static xcb_connection_t* const own = xcb_connect(nullptr, nullptr);
    return connectionInUse() ? connectionInUse() : own;
}

// Points the functions below at `other` while it lives.
class OtherXServer {
public:
    explicit OtherXServer(xcb_connection_t* other) : previous_(connectionInUse())
    {
        connectionInUse() = other;
    }
    ~OtherXServer() { connectionInUse() = previous_; }
    OtherXServer(const OtherXServer&) = delete;
    OtherXServer& operator=(const OtherXServer&) = delete;

private:
    xcb_connection_t* previous_;
};

inline xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

inline xcb_atom_t atom(const char* name)
{
    xcb_connection_t* c = connection();
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(qstrlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

inline QByteArray atomName(xcb_atom_t value)
{
    xcb_connection_t* c = connection();
    Owned<xcb_get_atom_name_reply_t> reply(
        xcb_get_atom_name_reply(c, xcb_get_atom_name(c, value), nullptr), &std::free);
    if (!reply) return QByteArray();
    return QByteArray(xcb_get_atom_name_name(reply.get()),
                      xcb_get_atom_name_name_length(reply.get()));
}

// A property of 32-bit items (cardinals, windows, atoms, Motif hints); empty when absent.
inline QList<quint32> property32(xcb_window_t window, const char* name)
{
    xcb_connection_t* c = connection();
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    return QList<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

// A property that lists atoms (allowed actions, states, window types), by name.
inline QByteArrayList atomList(xcb_window_t window, const char* name)
{
    QByteArrayList names;
    for (const quint32 value : property32(window, name))
        names << atomName(value);
    return names;
}

inline xcb_window_t windowId(const QString& xdotoolId)
{
    return xcb_window_t(xdotoolId.toULong());
}

inline bool viewable(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    Owned<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr),
        &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Where a window's client area is on the screen.
inline QRect clientRect(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    Owned<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root(), 0, 0),
                                        nullptr),
        &std::free);
    if (!geometry || !origin) return QRect();
    return QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
}

// The outermost window round it that is a child of the root: the frame a manager drew, or
// the window itself where there is none.
inline QRect frameRect(xcb_window_t window)
{
    xcb_connection_t* c = connection();
    for (;;) {
        Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
        if (!tree) return QRect();
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) break;
        window = tree->parent;
    }
    Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (!geometry) return QRect();
    const int border = geometry->border_width;
    return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

inline QRect screenRect()
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection())).data;
    return QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

// The area left free by panels and task bars, as the manager announces it.
inline QRect workArea()
{
    const QList<quint32> area = property32(root(), "_NET_WORKAREA");
    if (area.size() < 4) return screenRect();
    return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

// A message to the manager about `window`, as pagers and task bars send them.
inline void askManager(xcb_window_t window, const char* type, QList<quint32> data)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(type);
    for (qsizetype i = 0; i < data.size() && i < 5; ++i)
        event.data.data32[i] = data[i];
    xcb_send_event(connection(), 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection());
}

constexpr quint32 kStateAdd = 1;
constexpr quint32 kFromPager = 2;  // the source of a request: a pager or a task bar

inline void askToMaximise(xcb_window_t window)
{
    askManager(window, "_NET_WM_STATE",
               {kStateAdd, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                atom("_NET_WM_STATE_MAXIMIZED_HORZ"), kFromPager});
}

inline void askForFullScreen(xcb_window_t window)
{
    askManager(window, "_NET_WM_STATE",
               {kStateAdd, atom("_NET_WM_STATE_FULLSCREEN"), 0, kFromPager});
}

// As a task bar's minimise does it (ICCCM's WM_CHANGE_STATE to the iconic state).
inline void askToMinimise(xcb_window_t window)
{
    askManager(window, "WM_CHANGE_STATE", {3});
}

// As a click on a task bar entry does it: brings the window back and gives it the focus.
inline void askToActivate(xcb_window_t window)
{
    askManager(window, "_NET_ACTIVE_WINDOW", {kFromPager, XCB_CURRENT_TIME, 0});
}

// Waits until `done` holds, for up to `ms` milliseconds; says whether it did.
template <typename Done> bool waitUntil(Done done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QTest::qWait(20);
    }
    return true;
}

// A window manager running on the test's display from construction to destruction.
class WindowManager {
public:
    explicit WindowManager(const QString& program, const QStringList& arguments = {})
    {
        QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                 qPrintable(program + " is not installed (scripts/install-deps)"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A home of its own: no user configuration, and nothing left behind.
        env.insert(QStringLiteral("HOME"), home_.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(program, arguments);
        QVERIFY2(process_.waitForStarted(5000), qPrintable(program + " did not start"));
        QVERIFY2(waitUntil([] { return managerRuns(); }, 10000),
                 qPrintable(program + " did not take over the screen"));
    }

    ~WindowManager()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000)) process_.kill();
        process_.waitForFinished(5000);
        waitUntil([] { return !managerRuns(); }, 5000);
    }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // A manager that follows the desktop conventions runs: its check window names itself.
    static bool managerRuns()
    {
        const QList<quint32> check = property32(root(), "_NET_SUPPORTING_WM_CHECK");
        return check.size() == 1 &&
               property32(check[0], "_NET_SUPPORTING_WM_CHECK") == QList<quint32>{check[0]};
    }

private:
    QTemporaryDir home_;
    QProcess process_;
};

}  // namespace x11
