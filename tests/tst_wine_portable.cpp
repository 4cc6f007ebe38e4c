// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The portable zip of the Windows build as a Windows user uses it, under Wine on a private Xvfb
// (PortableZip.h). What Windows itself says of the windows (frames, owner, places) and of the
// executable (icon, version, manifest) is read with winprobe.exe, what a screen reader is told
// with uiaprobe.exe; keys and clicks go in through X, and the window's pixels are held to those
// of the Linux build in the same states (ClientComparison.h). Help: tst_wine_help. Run through
// scripts/with-xvfb, by `ctest --preset wine`.

#include "ClientComparison.h"
#include "PortableZip.h"

#include <memory>

using namespace x11;
using namespace compare;
using namespace Qt::StringLiterals;

namespace {

using windows::kVersion;
const QSize kMainClient(392, 253);  // the menu bar and the client area below it
const QSize kAboutClient(245, 153);
// A place in the main window's client area (below the menu bar) where nothing is, and the same
// in the Windows client area, the menu bar included.
const QPoint kNeutral(385, 100);
const QPoint kEmptyPlace = kNeutral + QPoint(0, kMainClient.height() - kClientHeight);

// How far the frame that Windows reports is from the centre of the screen, in each direction.
QPoint offCentre(const QRect& frame, const QSize& screen)
{
    return QPoint(frame.left() - (screen.width() - frame.width()) / 2,
                  frame.top() - (screen.height() - frame.height()) / 2);
}

}  // namespace

class TestWinePortable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void executableSaysWhatItIs();
    void mainWindowHasItsFixedFrameCentred();
    void aboutIsOwnedModalCentredAndClosesByKey_data();
    void aboutIsOwnedModalCentredAndClosesByKey();
    void picksByKeyClickAndMenuLookAsOnLinux();
    void screenReaderHearsTheWindows();
    void altF4EndsTheProgramWithExitCodeZero();

private:
    PortableZip zip_;
};

void TestWinePortable::initTestCase()
{
    zip_.setUp({u"winprobe.exe"_s, u"uiaprobe.exe"_s});
}

void TestWinePortable::cleanupTestCase()
{
    zip_.tearDown();
}

// The executable as Explorer shows it: a windowed program with its icon in every size Windows
// asks for, its product and version, and the manifest that has it draw at each monitor's scale.
void TestWinePortable::executableSaysWhatItIs()
{
    const wine::Run probed = zip_.prefix().run(
        {wine::probe(u"winprobe.exe"_s), u"image"_s, wine::windowsPath(zip_.executable())});
    QVERIFY2(probed.exitCode == 0, qPrintable(probed.err));
    QMap<QString, QString> facts;
    QString manifest;
    QStringList iconGroups;
    for (const QString& line : probed.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QString l = QString(line).remove(u'\r');
        if (l.startsWith(u"image "_s))
            facts.insert(u"subsystem"_s, wine::fields(l).value(u"subsystem"_s));
        else if (l.startsWith(u"icons "_s))
            iconGroups << wine::fields(l).value(u"sizes"_s);
        else if (l.startsWith(u"manifest "_s))
            manifest = l.mid(9);
        else if (l.startsWith(u"version "_s))
            facts.insert(l.mid(8).section(u'=', 0, 0), l.section(u'=', 1));
    }
    QCOMPARE(facts.value(u"subsystem"_s), u"2"_s);  // IMAGE_SUBSYSTEM_WINDOWS_GUI
    QCOMPARE(iconGroups.size(), 1);
    QStringList sizes;
    for (const QString& icon : iconGroups.value(0).split(u','))
        sizes << icon.section(u'x', 0, 0);
    QCOMPARE(sizes.join(u','), u"16,20,24,32,40,48,64,256"_s);
    QCOMPARE(facts.value(u"ProductName"_s), u"TRV3"_s);
    QCOMPARE(facts.value(u"ProductVersion"_s), kVersion);
    QVERIFY2(manifest.contains(u">PerMonitorV2"_s),
             qPrintable(u"the manifest asks for no per-monitor DPI awareness (v2): "_s + manifest));
}

