// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The real program under real window managers (openbox, icewm), each started by the test on the
// private Xvfb of scripts/with-xvfb: where the frames stand, which frame each window asks for and
// what the manager then offers, what becomes of the manager's own maximise, full screen and
// minimise, and where the keyboard focus goes after the About window, by real X input.

#include "WindowManagerSession.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cmath>

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

// Motif hints: flags, functions, decorations.
constexpr quint32 kHasFunctions = 1u << 0, kHasDecorations = 1u << 1;
constexpr quint32 kFunctionAll = 1u << 0, kFunctionResize = 1u << 1, kFunctionMove = 1u << 2,
                  kFunctionMinimise = 1u << 3, kFunctionMaximise = 1u << 4,
                  kFunctionClose = 1u << 5;
constexpr quint32 kDecorBorder = 1u << 1, kDecorTitle = 1u << 3, kDecorMenu = 1u << 4,
                  kDecorMinimise = 1u << 5;

// The About window, once it is up; 0 if it did not come.
xcb_window_t openAbout(RunningProgram& program)
{
    program.keys({"alt+h", "v"});
    QString about;
    waitUntil([&] {
        about = windowsTitled(program.process().processId(), kAboutTitle).value(0);
        return !about.isEmpty();
    });
    return about.isEmpty() ? 0 : windowId(about);
}

// The manager has drawn its frame round the window and says how wide it is.
bool framed(xcb_window_t window)
{
    return !WindowManager::managerRuns() ||
           (viewable(window) && property32(window, "_NET_FRAME_EXTENTS").size() == 4);
}

// The About window, once it is up and the manager has framed it; 0 if either did not happen.
xcb_window_t openFramedAbout(RunningProgram& program)
{
    const xcb_window_t about = openAbout(program);
    return about && waitUntil([&] { return framed(about); }) ? about : 0;
}

// Twice the distance between the centres, so that half pixels count.
QPoint offCentreTwice(const QRect& frame, const QRect& screen)
{
    return QPoint(2 * frame.x() + frame.width() - 2 * screen.x() - screen.width(),
                  2 * frame.y() + frame.height() - 2 * screen.y() - screen.height());
}

void verifyCentred(xcb_window_t window, const char* what)
{
    const QRect frame = frameRect(window), screen = screenRect();
    const QPoint off = offCentreTwice(frame, screen);
    QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4,
             qPrintable(u"%1: frame %2 is %3,%4 half pixels off the centre of the %5x%6 screen"_s
                            .arg(QLatin1String(what), rectText(frame))
                            .arg(off.x())
                            .arg(off.y())
                            .arg(screen.width())
                            .arg(screen.height())));
}

// The window's frame and client area and its states, as the manager and the program see them.
struct Shape {
    QRect frame;
    QRect client;
    QByteArrayList states;

    static Shape of(xcb_window_t window)
    {
        return {frameRect(window), clientRect(window), atomList(window, "_NET_WM_STATE")};
    }
    bool enlarged() const
    {
        return states.contains("_NET_WM_STATE_MAXIMIZED_VERT") ||
               states.contains("_NET_WM_STATE_MAXIMIZED_HORZ") ||
               states.contains("_NET_WM_STATE_FULLSCREEN");
    }
    QString text() const
    {
        return u"frame %1, client %2, states %3"_s.arg(rectText(frame), rectText(client),
                                                       QString::fromLatin1(states.join(' ')));
    }
};

}  // namespace

class TestWindowManagers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bothWindowsAreCentredByTheirWholeFrame_data();
    void bothWindowsAreCentredByTheirWholeFrame();
    void eachWindowAsksForItsFrameAndTheAboutStandsOverTheMainWindow_data();
    void eachWindowAsksForItsFrameAndTheAboutStandsOverTheMainWindow();
    void neitherWindowCanBeMaximisedOrMadeFullScreen_data();
    void neitherWindowCanBeMaximisedOrMadeFullScreen();
    void minimisingNeverLeavesTheBlockedMainWindowAlone_data();
    void minimisingNeverLeavesTheBlockedMainWindowAlone();
    void afterTheAboutTheListThatHadTheFocusTakesKeysAtOnce_data();
    void afterTheAboutTheListThatHadTheFocusTakesKeysAtOnce();
    void windowLargerThanTheScreenKeepsItsTitleAndMenuBarOnIt_data();
    void windowLargerThanTheScreenKeepsItsTitleAndMenuBarOnIt();
    void menuBarStaysInTheWindowOnADesktopWithAGlobalMenuBar();

