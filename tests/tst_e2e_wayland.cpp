// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The real program in the Wayland sessions of GNOME (mutter) and KDE Plasma (KWin), each
// compositor nested on the private Xvfb of scripts/with-xvfb and the program started as the
// session starts it: both displays in its environment, no platform named for Qt. Driven with
// xdotool on the Xvfb, through the compositor, as a person's keys and clicks go, and checked on
// the Xvfb's screen; in the session, what the compositor's Xwayland and its window manager say
// of the windows; forced onto native Wayland, what the program asked of the compositor
// (WAYLAND_DEBUG).

#include "DrawnCaption.h"
#include "NestedCompositor.h"
#include "WindowManagerSession.h"

using namespace x11;
using namespace Qt::StringLiterals;
using wayland::Caption;
using wayland::captionOfWidth;
using wayland::captions;
using wayland::Desktop;
using wayland::NestedCompositor;

namespace {

constexpr QSize kOutput{1024, 768};  // the size of the Xvfb's screen
constexpr int kMainWidth = kClientWidth, kAboutWidth = 245;

// Waits for a window to appear, asking seldom: a storm of X clients while the compositor's
// Xwayland and window manager bring up a new window slows both, on a machine of two cores.
template <typename Appeared> bool appearsSlowly(Appeared appeared)
{
    QElapsedTimer timer;
    timer.start();
    while (!appeared()) {
        if (timer.elapsed() > 12000) return false;
        QTest::qWait(250);
    }
    return true;
}

// ---- The program ----

class Program {
public:
    Program(const QProcessEnvironment& environment, const QString& log)
    {
        process_.setProcessEnvironment(environment);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(log);
        process_.start(QStringLiteral(TRV3_EXECUTABLE), {});
        QVERIFY2(process_.waitForStarted(10000), qPrintable(process_.errorString()));
    }
    ~Program()
    {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished(5000);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    QProcess& process() { return process_; }

private:
    QProcess process_;
};

// Keys as a person types them, on the test's X server: the compositor passes them on to its
// focused window.
void keys(const QStringList& sequence)
{
    for (const QString& key : sequence) {
        xdotool({"key", "--clearmodifiers", key});
        RunningProgram::settle();
    }
}

// Moves the pointer off the windows, to the bottom left corner of the screen, and says whether it
// got there. Not with xdotool's --sync: that waits for the pointer to leave the place it was at,
// and with a nested compositor's window under it, a pointer already in the corner never does.
bool parkPointer()
{
    const QString x = u"2"_s, y = QString::number(kOutput.height() - 2);
    xdotool({"mousemove", x, y});
    return waitUntil(
        [&] { return xdotool({"getmouselocation"}).startsWith(u"x:%1 y:%2 "_s.arg(x, y)); });
}

// What the program asked of the compositor, as WAYLAND_DEBUG wrote it.
QString readLog(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The sizes a toplevel asked to be held to: "min" and "max", each the last it asked for.
QSize askedSize(const QString& log, const QString& toplevel, const char* which)
{
    QSize size;
    const QRegularExpression request(u"-> %1\\.set_%2_size\\((\\d+), (\\d+)\\)"_s.arg(
        QRegularExpression::escape(toplevel), QLatin1String(which)));
    for (auto it = request.globalMatch(log); it.hasNext();) {
        const auto match = it.next();
        size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return size;
}

// The toplevels, in the order the program made them, with their titles.
QList<std::pair<QString, QString>> toplevels(const QString& log)
{
    QList<std::pair<QString, QString>> found;
    const QRegularExpression titled(u"-> (xdg_toplevel@\\d+)\\.set_title\\(\"([^\"]*)\"\\)"_s);
    for (auto it = titled.globalMatch(log); it.hasNext();) {
        const auto match = it.next();
        found << std::pair{match.captured(1), match.captured(2)};
    }
    return found;
}

QString toplevelTitled(const QString& log, const QString& title)
{
    for (const auto& [toplevel, itsTitle] : toplevels(log))
        if (itsTitle == title) return toplevel;
    return QString();
}

// ---- The compositor's Xwayland, where the program's X windows are ----

// While it lives, the X tools and the window-manager helpers speak to the compositor's Xwayland.
class OnXwayland {
public:
    explicit OnXwayland(const NestedCompositor& compositor) : environment_(compositor)
    {
        if (!inner()) inner() = xcb_connect(nullptr, nullptr);
        use_.emplace(inner());
    }
    OnXwayland(const OnXwayland&) = delete;
    OnXwayland& operator=(const OnXwayland&) = delete;

    // The connection to the compositor's Xwayland of this test row.
    static xcb_connection_t*& inner()
    {
        static xcb_connection_t* c = nullptr;
        return c;
    }
    static void forget()
    {
        if (inner()) xcb_disconnect(inner());
        inner() = nullptr;
    }

private:
    NestedCompositor::XwaylandEnvironment environment_;
    std::optional<OtherXServer> use_;  // ends first, before the environment is put back
};

// The manager has drawn its frame round the window and says how wide it is.
bool framed(xcb_window_t window)
{
    return viewable(window) && property32(window, "_NET_FRAME_EXTENTS").size() == 4;
}

QPoint offCentreTwice(const QRect& frame, const QRect& screen)
{
    return QPoint(2 * frame.x() + frame.width() - 2 * screen.x() - screen.width(),
                  2 * frame.y() + frame.height() - 2 * screen.y() - screen.height());
}

// The prediction shown in the client area of the window whose client area is `client` on the
// screen.
QList<int> predictionAt(const QRect& client)
{
    const QRect area(client.bottomLeft() - QPoint(0, kClientHeight - 1),
                     QSize(kClientWidth, kClientHeight));
    return shownPrediction(grabScreen(area));
}

template <typename Read> bool showsPrediction(Read clientNow, const QList<int>& expected)
{
    return waitUntil([&] { return predictionAt(clientNow()) == expected; }, 10000);
}

}  // namespace

class TestWayland : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void inTheSessionTheWindowsAreAsUnderX11_data();
    void inTheSessionTheWindowsAreAsUnderX11();
    void asANativeWaylandClientTheWindowsKeepTheirFrames_data();
    void asANativeWaylandClientTheWindowsKeepTheirFrames();
    void startsOnTheDisplayThatAnswers_data();
    void startsOnTheDisplayThatAnswers();

private:
    QTemporaryDir logs_;
};

void TestWayland::initTestCase()
{
    if (!requireRealX({"xdotool", "xprop", "dbus-run-session"})) return;
    QVERIFY(logs_.isValid());
    QCOMPARE(screenRect().size(), kOutput);
}

void TestWayland::cleanup()
{
    OnXwayland::forget();
}

void TestWayland::inTheSessionTheWindowsAreAsUnderX11_data()
{
    QTest::addColumn<Desktop>("desktop");
    // KWin offers minimise on any dialog, so the About draws its own title bar there, unframed.
    QTest::addColumn<bool>("aboutDrawsItsCaption");
    QTest::newRow("GNOME") << Desktop::Gnome << false;
    QTest::newRow("KDE Plasma") << Desktop::Kde << true;
}

// The program opens the session's Xwayland: the main window centred, minimise and close but no
// maximise, not resizable; the About over it, transient for it, with no button but its OK;
// minimised as a task bar does it, the About never leaves the blocked main window alone; the
// keys work as under X11.
void TestWayland::inTheSessionTheWindowsAreAsUnderX11()
{
    QFETCH(Desktop, desktop);
    QFETCH(bool, aboutDrawsItsCaption);
    NestedCompositor compositor(desktop, kOutput);
    if (!compositor.started()) return;
    QVERIFY(parkPointer());
    const QString log = logs_.filePath(u"session.log"_s);
    QProcessEnvironment env = compositor.sessionEnvironment();
    env.insert(u"WAYLAND_DEBUG"_s, u"client"_s);
    Program program(env, log);
    if (QTest::currentTestFailed()) return;
    const qint64 pid = program.process().processId();
    xcb_window_t main = 0;
    {
        OnXwayland x(compositor);
        QVERIFY2(appearsSlowly([&] { return !windowsTitled(pid, kMainTitle).isEmpty(); }),
                 qPrintable(u"no main window on the session's Xwayland %1; the program said: %2; "
                            u"the compositor said: %3"_s.arg(compositor.xwaylandDisplay(),
                                                             readLog(log).right(400),
                                                             compositor.tail())));
        main = windowId(windowsTitled(pid, kMainTitle).value(0));
        QVERIFY(waitUntil([&] { return framed(main); }));
        RunningProgram::settle();
        QVERIFY2(!readLog(log).contains(u"xdg_toplevel"_s), "the program made a Wayland window");

        const QRect frame = frameRect(main);
        const QPoint off = offCentreTwice(frame, screenRect());
        QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4,
                 qPrintable(u"main window's frame %1 is %2,%3 half pixels off the centre"_s
                                .arg(rectText(frame))
                                .arg(off.x())
                                .arg(off.y())));
        const QByteArrayList offered = atomList(main, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!offered.contains(action), action);
        QVERIFY(offered.contains("_NET_WM_ACTION_MINIMIZE"));
    }
    const auto mainClient = [&] {
        OnXwayland x(compositor);
        return clientRect(main);
    };
    QVERIFY2(showsPrediction(mainClient, dialPrediction(0, 0, 0)),
             qPrintable(u"the screen shows %1 in the main window"_s.arg(
                 describe(predictionAt(mainClient())))));