// Windows draws the main window's frame from its styles: a caption with the system menu and
// minimise, no maximise, no sizing border; centred on the screen by that frame.
void TestWinePortable::mainWindowHasItsFixedFrameCentred()
{
    auto program = zip_.start();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(xdotool({"getwindowname", program->window()}), kMainTitle);

    const wine::Desktop desktop = zip_.prefix().desktop();
    const QList<wine::Window> mains = desktop.titled(kMainTitle);
    QCOMPARE(mains.size(), 1);
    QCOMPARE(desktop.windows.size(), 1);
    const wine::Window& main = mains.first();
    const quint32 wanted = wine::kCaption | wine::kSysMenu | wine::kMinimizeBox;
    const QString style = u"style "_s + wine::styleText(main.style);
    QVERIFY2((main.style & wanted) == wanted,
             qPrintable(style + u" lacks caption, system menu or minimise"_s));
    QVERIFY2(!(main.style & (wine::kMaximizeBox | wine::kThickFrame)),
             qPrintable(style + u" has maximise or a sizing border"_s));
    QCOMPARE(main.owner, quint64(0));
    QCOMPARE(main.client.size(), kMainClient);
    QCOMPARE(program->geometry(), main.client);  // the X window Wine draws the client area in
    const QPoint off = offCentre(main.frame, desktop.screen);
    QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
             qPrintable(u"the frame %1 is (%2,%3) off the centre of the %4x%5 screen"_s
                            .arg(rectText(main.frame))
                            .arg(off.x())
                            .arg(off.y())
                            .arg(desktop.screen.width())
                            .arg(desktop.screen.height())));
    QVERIFY(main.foreground);
    zip_.quit(*program);
}

void TestWinePortable::aboutIsOwnedModalCentredAndClosesByKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Space") << u"space"_s;
    QTest::newRow("Return") << u"Return"_s;
    QTest::newRow("K") << u"k"_s;
    QTest::newRow("Alt+K") << u"alt+k"_s;
}

// The About from the keyboard (Alt+H, V): a caption without buttons and a modal dialog frame,
// above and owned by the main window, which it disables while it is up; centred. Its OK button
// takes the key; afterwards the main window is in the foreground and keys reach it again.
void TestWinePortable::aboutIsOwnedModalCentredAndClosesByKey()
{
    QFETCH(QString, key);
    auto program = zip_.start();
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "v"});
    const wine::Desktop desktop = zip_.prefix().waitForDesktop(
        [](const wine::Desktop& d) { return d.titled(kAboutTitle).size() == 1; });
    QCOMPARE(desktop.titled(kAboutTitle).size(), 1);
    const wine::Window about = desktop.titled(kAboutTitle).first();
    const wine::Window main = desktop.titled(kMainTitle).value(0);

    QCOMPARE(wine::hex(about.owner), wine::hex(main.hwnd));
    QVERIFY2((about.style & wine::kCaption) == wine::kCaption,
             qPrintable(u"style "_s + wine::styleText(about.style) + u" has no caption"_s));
    QVERIFY2(!(about.style &
               (wine::kSysMenu | wine::kMinimizeBox | wine::kMaximizeBox | wine::kThickFrame)),
             qPrintable(u"style "_s + wine::styleText(about.style) +
                        u" has caption buttons or a sizing border"_s));
    QVERIFY2((about.exStyle & (wine::kExDlgModalFrame | wine::kExTopmost)) ==
                 (wine::kExDlgModalFrame | wine::kExTopmost),
             qPrintable(u"extended style "_s + wine::hex(about.exStyle) +
                        u" lacks WS_EX_DLGMODALFRAME or WS_EX_TOPMOST"_s));
    QVERIFY2(main.style & wine::kDisabled,
             qPrintable(u"the main window is not disabled under the About: style "_s +
                        wine::styleText(main.style)));
    QCOMPARE(about.client.size(), kAboutClient);
    const QPoint off = offCentre(about.frame, desktop.screen);
    QVERIFY2(std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1,
             qPrintable(u"the About's frame %1 is (%2,%3) off the centre of the screen"_s
                            .arg(rectText(about.frame))
                            .arg(off.x())
                            .arg(off.y())));
    QVERIFY2(about.foreground, "the About is not in the foreground");

    // The key goes to the About as Windows gave it the focus: nothing is moved from outside.
    program->keys({key});
    const wine::Desktop after = zip_.prefix().waitForDesktop([](const wine::Desktop& d) {
        return d.titled(kAboutTitle).isEmpty() && d.titled(kMainTitle).value(0).foreground;
    });
    QVERIFY2(after.titled(kAboutTitle).isEmpty(), qPrintable(key + u" left the About open"_s));
    const wine::Window mainAfter = after.titled(kMainTitle).value(0);
    QVERIFY2(mainAfter.foreground, "the main window is not in the foreground after the About");
    QVERIFY2(!(mainAfter.style & wine::kDisabled), "the main window stays disabled");

    // And the keyboard is the main window's again, with the focus where it was (the
    // bracket-system list): Down switches to six brackets, which leaves the fourth frame empty.
    program->keys({"Down"});
    const auto six = [&] {
        return shownPrediction(program->image().copy(0, kMainClient.height() - kClientHeight,
                                                     kClientWidth, kClientHeight));
    };
    QTRY_COMPARE_WITH_TIMEOUT(six(), dialPrediction(1, 0, 0), 5000);
    zip_.quit(*program);
}