private:
    // One row for each manager (and one without any where `withoutManager`).
    static void addManagers(bool withoutManager);
    // The manager of the row, running until the returned object goes.
    static std::unique_ptr<WindowManager> startManager();
};

void TestWindowManagers::initTestCase()
{
    if (!requireRealX()) return;
    QVERIFY(connection() && !xcb_connection_has_error(connection()));
    QVERIFY2(!WindowManager::managerRuns(), "another window manager runs on the test's display");
}

void TestWindowManagers::addManagers(bool withoutManager)
{
    QTest::addColumn<QString>("manager");
    if (withoutManager) QTest::newRow("no manager") << QString();
    QTest::newRow("openbox") << u"openbox"_s;
    QTest::newRow("icewm") << u"icewm"_s;
}

std::unique_ptr<WindowManager> TestWindowManagers::startManager()
{
    QFETCH(QString, manager);
    if (manager.isEmpty()) return nullptr;
    return std::make_unique<WindowManager>(manager);
}

void TestWindowManagers::bothWindowsAreCentredByTheirWholeFrame_data()
{
    addManagers(true);
}

// Without a manager there is no frame, and the client area itself is centred. The window shows
// up where it stays: no jump once the manager has said how wide its frame is.
void TestWindowManagers::bothWindowsAreCentredByTheirWholeFrame()
{
    const auto manager = startManager();
    if (QTest::currentTestFailed()) return;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    const xcb_window_t main = windowId(program.window());
    const QRect shownAt = program.geometry();  // where it was when it first showed

    QVERIFY(waitUntil([&] { return framed(main); }));
    RunningProgram::settle();
    verifyCentred(main, "main window");
    QCOMPARE(clientRect(main).topLeft(), shownAt.topLeft());

    const xcb_window_t about = openAbout(program);
    QVERIFY2(about, "the About window did not open");
    const QRect aboutShownAt = clientRect(about);
    QVERIFY(waitUntil([&] { return framed(about); }));
    RunningProgram::settle();
    verifyCentred(about, "About window");
    QCOMPARE(clientRect(about).topLeft(), aboutShownAt.topLeft());
}

void TestWindowManagers::eachWindowAsksForItsFrameAndTheAboutStandsOverTheMainWindow_data()
{
    QTest::addColumn<QString>("manager");
    // openbox keeps a minimise button on every window: it lets no hint take it away.
    QTest::addColumn<bool>("honoursMinimise");
    QTest::newRow("openbox") << u"openbox"_s << false;
    QTest::newRow("icewm") << u"icewm"_s << true;
}