    keys({"alt+h", "v"});
    xcb_window_t about = 0;
    {
        OnXwayland x(compositor);
        QVERIFY2(waitUntil([&] { return !windowsTitled(pid, kAboutTitle).isEmpty(); }),
                 "Alt+H, V did not open the About window");
        about = windowId(windowsTitled(pid, kAboutTitle).value(0));
        // Framed by the manager, or by nobody where it draws its own title bar.
        QVERIFY(waitUntil([&] { return aboutDrawsItsCaption ? viewable(about) : framed(about); }));
        RunningProgram::settle();
        QCOMPARE(property32(about, "WM_TRANSIENT_FOR"), QList<quint32>{main});
        const QRect mainFrame = frameRect(main), aboutFrame = frameRect(about);
        QVERIFY2(mainFrame.contains(aboutFrame),
                 qPrintable(u"the About's frame %1 is not over the main window's %2"_s.arg(
                     rectText(aboutFrame), rectText(mainFrame))));
        const QPoint off = offCentreTwice(aboutFrame, screenRect());
        QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 4, qPrintable(rectText(aboutFrame)));
        const QByteArrayList offered = atomList(about, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                                   "_NET_WM_ACTION_RESIZE"})
            QVERIFY2(!offered.contains(action), action);
        if (aboutDrawsItsCaption) {
            // No frame of the manager's round it: the title bar on the screen is the About's own.
            QCOMPARE(aboutFrame, clientRect(about));
        } else {
            QVERIFY2(!offered.contains("_NET_WM_ACTION_MINIMIZE"),
                     "the window manager offers to minimise the About");
        }
    }
    if (aboutDrawsItsCaption) {
        QRect client;
        {
            OnXwayland x(compositor);
            client = clientRect(about);
        }
        // Mapped on the Xwayland is not yet painted on the compositor's screen: the window shows
        // there once the program has painted it, which a slow program does long after.
        std::optional<Caption> caption;
        const bool atTop = waitUntil(
            [&] {
                caption = captionOfWidth(grabWholeScreen(), kAboutWidth);
                return caption && caption->rect.topLeft() == client.topLeft();
            },
            10000);
        QVERIFY2(atTop, qPrintable(caption ? u"the About's own title bar is at %1, not at the top "
                                             u"of its client area %2"_s.arg(rectText(caption->rect),
                                                                            rectText(client))
                                           : u"the About's own title bar is not on the screen"_s));
        QCOMPARE(caption->buttons, 0);
    }

    // Minimised as a task bar does it: the program is all minimised, or shows the About.
    {
        OnXwayland x(compositor);
        askToMinimise(about);
        const auto answerable = [&] { return viewable(about) || !viewable(main); };
        QVERIFY2(waitUntil(answerable, 2000), "the blocked main window stands alone");
        QElapsedTimer watch;
        watch.start();
        while (watch.elapsed() < 1500) {
            QVERIFY2(answerable(), "the blocked main window stands alone");
            QTest::qWait(20);
        }
        askToActivate(main);
        QVERIFY2(waitUntil([&] { return viewable(main) && viewable(about); }),
                 "the task bar did not bring both windows back");
    }
    RunningProgram::settle();
    keys({"space"});
    {
        OnXwayland x(compositor);
        QVERIFY2(waitUntil([&] { return !viewable(about); }), "Space did not close the About");
    }
    keys({"Down"});
    QVERIFY2(showsPrediction(mainClient, dialPrediction(1, 0, 0)),
             qPrintable(u"after Down the main window shows %1"_s.arg(
                 describe(predictionAt(mainClient())))));
}

