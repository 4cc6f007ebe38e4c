// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// On the free desktops: what an X11 window manager is told of a window, and the frame it reports.
// A native Wayland client draws its own title bar, with the buttons its frame has: a compositor
// draws either none (GNOME's) or one whose buttons it chooses itself (KDE's offers minimise on
// any window, and close), and Qt's own has maximise. Under any other Qt platform (offscreen) the
// window is placed with the frame Qt knows.
#include "desktop/DesktopWindow.h"
#include "desktop/ScreenCentre.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

// What a window manager reported for windows of each kind: the next window of that kind is
// placed with it at once if the manager does not answer before the window is mapped.
QMargins knownFrame[2];

int kindIndex(DesktopWindow::Frame frame)
{
    return frame == DesktopWindow::Frame::Main ? 0 : 1;
}

// How long the window waits, before it is first mapped, for the manager to say how wide its
// frame will be. Managers that follow the desktop conventions answer within milliseconds.
constexpr std::chrono::milliseconds kFramePatience{250};

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    static std::map<std::string, xcb_atom_t> interned;  // one X connection per process
    if (const auto found = interned.find(name); found != interned.end()) return found->second;
    Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name),
                              nullptr),
        &std::free);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    if (reply) interned.emplace(name, value);
    return value;
}

std::vector<std::uint32_t> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(values,
                                      values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window)
{
    Owned<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The check window of a window manager that follows the desktop conventions (it names itself
// on it), or none where no such manager runs.
xcb_window_t managerCheckWindow(xcb_connection_t* c, xcb_window_t root)
{
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = property32(c, root, check, XCB_ATOM_WINDOW);
    if (onRoot.size() != 1) return XCB_WINDOW_NONE;
    const auto onItself = property32(c, onRoot[0], check, XCB_ATOM_WINDOW);
    return onItself.size() == 1 && onItself[0] == onRoot[0] ? onRoot[0]
                                                            : xcb_window_t(XCB_WINDOW_NONE);
}

// The name the manager gives itself on its check window.
std::string managerName(xcb_connection_t* c, xcb_window_t check)
{
    if (check == XCB_WINDOW_NONE) return {};
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, check, atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 256),
            nullptr),
        &std::free);
    if (!reply || reply->format != 8) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       std::size_t(xcb_get_property_value_length(reply.get())));
}

// KWin offers minimise on every dialog whatever its hints say, and minimising a modal dialog
// minimises its owner too; a dialog that is to have no buttons is framed by nobody there and
// draws its own title bar.
bool drawsDialogCaption(xcb_connection_t* c, xcb_window_t managerCheck)
{
    return managerName(c, managerCheck) == "KWin";
}

bool supports(xcb_connection_t* c, xcb_window_t root, const char* name)
{
    const xcb_atom_t wanted = atom(c, name);
    for (const std::uint32_t supported :
         property32(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
        if (supported == wanted) return true;
    return false;
}

// The frame's widths in device pixels, as the manager last set them, if it has.
std::optional<QMargins> frameExtents(xcb_connection_t* c, xcb_window_t window)
{
    const auto e = property32(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (e.size() != 4) return std::nullopt;
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));  // left, right, top, bottom
}

// Asks the manager, before the window is mapped, how wide the frame it will draw is, and waits
// for the answer a short while.
std::optional<QMargins> requestFrameExtents(xcb_connection_t* c, xcb_window_t window,
                                            xcb_window_t root)
{
    if (!supports(c, root, "_NET_REQUEST_FRAME_EXTENTS")) return std::nullopt;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
    const auto deadline = std::chrono::steady_clock::now() + kFramePatience;
    do {
        if (auto extents = frameExtents(c, window)) return extents;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// The Motif hints as the window managers read them: which decorations the frame has and what
// the manager may do with the window. Qt writes the functions only, so every manager falls
// back to its full set of decorations (a window menu, minimise, maximise and close).
struct MotifHints {
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};
constexpr std::uint32_t kMotifFunctions = 1u << 0, kMotifDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2, kFunctionMinimise = 1u << 3,
                        kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1, kDecorTitle = 1u << 3, kDecorMenu = 1u << 4,
                        kDecorMinimise = 1u << 5;

// `ownCaption`: the window draws its title bar itself, and the manager is to frame it not at all.
void writeMotifHints(xcb_connection_t* c, xcb_window_t window, DesktopWindow::Frame frame,
                     bool ownCaption)
{
    // Neither kind may be resized, maximised or made full screen.
    const MotifHints hints =
        frame == DesktopWindow::Frame::Main
            ? MotifHints{kMotifFunctions | kMotifDecorations,
                         kFunctionMove | kFunctionMinimise | kFunctionClose,
                         kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise, 0, 0}
            : MotifHints{kMotifFunctions | kMotifDecorations, kFunctionMove,
                         ownCaption ? 0u : kDecorBorder | kDecorTitle, 0, 0};
    const xcb_atom_t name = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, name, name, 32, 5, &hints);
}

void writeTransientFor(xcb_connection_t* c, xcb_window_t window, xcb_window_t owner)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                        XCB_ATOM_WINDOW, 32, 1, &owner);
}