void TestWindowManagers::eachWindowAsksForItsFrameAndTheAboutStandsOverTheMainWindow()
{
    QFETCH(bool, honoursMinimise);
    const auto manager = startManager();
    if (QTest::currentTestFailed()) return;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    const xcb_window_t main = windowId(program.window());
    const xcb_window_t about = openFramedAbout(program);
    QVERIFY2(about, "the About window did not open, or no frame came round it");

    const struct {
        xcb_window_t window;
        const char* name;
        quint32 functions;
        quint32 decorations;
    } asked[] = {
        {main, "main window", kFunctionMove | kFunctionMinimise | kFunctionClose,
         kDecorBorder | kDecorTitle | kDecorMenu | kDecorMinimise},
        {about, "About window", kFunctionMove, kDecorBorder | kDecorTitle},
    };
    for (const auto& window : asked) {
        const QList<quint32> hints = property32(window.window, "_MOTIF_WM_HINTS");
        QVERIFY2(hints.size() >= 3, window.name);
        const QString seen = u"%1: _MOTIF_WM_HINTS flags 0x%2, functions 0x%3, decorations 0x%4"_s
                                 .arg(QLatin1String(window.name))
                                 .arg(hints[0], 0, 16)
                                 .arg(hints[1], 0, 16)
                                 .arg(hints[2], 0, 16);
        QVERIFY2(hints[0] == (kHasFunctions | kHasDecorations), qPrintable(seen));
        QVERIFY2(hints[1] == window.functions, qPrintable(seen));
        QVERIFY2(hints[2] == window.decorations, qPrintable(seen));
        QVERIFY2(!(hints[1] & (kFunctionAll | kFunctionResize | kFunctionMaximise)),
                 qPrintable(seen));

        // What the manager offers for the window.
        const QByteArrayList offered = atomList(window.window, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!offered.contains(action),
                     qPrintable(u"%1: the manager offers %2"_s.arg(QLatin1String(window.name),
                                                                   QLatin1String(action))));
    }
    const QByteArrayList aboutOffers = atomList(about, "_NET_WM_ALLOWED_ACTIONS");
    if (honoursMinimise) QVERIFY(!aboutOffers.contains("_NET_WM_ACTION_MINIMIZE"));
    QVERIFY(atomList(main, "_NET_WM_ALLOWED_ACTIONS").contains("_NET_WM_ACTION_MINIMIZE"));

    // A dialog of fixed size that stands over the main window, not over Qt's hidden leader.
    QCOMPARE(property32(about, "WM_TRANSIENT_FOR"), QList<quint32>{main});
    QCOMPARE(atomList(about, "_NET_WM_WINDOW_TYPE").value(0),
             QByteArray("_NET_WM_WINDOW_TYPE_DIALOG"));
    const QList<quint32> size = property32(about, "WM_NORMAL_HINTS");
    QVERIFY(size.size() >= 9);
    constexpr quint32 kMinSize = 1u << 4, kMaxSize = 1u << 5;
    QVERIFY((size[0] & kMinSize) && (size[0] & kMaxSize));
    QCOMPARE((QList<quint32>{size[5], size[6], size[7], size[8]}),
             (QList<quint32>{245, 153, 245, 153}));

    // The About closes as ever, and the main window is there.
    program.keys({"space"});
    QVERIFY(waitUntil([&] { return !viewable(about); }));
    QVERIFY(viewable(main));
}

void TestWindowManagers::neitherWindowCanBeMaximisedOrMadeFullScreen_data()
{
    addManagers(false);
}

// Each of the manager's ways: a double click on the title bar, the manager's keys, and the
// requests that pagers and task bars send. The window keeps its size, or gets it back at once.
void TestWindowManagers::neitherWindowCanBeMaximisedOrMadeFullScreen()
{
    QFETCH(QString, manager);
    const auto running = startManager();
    if (QTest::currentTestFailed()) return;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    const xcb_window_t main = windowId(program.window());
    QVERIFY(waitUntil([&] { return framed(main); }));
    const QStringList managerKeys =
        manager == u"icewm"_s ? QStringList{"alt+F10", "alt+F11"} : QStringList{};

    const auto tryAll = [&](xcb_window_t window, const char* what) {
        RunningProgram::settle();
        const Shape before = Shape::of(window);
        const auto verifyKept = [&](const QString& attempt) {
            RunningProgram::settle();
            Shape now;
            const bool kept = waitUntil(
                [&] {
                    now = Shape::of(window);
                    return now.frame == before.frame && now.client == before.client &&
                           !now.enlarged();
                },
                3000);
            QVERIFY2(kept, qPrintable(u"%1 after %2: %3 (was %4)"_s.arg(
                               QLatin1String(what), attempt, now.text(), before.text())));
        };

        const QPoint title(before.frame.center().x(),
                           before.frame.top() + (before.client.top() - before.frame.top()) / 2);
        xdotool({"mousemove", "--sync", QString::number(title.x()), QString::number(title.y())});
        xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
        verifyKept(u"a double click on the title bar"_s);
        if (QTest::currentTestFailed()) return;
        for (const QString& key : managerKeys) {
            xdotool({"key", key});
            verifyKept(u"the manager's key "_s + key);
            if (QTest::currentTestFailed()) return;
        }
        askToMaximise(window);
        verifyKept(u"a pager's request to maximise"_s);
        if (QTest::currentTestFailed()) return;
        askForFullScreen(window);
        verifyKept(u"a pager's request for full screen"_s);
    };

    tryAll(main, "main window");
    if (QTest::currentTestFailed()) return;
    program.focusMainWindow();
    const xcb_window_t about = openFramedAbout(program);
    QVERIFY2(about, "the About window did not open, or no frame came round it");
    tryAll(about, "About window");
}

