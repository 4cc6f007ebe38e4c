// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// One selection change, from the user's pick to the pictures placed, timed pick by pick in
// process. A pick is a key press and release on the closed axis list, sent by QTest to the box as
// the keyboard would: the box moves its choice one row and raises `activated`, and the program's
// handler draws the prediction. (The key is sent to the box, not to its window: QTest follows a
// key sent to a window with a round of the event loop, which would paint.) Down seven times, then
// Up seven times, round and round, so that every pick changes the axis and every axis comes up.
//
// Picks alternate between two kinds, so that both see the same machine:
//  - unpainted: the pick alone. What it changed is painted afterwards, untimed, so that the next
//    pick starts from a painted window, as a person's does;
//  - painted: the pick and the painting of what it changed (the posted update request).
// Then the handler alone: `activated` raised directly once the box has moved, which is what the
// program itself does for a change, without Qt's key handling and the box around it; with it, what
// the change left to the event loop before painting (the client area's events: its repaint
// request for the boxes that changed).
//
// Heap allocations on the main thread are counted for a whole pick and for the handler alone, and
// for one bare repaint request, the least that Qt takes for any visible change.
// A number picture is decoded when it is first shown: the first round of picks, one of each step,
// painted, is timed on its own, and of it the picks that showed a picture for the first time
// (the start-up shows five of the eight). After every pick the handler must have run once and a
// shown picture in the axis frame must show the picked bracket's pixmap, the one decoded at its
// first showing; at the end the number pictures that no longer hold that pixmap (decoded again)
// are counted.
// On X11 the stretch of timed picks (each painted, in or after its timing) is framed by two
// marker requests, InternAtom "TRV3_PICKS_BEGIN" and "TRV3_PICKS_END", each waited for, so that
// a protocol trace (scripts/run-bench runs the program under xtrace) can count the requests that
// waited for a reply in between: the round trips to the X server that the picks took.
// Prints "key value..." lines for scripts/run-bench.
// Usage: bench_selection [PICKS [over|away]]   (where the mouse pointer rests; over by default)
#include "AllocationCount.h"
#include "PaintCount.h"
#include "application/Application.h"
#include "main/MainUnit.h"
#include "widgets/ClientArea.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAxes = 8;
constexpr int kCycle = 2 * (kAxes - 1);  // Down to the last axis, then Up to the first

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_selection: %s\n", what);
    std::exit(1);
}

double microseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(q * double(values.size())))];
}

double mean(const std::vector<long>& values)
{
    double sum = 0;
    for (long v : values)
        sum += double(v);
    return sum / double(values.size());
}

// Step `step` of the cycle: its key, and the axis it leads to.
Qt::Key keyOf(int step)
{
    return step < kAxes - 1 ? Qt::Key_Down : Qt::Key_Up;
}
int axisAfter(int step)
{
    return step < kAxes - 1 ? step + 1 : kCycle - step - 1;
}

// A request that a protocol trace shows by name, answered before the program goes on. Nothing
// off X11.
void markTrace(const char* name)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name);
    std::free(xcb_intern_atom_reply(connection, cookie, nullptr));
}

struct Timings {
    std::vector<double> us;
    std::vector<long> allocations;
};

}  // namespace