void TestWayland::asANativeWaylandClientTheWindowsKeepTheirFrames_data()
{
    QTest::addColumn<Desktop>("desktop");
    QTest::addColumn<QString>("minimiseKey");  // the compositor's own key for it
    // mutter places a parented window that is not typed a dialog by its own rules, not over its
    // parent, and a Wayland client has no say in it.
    QTest::addColumn<bool>("placesTheAboutOverItsOwner");
    QTest::newRow("GNOME") << Desktop::Gnome << u"super+h"_s << false;
    QTest::newRow("KDE Plasma") << Desktop::Kde << u"super+Next"_s << true;
}

// Where the program is a native Wayland client: its own title bars, minimise and close on the
// main window and no button on the About, never maximise; a fixed size; the About parented to
// the main window; the compositor's own key for minimise never leaves the main window blocked;
// the menus and keys work.
void TestWayland::asANativeWaylandClientTheWindowsKeepTheirFrames()
{
    QFETCH(Desktop, desktop);
    QFETCH(QString, minimiseKey);
    QFETCH(bool, placesTheAboutOverItsOwner);
    NestedCompositor compositor(desktop, kOutput);
    if (!compositor.started()) return;
    QVERIFY(parkPointer());
    const QString log = logs_.filePath(u"native.log"_s);
    QProcessEnvironment env = compositor.sessionEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
    env.insert(u"WAYLAND_DEBUG"_s, u"client"_s);
    Program program(env, log);
    if (QTest::currentTestFailed()) return;

    std::optional<Caption> main;
    QVERIFY2(waitUntil([&] { return bool(main = captionOfWidth(grabWholeScreen(), kMainWidth)); },
                       20000),
             qPrintable(u"no main window with its own title bar on the screen; it said: "_s +
                        readLog(log).right(400)));
    RunningProgram::settle();
    main = captionOfWidth(grabWholeScreen(), kMainWidth);
    QVERIFY(main);
    QCOMPARE(main->buttons, 2);  // minimise and close
    const QString mainToplevel = toplevelTitled(readLog(log), kMainTitle);
    QVERIFY2(!mainToplevel.isEmpty(), "the main window is no xdg toplevel");
    const QString asked = readLog(log);
    QVERIFY2(!asked.contains(u"get_toplevel_decoration"_s),
             "the program asked the compositor for a frame of its own");
    const QSize minimum = askedSize(asked, mainToplevel, "min");
    QVERIFY2(minimum.isValid() && minimum == askedSize(asked, mainToplevel, "max"),
             "the main window may be resized");
    const QRect mainRect(main->rect.topLeft(), minimum);
    const auto mainClient = [&] { return mainRect; };
    QVERIFY2(showsPrediction(mainClient, dialPrediction(0, 0, 0)),
             qPrintable(u"the main window %1 shows %2"_s.arg(rectText(mainRect),
                                                             describe(predictionAt(mainRect)))));

    keys({"alt+h", "v"});
    std::optional<Caption> about;
    QVERIFY2(
        waitUntil([&] { return bool(about = captionOfWidth(grabWholeScreen(), kAboutWidth)); }),
        "Alt+H, V did not open the About window");
    RunningProgram::settle();
    about = captionOfWidth(grabWholeScreen(), kAboutWidth);
    QVERIFY(about);
    QCOMPARE(about->buttons, 0);
    QVERIFY(about->active);
    const QString aboutToplevel = toplevelTitled(readLog(log), kAboutTitle);
    QVERIFY(!aboutToplevel.isEmpty());
    QVERIFY2(readLog(log).contains(u"-> %1.set_parent(%2)"_s.arg(aboutToplevel, mainToplevel)),
             "the About is not parented to the main window");
    if (placesTheAboutOverItsOwner)
        QVERIFY2(mainRect.contains(about->rect),
                 qPrintable(u"the About's title bar %1 is not over the main window %2"_s.arg(
                     rectText(about->rect), rectText(mainRect))));

    // The compositor's key minimises the About: it comes back, or it goes and the main window
    // answers; never a blocked main window alone.
    keys({minimiseKey});
    QTest::qWait(3000);
    if (captionOfWidth(grabWholeScreen(), kAboutWidth)) keys({"space"});
    QVERIFY2(waitUntil([&] { return !captionOfWidth(grabWholeScreen(), kAboutWidth); }),
             "the About did not close");
    keys({"Down"});
    QVERIFY2(showsPrediction(mainClient, dialPrediction(1, 0, 0)),
             qPrintable(u"the main window does not answer: it shows %1"_s.arg(
                 describe(predictionAt(mainRect)))));
}