// The same picks on both builds, made the same way: the start, a pick by keys, a pick by clicks
// in an open list, eight to six brackets from the menu. Each shows the dial's answer, and the
// window is the Linux build's pixel for pixel but for the text, which GDI draws on Windows.
void TestWinePortable::picksByKeyClickAndMenuLookAsOnLinux()
{
    struct Step {
        QString state;
        QList<int> expected;  // the dial's answer for the selection the step makes
    };
    const QList<Step> steps = {
        {u"start"_s, dialPrediction(0, 0, 0)},
        {u"axis 3 by Tab, Tab, Down, Down"_s, dialPrediction(0, 0, 2)},
        {u"穴目 by clicks in the open bet-style list"_s, dialPrediction(0, 1, 2)},
        {u"six brackets from the menu"_s, dialPrediction(1, 1, 0)},
    };
    // Each step, on either build.
    const auto perform = [](int step, auto& keys, auto& clickAt, auto& popupOf, auto& closed,
                            auto& park) {
        switch (step) {
        case 1: keys({"Tab", "Tab", "Down", "Down"}); break;
        case 2: {
            clickAt(QPoint(280 + 20, 39 + 10));  // opens the bet-style list
            const QRect rows = popupOf();
            if (rows.isEmpty()) return u"the click on the bet-style box opened no list"_s;
            // The second row, 穴目, below the list's 2-pixel frame; a click picks it.
            xdotool({"mousemove", "--sync", QString::number(rows.x() + 20),
                     QString::number(rows.y() + 2 + 15 + 7)});
            xdotool({"click", "1"});
            if (!closed()) return u"the click on 穴目 left the list open"_s;
            // The pointer away from the boxes, which show it over them.
            park();
            break;
        }
        case 3: keys({"alt+m", "6"}); break;
        default: break;
        }
        return QString();
    };

    // The Linux build first, its pictures kept; then the Windows build.
    QList<QImage> linux;
    QList<QPoint> linuxLists;
    {
        // Each build is started with the pointer away from where its window comes, so that no
        // box shows the pointer over it until a step puts it there.
        xdotool({"mousemove", "0", "0"});
        RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
        if (QTest::currentTestFailed()) return;
        auto keys = [&](const QStringList& k) { program.keys(k); };
        auto clickAt = [&](QPoint at) {
            xdotool({"mousemove", "0", "0"});
            program.clickClient(at);
        };
        auto popupOf = [&] {
            const QString list = program.waitForPopup(true);
            if (list.isEmpty()) return QRect();
            const QRect rows = windowGeometry(list);
            linuxLists << rows.topLeft() - program.clientOrigin();
            return rows;
        };
        auto closed = [&] { return program.waitForPopup(false).isEmpty(); };
        auto park = [&] {
            const QPoint at = program.clientOrigin() + kNeutral;
            xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
            RunningProgram::settle();
        };
        for (int i = 0; i < steps.size(); ++i) {
            const QString failed = perform(i, keys, clickAt, popupOf, closed, park);
            QVERIFY2(failed.isEmpty(), qPrintable(u"Linux: "_s + failed));
            const QImage client = waitForClient(
                program, [&](const QImage& c) { return shownPrediction(c) == steps[i].expected; });
            QVERIFY2(shownPrediction(client) == steps[i].expected,
                     qPrintable(u"Linux, %1: shows %2, the dial says %3"_s.arg(
                         steps[i].state, describe(shownPrediction(client)),
                         describe(steps[i].expected))));
            QTest::qWait(300);  // the focus frame and the list's closing painted too
            linux << program.client();
        }
        program.keys({"alt+f", "x"});
        QVERIFY(program.process().waitForFinished(10000));
    }

    xdotool({"mousemove", "0", "0"});
    auto program = zip_.start();
    if (QTest::currentTestFailed()) return;
    const int menuBar = kMainClient.height() - kClientHeight;
    const auto client = [&] {
        return program->image().copy(0, menuBar, kClientWidth, kClientHeight);
    };
    auto keys = [&](const QStringList& k) { program->keys(k); };
    auto clickAt = [&](QPoint at) { program->click(at + QPoint(0, menuBar)); };
    QList<QPoint> windowsLists;
    auto popupOf = [&] {
        // The open list is a top-level window of its own, which Wine gives an X window.
        const QString list = program->waitForPopup(true);
        if (list.isEmpty()) return QRect();
        const QRect rows = windowGeometry(list);
        windowsLists << rows.topLeft() - (program->geometry().topLeft() + QPoint(0, menuBar));
        return rows;
    };
    // Wine unmaps the list's window only once it has given up waiting for a window manager.
    auto closed = [&] { return program->waitForPopup(false).isEmpty(); };
    auto park = [&] {
        const QPoint at = program->geometry().topLeft() + kEmptyPlace;
        xdotool({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
        RunningProgram::settle();
    };
    QStringList problems;
    for (int i = 0; i < steps.size(); ++i) {
        const QString failed = perform(i, keys, clickAt, popupOf, closed, park);
        QVERIFY2(failed.isEmpty(), qPrintable(u"Windows: "_s + failed));
        QImage shot = client();
        QElapsedTimer timer;
        timer.start();
        while (shownPrediction(shot) != steps[i].expected && timer.elapsed() < 10000) {
            QTest::qWait(50);
            shot = client();
        }
        QVERIFY2(
            shownPrediction(shot) == steps[i].expected,
            qPrintable(u"Windows, %1: shows %2, the dial says %3"_s.arg(
                steps[i].state, describe(shownPrediction(shot)), describe(steps[i].expected))));
        QTest::qWait(300);
        shot = client();
        QStringList report;
        const QString differs = compareClients(shot, linux[i], report);
        qInfo().noquote() << steps[i].state + u": "_s + report.join(u"; "_s);
        if (!differs.isEmpty())
            problems << steps[i].state + u": "_s + differs + u" (pictures in "_s +
                            keepForInspection(QString::number(i), shot, linux[i]) + u')';
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    QCOMPARE(windowsLists, linuxLists);  // the list opens at the same place below its box
    zip_.quit(*program);
}

// What a screen reader is told through UI Automation, as far as Wine 8 can tell it: the element
// of each window, which Qt's provider in the program answers for across the process boundary.
// The About's description is what the AT-SPI test hears on Linux when the About opens. (Wine 8
// cannot go further: UiaNavigate into a window of a Qt program never returns, as Wine's provider
// thread in the program waits on the program's main thread, which waits on it; MSAA's
// AccessibleObjectFromWindow answers E_NOINTERFACE, Qt 6 serving UI Automation only; so the
// lists and pictures inside are out of reach here.)
void TestWinePortable::screenReaderHearsTheWindows()
{
    auto program = zip_.start();
    if (QTest::currentTestFailed()) return;
    // The element of each window: its control type, name, help text and full description.
    const auto elements = [&] {
        QMap<QString, QMap<QString, QString>> found;
        const wine::Run probed =
            zip_.prefix().run({wine::probe(u"uiaprobe.exe"_s), u"windows"_s, u"trv3.exe"_s}, 30000);
        QString title;
        for (const QString& line : probed.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QString l = QString(line).remove(u'\r');
            if (l.startsWith(u"window "_s)) title = wine::fields(l).value(u"title"_s);
            if (l.startsWith(u"element "_s))
                found[title].insert(l.mid(8).section(u'=', 0, 0), l.section(u'=', 1));
            if (l.startsWith(u"failed "_s)) found[title].insert(u"failed"_s, l);
        }
        if (!probed.finished) found.insert(u"(probe)"_s, {{u"failed"_s, u"uiaprobe hung"_s}});
        return found;
    };
    constexpr auto kWindowControl = "50032";  // UIA_WindowControlTypeId

    auto seen = elements();
    QCOMPARE(seen.keys(), QStringList{kMainTitle});
    QMap<QString, QString> main = seen.value(kMainTitle);
    QVERIFY2(!main.contains(u"failed"_s), qPrintable(main.value(u"failed"_s)));
    QCOMPARE(main.value(u"type"_s), QLatin1String(kWindowControl));
    QCOMPARE(main.value(u"name"_s), kMainTitle);

    program->keys({"alt+h", "v"});
    QVERIFY(zip_.prefix()
                .waitForDesktop(
                    [](const wine::Desktop& d) { return d.titled(kAboutTitle).size() == 1; })
                .titled(kAboutTitle)
                .size() == 1);
    seen = elements();
    QCOMPARE(seen.keys(), (QStringList{kMainTitle, kAboutTitle}));
    const QMap<QString, QString> about = seen.value(kAboutTitle);
    QVERIFY2(!about.contains(u"failed"_s), qPrintable(about.value(u"failed"_s)));
    QCOMPARE(about.value(u"type"_s), QLatin1String(kWindowControl));
    QCOMPARE(about.value(u"name"_s), kAboutTitle);
    // Read in one breath as the window opens: product and edition, notice, version.
    QCOMPARE(about.value(u"description"_s),
             u"Torvane Sharewea Version、(C) 2026 TRV3 開発チーム、Version "_s + kVersion);

    // The program answered and goes on answering: the About closes, the program ends.
    program->keys({"space"});
    QVERIFY(
        zip_.prefix()
            .waitForDesktop([](const wine::Desktop& d) { return d.titled(kAboutTitle).isEmpty(); })
            .titled(kAboutTitle)
            .isEmpty());
    zip_.quit(*program);
}

// The zip holds no help file: Help (Alt+H, H) shows the program's own manual, which Escape
// closes.
// Alt+F4 on the main window ends the program, with the manual still open beside it, and with
// exit code 0.
void TestWinePortable::altF4EndsTheProgramWithExitCodeZero()
{
    auto program = zip_.start();
    if (QTest::currentTestFailed()) return;
    program->keys({"alt+h", "h"});
    QCOMPARE(zip_.prefix()
                 .waitForDesktop(
                     [](const wine::Desktop& d) { return d.titled(kManualTitle).size() == 1; })
                 .titled(kManualTitle)
                 .size(),
             1);
    zip_.activate();
    program->keys({"alt+F4"});
    QCOMPARE(program->waitForExit(), 0);
    QVERIFY2(zip_.prefix().desktop().windows.isEmpty(),
             "a window of the program stays on the screen");
}

QTEST_MAIN(TestWinePortable)
#include "tst_wine_portable.moc"
