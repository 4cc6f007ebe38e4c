// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On the free desktops: the X11 and Wayland displays that the program may open, and which of
// them Qt is pointed at.
//
// In a Wayland session that also offers an X display (XWayland, as GNOME and KDE Plasma do), the
// program opens the X display: Wayland lets no client place its own window, and a compositor
// draws, or leaves out, the buttons of a native client's frame by its own rules, whereas what an
// X window manager is told (the frame's hints, the window a dialog stands over, where the window
// goes) is honoured the same way on every desktop. A native Wayland client is what the program
// is where no X display answers.
#include "desktop/DisplayCheck.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

enum class Platform { X11, Wayland, Other };

bool waylandSession()
{
    return !variable("WAYLAND_DISPLAY").empty() || variable("XDG_SESSION_TYPE") == "wayland";
}

// The platforms to try, in order: those QT_QPA_PLATFORM lists, else X11 and then, in a session
// that names a Wayland display, Wayland.
std::vector<Platform> platformsTried()
{
    std::vector<Platform> tried;
    const std::string listed = variable("QT_QPA_PLATFORM");
    if (listed.empty()) {
        tried.push_back(Platform::X11);
        if (waylandSession()) tried.push_back(Platform::Wayland);
        return tried;
    }
    std::size_t start = 0;
    while (start <= listed.size()) {
        const std::size_t end = std::min(listed.find(';', start), listed.size());
        const std::string entry = listed.substr(start, end - start);
        const std::string name = entry.substr(0, entry.find(':'));  // options follow a colon
        if (name == "xcb")
            tried.push_back(Platform::X11);
        else if (name.rfind("wayland", 0) == 0)
            tried.push_back(Platform::Wayland);
        else if (!name.empty())
            tried.push_back(Platform::Other);
        start = end + 1;
    }
    return tried;
}

bool x11Answers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);  // DISPLAY, as Qt reads it
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

std::string x11Name()
{
    const std::string display = variable("DISPLAY");
    return display.empty() ? "X11 display (DISPLAY is not set)" : "X11 display \"" + display + "\"";
}

std::string waylandDisplay()
{
    const std::string display = variable("WAYLAND_DISPLAY");
    return display.empty() ? "wayland-0" : display;
}

// A compositor listens on a socket: WAYLAND_DISPLAY itself when it is a path, else that name in
// XDG_RUNTIME_DIR. Connecting is all the check does; Qt then speaks the protocol itself.
bool waylandAnswers()
{
    const std::string display = waylandDisplay();
    const std::string runtime = variable("XDG_RUNTIME_DIR");
    if (display.front() != '/' && runtime.empty()) return false;
    const std::string path = display.front() == '/' ? display : runtime + '/' + display;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return answers;
}

std::string waylandName()
{
    std::string name = "Wayland display \"" + waylandDisplay() + "\"";
    if (waylandDisplay().front() != '/' && variable("XDG_RUNTIME_DIR").empty())
        name += " (XDG_RUNTIME_DIR is not set)";
    return name;
}

// Qt is told which platform to open through its environment, and only while it opens it: the
// help viewer and any other program started from here get the environment this one was given.
bool platformChosen = false;

void choosePlatform(const char* name)
{
    if (!variable("QT_QPA_PLATFORM").empty()) return;  // the user's choice stands
    qputenv("QT_QPA_PLATFORM", name);
    platformChosen = true;
}

// Runs as the application object is made, once its platform is open.
void forgetChosenPlatform()
{
    if (platformChosen) qunsetenv("QT_QPA_PLATFORM");
    platformChosen = false;
}
Q_COREAPP_STARTUP_FUNCTION(forgetChosenPlatform)

// Qt's own handler, which every other message goes on to.
QtMessageHandler qtHandler = nullptr;

// Qt says so, and ends the process, when the X server goes away: say which display was lost, in
// one line, and end the process at once. The program keeps nothing to save, and nothing of it
// can be torn down in order without its display.
void reportLostDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        std::fprintf(stderr, "TRV3: lost the connection to X11 display \"%s\"\n",
                     variable("DISPLAY").c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (qtHandler) qtHandler(type, context, message);
}

}  // namespace

void DisplayCheck::reportLoss()
{
    static const bool installed = [] {
        qtHandler = qInstallMessageHandler(reportLostDisplay);
        return true;
    }();
    (void)installed;
}

std::string DisplayCheck::problem()
{
    std::string tried;
    for (const Platform platform : platformsTried()) {
        switch (platform) {
        case Platform::Other: return {};  // no display server to ask
        case Platform::X11:
            if (x11Answers()) {
                choosePlatform("xcb");
                return {};
            }
            tried += (tried.empty() ? "" : ", ") + x11Name();
            break;
        case Platform::Wayland:
            if (waylandAnswers()) {
                choosePlatform("wayland");
                return {};
            }
            tried += (tried.empty() ? "" : ", ") + waylandName();
            break;
        }
    }
    if (tried.empty()) return {};
    return "TRV3: cannot open a display; tried " + tried;
}