int main(int argc, char* argv[])
{
    const int picks = std::max(kCycle, argc > 1 ? std::atoi(argv[1]) : 4000);
    const bool pointerOver = argc <= 2 || std::strcmp(argv[2], "away") != 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    TMainForm window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowExposed(&window)) fail("the window was never shown");
    QComboBox* const box = window.cb_Jiku;
    box->setFocus(Qt::OtherFocusReason);
    // Where the mouse pointer rests can matter: with it over the window, a widget shown through
    // QWidget::show() makes Qt ask the window system where it is, to send enter and leave
    // events. Over an empty part of the window, as after a pick with the mouse, or off it.
    const QPoint rest = pointerOver ? window.clientArea()->mapToGlobal(QPoint(370, 110))
                                    : window.frameGeometry().bottomRight() + QPoint(40, 40);
    QCursor::setPos(rest);
    QTest::qWait(100);
    if (window.clientArea()->underMouse() != pointerOver)
        fail("the mouse pointer could not be placed");
    if (box->count() != kAxes || box->currentIndex() != 0) fail("the axis list is not at 1 of 8");

    // Connected after the program's own handler, so it runs once that one has returned.
    int handled = 0;
    QObject::connect(box, &QComboBox::activated, &window, [&handled] { ++handled; });
    // The client area paints the pictures.
    const PaintCount paints(std::array{window.clientArea()});
    const auto pixmapOf = [&](int bracketIndex) {
        return window.NumberImages[std::size_t(bracketIndex)]->pixmap().cacheKey();
    };
    // The pixmap that each picture shows, once it has been shown: read only then, since reading
    // a picture's pixmap decodes it.
    std::array<qint64, kAxes> decoded{};
    std::array<bool, kAxes> shownYet{};
    const auto noteShown = [&] {
        int first = 0;
        for (int i = 0; i < kAxes; ++i) {
            if (shownYet[std::size_t(i)] || !window.NumberImages[std::size_t(i)]->isVisible())
                continue;
            shownYet[std::size_t(i)] = true;
            decoded[std::size_t(i)] = pixmapOf(i);
            ++first;
        }
        return first;
    };
    noteShown();

    int step = 0;
    // Some shown picture in the axis frame must show the picked bracket's decoded pixmap.
    const auto axisShown = [&](int axis) {
        for (const Picture* picture : window.clientArea()->findChildren<Picture*>())
            if (picture->isVisible() && window.shp_Sel->geometry().contains(picture->geometry()) &&
                picture->pixmap().cacheKey() == decoded[std::size_t(axis)])
                return true;
        return false;
    };
    const auto check = [&](int handledBefore, int axis) {
        if (handled != handledBefore + 1) fail("the pick did not reach the program's handler once");
        if (window.JikuIndex != axis || !axisShown(axis))
            fail("the picked axis picture is not in the axis frame");
    };
    // One pick by key, timed and its allocations counted.
    const auto pick = [&](bool painted, Timings& into) {
        const Qt::Key key = keyOf(step);
        const int axis = axisAfter(step);
        step = (step + 1) % kCycle;
        const int handledBefore = handled;
        const long paintsBefore = paints.total();
        const long allocationsBefore = AllocationCount::onThisThread();
        const auto start = Clock::now();
        QTest::keyClick(box, key);
        if (painted) QCoreApplication::processEvents();
        const auto end = Clock::now();
        const long allocations = AllocationCount::onThisThread() - allocationsBefore;
        check(handledBefore, axis);
        if (painted ? paints.total() == paintsBefore : paints.total() != paintsBefore)
            fail(painted ? "a painted pick painted nothing" : "an unpainted pick painted");
        if (!painted) QCoreApplication::processEvents();  // untimed: the next pick starts clean
        into.us.push_back(microseconds(end - start));
        into.allocations.push_back(allocations);
    };

    // The first round, each pick painted: the picks that show a picture for the first time decode
    // it, as they are painted.
    Timings firstRound, firstShowing;
    for (int i = 0; i < kCycle; ++i) {
        pick(true, firstRound);
        if (noteShown() > 0) firstShowing.us.push_back(firstRound.us.back());
    }
    if (firstShowing.us.empty()) fail("no pick showed a picture for the first time");
    if (std::find(shownYet.begin(), shownYet.end(), false) != shownYet.end())
        fail("a round of picks left a number picture unshown");

    Timings warmUp, unpainted, painted, handler;
    for (int i = 0; i < 10 * kCycle; ++i)
        pick(i % 2 == 1, warmUp);
    markTrace("TRV3_PICKS_BEGIN");
    for (int i = 0; i < picks; ++i) {
        pick(false, unpainted);
        pick(true, painted);
    }
    markTrace("TRV3_PICKS_END");
    for (int i = 0; i < picks; ++i) {
        const int axis = axisAfter(step);
        step = (step + 1) % kCycle;
        box->setCurrentIndex(axis);  // where the key would have moved the box
        const int handledBefore = handled;
        const long allocationsBefore = AllocationCount::onThisThread();
        const auto start = Clock::now();
        Q_EMIT box->activated(axis);
        QCoreApplication::sendPostedEvents(window.clientArea());
        const auto end = Clock::now();
        handler.allocations.push_back(AllocationCount::onThisThread() - allocationsBefore);
        handler.us.push_back(microseconds(end - start));
        check(handledBefore, axis);
        QCoreApplication::processEvents();
    }
    // What Qt itself takes for the least a visible change can ask: one repaint request for the
    // axis frame's area of a painted window. Against it the allocations per change are judged.
    std::vector<long> floor;
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
        const long allocationsBefore = AllocationCount::onThisThread();
        window.clientArea()->update(window.shp_Sel->geometry());
        floor.push_back(AllocationCount::onThisThread() - allocationsBefore);
    }
    QCoreApplication::processEvents();
    int replaced = 0;
    for (int i = 0; i < kAxes; ++i)
        replaced += pixmapOf(i) != decoded[std::size_t(i)];

    std::printf("qt %s\n", qVersion());
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("picks %d\n", picks);
    std::printf("traced_picks %d\n", 2 * picks);
    std::printf("pointer %s\n", pointerOver ? "over" : "away");
    std::printf("pick_us %.2f %.2f\n", quantile(unpainted.us, 0.5), quantile(unpainted.us, 0.9));
    std::printf("pick_painted_us %.2f %.2f\n", quantile(painted.us, 0.5),
                quantile(painted.us, 0.9));
    std::printf("handler_us %.2f %.2f\n", quantile(handler.us, 0.5), quantile(handler.us, 0.9));
    std::printf("first_round_us %.2f %.2f\n", quantile(firstRound.us, 0.5),
                quantile(firstRound.us, 1.0));
    std::printf("first_showing_us %.2f %.2f %zu\n", quantile(firstShowing.us, 0.5),
                quantile(firstShowing.us, 1.0), firstShowing.us.size());
    std::printf("allocs_pick %.2f\n", mean(unpainted.allocations));
    std::printf("allocs_handler %.2f\n", mean(handler.allocations));
    std::printf("allocs_repaint_request %.2f\n", mean(floor));
    std::printf("pictures_replaced %d\n", replaced);
    return 0;
}