// Device pixels of the X server to the device-independent pixels that Qt's geometry speaks,
// rounded up: a scaled window's frame is then never placed past the screen's edge.
QMargins toLogical(QMargins extents, const QWidget& window)
{
    const qreal ratio = window.windowHandle() ? window.windowHandle()->devicePixelRatio() : 1.0;
    const auto up = [ratio](int pixels) { return int(std::ceil(pixels / ratio)); };
    return QMargins(up(extents.left()), up(extents.top()), up(extents.right()),
                    up(extents.bottom()));
}

}  // namespace

// The native window exists but is not mapped yet: what the manager reads when it maps the
// window is written now.
void DesktopWindow::firstShow()
{
    // The dialog stands over its owner: X11's WM_TRANSIENT_FOR, Wayland's xdg_toplevel parent.
    // Qt would name its hidden leader window for a dialog without a parent widget on X11, and
    // no parent at all on Wayland.
    const auto standOverOwner = [this] {
        if (owner_ && owner_->windowHandle() && window_.windowHandle())
            window_.windowHandle()->setTransientParent(owner_->windowHandle());
    };
    if (xcb_connection_t* c = connection()) {
        const auto window = xcb_window_t(window_.winId());
        const xcb_window_t root = rootOf(c, window);
        standOverOwner();
        const xcb_window_t manager = managerCheckWindow(c, root);
        const bool ownCaption = frame_ == Frame::Dialog && drawsDialogCaption(c, manager);
        if (ownCaption) drawOwnCaption();
        writeMotifHints(c, window, frame_, ownCaption);
        if (owner_ && owner_->windowHandle())
            writeTransientFor(c, window, xcb_window_t(owner_->winId()));
        if (ownCaption || manager == XCB_WINDOW_NONE) {
            place(QMargins());  // no frame is drawn
            return;
        }
        if (const auto extents = requestFrameExtents(c, window, root)) {
            const int kind = kindIndex(frame_);
            knownFrame[kind] = toLogical(*extents, window_);
            place(knownFrame[kind]);
            return;
        }
        // Placed as well as known now (a frame of the other kind has the same title bar), and
        // again once the manager reports the frame.
        const int kind = kindIndex(frame_);
        place(knownFrame[kind].isNull() ? knownFrame[1 - kind] : knownFrame[kind]);
        awaitingFrame_ = true;
        return;
    }
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Asked for before the compositor hears of the window: no frame of its own, or of Qt's.
        window_.overrideWindowFlags(window_.windowFlags() | Qt::FramelessWindowHint);
        window_.windowHandle()->setFlags(window_.windowFlags());
        standOverOwner();
        drawOwnCaption();
    }
    place(frameMargins(window_));
}

bool DesktopWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!awaitingFrame_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    xcb_connection_t* c = connection();
    if (c && change->window == xcb_window_t(window_.internalWinId()) &&
        change->atom == atom(c, "_NET_FRAME_EXTENTS"))
        QTimer::singleShot(0, this, &DesktopWindow::frameReported);
    return false;
}

// The manager has drawn its frame round a window that it did not describe before mapping it:
// centre the window again with the real frame, unless the user has moved it meanwhile.
void DesktopWindow::frameReported()
{
    xcb_connection_t* c = connection();
    if (!awaitingFrame_ || !c) return;
    const auto extents = frameExtents(c, xcb_window_t(window_.winId()));
    if (!extents) return;
    awaitingFrame_ = false;
    const int kind = kindIndex(frame_);
    knownFrame[kind] = toLogical(*extents, window_);
    if (window_.geometry().topLeft() == placedAt_ && knownFrame[kind] != frameUsed_)
        place(knownFrame[kind]);
}