void TestWindowManagers::minimisingNeverLeavesTheBlockedMainWindowAlone_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("aboutMinimised");  // else the main window
    QTest::newRow("openbox, the About minimised") << u"openbox"_s << true;
    QTest::newRow("icewm, the About minimised") << u"icewm"_s << true;
    QTest::newRow("icewm, the main window minimised") << u"icewm"_s << false;
}

// While the About is up, the main window takes no input. Whichever of the two a task bar
// minimises, the program is either all minimised or shows the About; brought back, it shows both.
void TestWindowManagers::minimisingNeverLeavesTheBlockedMainWindowAlone()
{
    QFETCH(bool, aboutMinimised);
    const auto manager = startManager();
    if (QTest::currentTestFailed()) return;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    const xcb_window_t main = windowId(program.window());
    const xcb_window_t about = openFramedAbout(program);
    QVERIFY2(about, "the About window did not open, or no frame came round it");
    RunningProgram::settle();

    askToMinimise(aboutMinimised ? about : main);
    const auto answerable = [&] { return viewable(about) || !viewable(main); };
    const auto state = [&] {
        return u"main window %1, About %2"_s.arg(viewable(main) ? "shown" : "hidden",
                                                 viewable(about) ? "shown" : "hidden");
    };
    QVERIFY2(waitUntil(answerable, 2000), qPrintable(state()));
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < 1500) {
        QVERIFY2(answerable(), qPrintable(u"the blocked main window stands alone: "_s + state()));
        QTest::qWait(20);
    }

    // Back from the task bar: both windows, the About over the main window, OK still answering.
    askToActivate(main);
    QVERIFY2(waitUntil([&] { return viewable(main) && viewable(about); }), qPrintable(state()));
    askToActivate(about);
    RunningProgram::settle();
    program.keys({"space"});
    QVERIFY2(waitUntil([&] { return !viewable(about); }), "OK did not close the About window");
    QVERIFY(viewable(main));
    QCOMPARE(program.process().state(), QProcess::Running);
}

void TestWindowManagers::afterTheAboutTheListThatHadTheFocusTakesKeysAtOnce_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("axisList");  // else the bracket-system list, which has it at start
    QTest::newRow("openbox, the axis list") << u"openbox"_s << true;
    QTest::newRow("icewm, the bracket-system list") << u"icewm"_s << false;
}

// Into the menu and out with Escape, into it again and on to the About, closed by Space on OK:
// the list that had the focus has it again, and Down acts on it at once.
void TestWindowManagers::afterTheAboutTheListThatHadTheFocusTakesKeysAtOnce()
{
    QFETCH(bool, axisList);
    const auto manager = startManager();
    if (QTest::currentTestFailed()) return;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    QVERIFY(waitUntil([&] { return framed(windowId(program.window())); }));
    RunningProgram::settle();
    if (axisList) program.clickClient({196 + 20, 72 + 7});  // the axis list's label

    program.keys({"alt+h", "Escape"});
    const xcb_window_t about = openFramedAbout(program);
    QVERIFY2(about, "the About window did not open, or no frame came round it");
    RunningProgram::settle();
    program.keys({"space"});
    QVERIFY2(waitUntil([&] { return !viewable(about); }), "Space did not close the About window");
    RunningProgram::settle();

    program.keys({"Down"});
    // Down picks bracket 2 in the axis list, or six brackets in the bracket-system list.
    const QList<int> expected = axisList ? dialPrediction(0, 0, 1) : dialPrediction(1, 0, 0);
    const QImage client =
        waitForClient(program, [&](const QImage& c) { return shownPrediction(c) == expected; });
    QVERIFY2(shownPrediction(client) == expected,
             qPrintable(u"the window shows %1 after Down, not %2"_s.arg(
                 describe(shownPrediction(client)), describe(expected))));
}