void TestWayland::startsOnTheDisplayThatAnswers_data()
{
    QTest::addColumn<bool>("xwaylandAnswers");  // else only the Wayland display does
    QTest::newRow("DISPLAY points nowhere") << false;
    QTest::newRow("WAYLAND_DISPLAY points nowhere") << true;
}

// A session whose one display points nowhere: the program starts on the other.
void TestWayland::startsOnTheDisplayThatAnswers()
{
    QFETCH(bool, xwaylandAnswers);
    NestedCompositor compositor(Desktop::Kde, kOutput);
    if (!compositor.started()) return;
    const QString log = logs_.filePath(u"broken.log"_s);
    QProcessEnvironment env = compositor.sessionEnvironment();
    env.insert(u"WAYLAND_DEBUG"_s, u"client"_s);
    if (xwaylandAnswers)
        env.insert(u"WAYLAND_DISPLAY"_s, u"trv3-nowhere"_s);
    else
        env.insert(u"DISPLAY"_s, u":%1"_s.arg(1000 + QCoreApplication::applicationPid() % 9000));
    Program program(env, log);
    if (QTest::currentTestFailed()) return;
    if (xwaylandAnswers) {
        OnXwayland x(compositor);
        QVERIFY2(
            waitUntil(
                [&] { return !windowsTitled(program.process().processId(), kMainTitle).isEmpty(); },
                20000),
            qPrintable(u"no main window on Xwayland; it said: "_s + readLog(log).right(400)));
    } else {
        QVERIFY2(
            waitUntil([&] { return bool(captionOfWidth(grabWholeScreen(), kMainWidth)); }, 20000),
            qPrintable(u"no main window on Wayland; it said: "_s + readLog(log).right(400)));
        QVERIFY(readLog(log).contains(u"xdg_toplevel"_s));
    }
    QCOMPARE(program.process().state(), QProcess::Running);
}

QTEST_MAIN(TestWayland)
#include "tst_e2e_wayland.moc"