void TestWindowManagers::windowLargerThanTheScreenKeepsItsTitleAndMenuBarOnIt_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<QString>("scale");
    QTest::newRow("no manager, three times") << QString() << u"3"_s;
    QTest::newRow("openbox, three times") << u"openbox"_s << u"3"_s;
    QTest::newRow("icewm, seven and a half times") << u"icewm"_s << u"7.5"_s;
}

// Centred, then moved right and down until its top-left corner is on the screen's free area.
void TestWindowManagers::windowLargerThanTheScreenKeepsItsTitleAndMenuBarOnIt()
{
    QFETCH(QString, scale);
    const auto manager = startManager();
    if (QTest::currentTestFailed()) return;
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE), {}, 20000,
                           {u"QT_SCALE_FACTOR="_s + scale});
    if (QTest::currentTestFailed()) return;
    const xcb_window_t main = windowId(program.window());
    QVERIFY(waitUntil([&] { return framed(main); }));
    RunningProgram::settle();

    const QRect frame = frameRect(main), client = clientRect(main), area = workArea();
    const QString seen = u"frame %1, client %2, free area %3"_s.arg(
        rectText(frame), rectText(client), rectText(area));
    // A window scaled by s moves in steps of s device pixels.
    const int step = int(std::ceil(scale.toDouble()));
    QVERIFY2(frame.width() > area.width(), qPrintable(u"not wider than the screen: "_s + seen));
    QVERIFY2(frame.left() >= area.left() && frame.left() < area.left() + step, qPrintable(seen));
    if (frame.height() > area.height())
        QVERIFY2(frame.top() >= area.top() && frame.top() < area.top() + step, qPrintable(seen));
    else
        QVERIFY2(frame.top() >= area.top() && frame.bottom() <= area.bottom(), qPrintable(seen));
    QVERIFY2(area.contains(client.topLeft()),
             qPrintable(u"the menu bar is off the free area: "_s + seen));
}

// A desktop whose panel shows the menus of the active window, as its session bus announces it:
// the menu bar stays in the window all the same.
void TestWindowManagers::menuBarStaysInTheWindowOnADesktopWithAGlobalMenuBar()
{
    QVERIFY2(!QStandardPaths::findExecutable(u"dbus-daemon"_s).isEmpty(),
             "dbus-daemon is missing (scripts/install-deps)");
    QProcess bus;
    bus.setStandardErrorFile(QProcess::nullDevice());
    bus.start(u"dbus-daemon"_s,
              {u"--session"_s, u"--nofork"_s, u"--nopidfile"_s, u"--print-address=1"_s});
    QVERIFY(bus.waitForStarted(5000));
    QVERIFY2(bus.waitForReadyRead(10000), "dbus-daemon did not start");
    const QString address = QString::fromLatin1(bus.readLine()).trimmed();
    const auto stopBus = qScopeGuard([&] {
        QDBusConnection::disconnectFromBus(u"panel"_s);
        bus.terminate();
        bus.waitForFinished(5000);
    });
    QDBusConnection panel = QDBusConnection::connectToBus(address, u"panel"_s);
    QVERIFY(panel.isConnected());
    QVERIFY(panel.registerService(u"com.canonical.AppMenu.Registrar"_s));

    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE), {}, 20000,
                           {u"DBUS_SESSION_BUS_ADDRESS="_s + address});
    if (QTest::currentTestFailed()) return;
    const int menuBar = program.geometry().height() - kClientHeight;
    QVERIFY2(menuBar >= 16,
             qPrintable(u"the window has %1 pixels above its client area"_s.arg(menuBar)));
}

QTEST_MAIN(TestWindowManagers)
#include "tst_e2e_wm.moc"
