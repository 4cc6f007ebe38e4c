// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// End to end on a real X server: the real program, driven with X input events (xdotool) and
// read back from screenshots of the screen. Catches what only X11 shows: the title as the window
// manager sees it, the menu bar's height, fonts, and the whole road from a key press to pixels.
// Run through scripts/with-xvfb, which starts a private Xvfb.

#include "PrivateDesktop.h"
#include "X11Session.h"

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

int countColour(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// A copy of the program in `dir` with a help file beside it, for Help to find; its path.
QString programWithHelpFile(const QString& dir)
{
    const QString executable = dir + u"/trv3"_s;
    if (!QFile::copy(QStringLiteral(TRV3_EXECUTABLE), executable)) return QString();
    QFile hlp(dir + u"/TRV3.HLP"_s);
    if (!hlp.open(QIODevice::WriteOnly)) return QString();
    return executable;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowShowsTitleSizeAndFirstPrediction();
    void pickingAxisThreeByKeyboardShowsItsPartners();
    void helpAboutAndQuitFromTheRealMenu();
    void helpWhereNothingOnTheDesktopOpensTheFileShowsTheManual();
    void helpFromDirectoryWithShellCharactersOpensExactlyThatFile();
};

void TestEndToEnd::initTestCase()
{
    requireRealX();
}

void TestEndToEnd::windowShowsTitleSizeAndFirstPrediction()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;

    QCOMPARE(xdotool({"getwindowname", program.window()}), QStringLiteral("Torvane Share-Version"));
    const QRect g = program.geometry();
    QCOMPARE(g.width(), kClientWidth);
    const int menuBar = g.height() - kClientHeight;
    QVERIFY2(menuBar >= 16 && menuBar <= 32, qPrintable(QString("menu bar %1 high").arg(menuBar)));

    const QImage client =
        waitForClient(program, [](const QImage& c) { return shownPrediction(c)[1] == 4; });
    QCOMPARE(shownPrediction(client), (QList<int>{1, 4, 6, 2, 3}));
    const struct {
        QPoint at;
        QRgb colour;
        const char* what;
    } facts[] = {
        {{5, 5}, qRgb(0xEF, 0xEF, 0xEF), "button face in the top-left corner"},
        {{109, 50}, qRgb(255, 0, 0), "red outline of the axis frame"},
        {{301, 182}, qRgb(0, 0, 255), "blue outline of the fourth partner frame"},
        {{13, 182}, qRgb(0, 0, 0), "black outline of the first partner frame"},
        {{112, 50}, qRgb(255, 255, 255), "white band inside the axis frame"},
        {{200, 115}, qRgb(0, 0, 0), "horizontal bar"},
        {{343, 115}, qRgb(0xEF, 0xEF, 0xEF), "right of the horizontal bar's end"},
    };
    for (const auto& fact : facts)
        QVERIFY2(client.pixel(fact.at) == fact.colour,
                 qPrintable(QString("%1 at (%2,%3) is %4")
                                .arg(fact.what)
                                .arg(fact.at.x())
                                .arg(fact.at.y())
                                .arg(colourName(client.pixel(fact.at)))));

    // The first label's text is drawn in a real face: ink across most of its 80-pixel box.
    int inkLeft = 999, inkRight = -1;
    for (int y = 14; y < 29; ++y)
        for (int x = 196; x < 276; ++x)
            if (qGray(client.pixel(x, y)) < 96) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    QVERIFY2(inkLeft <= 198 && inkRight >= 260,
             qPrintable(QString("label ink spans %1..%2").arg(inkLeft).arg(inkRight)));

    if (const QByteArray dir = qgetenv("TRV3_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QGuiApplication::primaryScreen()
            ->grabWindow(0, g.x(), g.y(), g.width(), g.height())
            .save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("screenshot.png")));
    }
}

void TestEndToEnd::pickingAxisThreeByKeyboardShowsItsPartners()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;

    // A click on the axis label puts the focus in the axis list; two steps down pick "３枠".
    program.clickClient({196 + 20, 72 + 7});
    program.keys({"Down", "Down"});
    const QImage client =
        waitForClient(program, [](const QImage& c) { return shownPrediction(c)[0] == 3; });
    QCOMPARE(shownPrediction(client), (QList<int>{3, 2, 1, 5, 8}));
    // Brackets 4, 6 and 7 are hidden: their colours are nowhere but on the blue frame outline.
    QCOMPARE(countColour(client, kBracketBackground[6]), 0);
    QCOMPARE(countColour(client, kBracketBackground[7]), 0);
    QCOMPARE(countColour(client.copy(0, 0, 300, kClientHeight), kBracketBackground[4]), 0);
}

void TestEndToEnd::helpAboutAndQuitFromTheRealMenu()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;

    // Six brackets from the menu: the fourth frame goes, bracket 1 stays at the axis.
    program.keys({"alt+m", "6"});
    QImage client = waitForClient(
        program, [](const QImage& c) { return c.pixel(301, 182) == qRgb(0xEF, 0xEF, 0xEF); });
    QCOMPARE(shownPrediction(client), (QList<int>{1, 3, 2, 4, 0}));

    // No help file beside the build's executable: the program's own manual comes up instead, and
    // nothing is handed to the desktop.
    program.keys({"alt+h", "h"});
    const qint64 pid = program.process().processId();
    QTRY_COMPARE_WITH_TIMEOUT(windowsTitled(pid, kManualTitle).size(), 1, 5000);
    QVERIFY(openedFiles(program.openerLog()).isEmpty());
    const QString manual = windowsTitled(pid, kManualTitle).value(0);
    xdotool({"windowfocus", "--sync", manual});
    RunningProgram::settle();
    program.keys({"Escape"});
    QTRY_VERIFY_WITH_TIMEOUT(windowsTitled(pid, kManualTitle).isEmpty(), 5000);
    xdotool({"windowfocus", "--sync", program.window()});

    const QImage before = grabWholeScreen();
    program.keys({"alt+h", "v"});
    QTRY_COMPARE_WITH_TIMEOUT(windowsTitled(pid, kAboutTitle).size(), 1, 5000);
    const QString about = windowsTitled(pid, kAboutTitle).value(0);
    // Without a window manager nobody hands the new window the input focus: do it as one would.
    xdotool({"windowfocus", "--sync", about});
    RunningProgram::settle();
    const QImage shot = grabPainted(before, about);
    QCOMPARE(shot.size(), QSize(245, 153));
    QCOMPARE(shot.pixel(2, 2), qRgb(255, 255, 255));
    if (const QByteArray dir = qgetenv("TRV3_SCREENSHOT_DIR"); !dir.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("about.png")));
    // OK has the focus: Space presses it and the window goes.
    program.keys({"space"});
    QTRY_VERIFY_WITH_TIMEOUT(windowsTitled(pid, kAboutTitle).isEmpty(), 5000);

    // Quit with the manual open beside the main window: the program still ends.
    xdotool({"windowfocus", "--sync", program.window()});
    program.keys({"alt+h", "h"});
    QTRY_COMPARE_WITH_TIMEOUT(windowsTitled(pid, kManualTitle).size(), 1, 5000);
    xdotool({"windowfocus", "--sync", program.window()});
    program.keys({"alt+f", "x"});
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

// The help file is there, and nothing on the desktop can open it: the desktop's generic opener
// (a stand-in xdg-open, which would answer that it opened it) is never asked, and the program
// shows its own manual instead of nothing at all.
void TestEndToEnd::helpWhereNothingOnTheDesktopOpensTheFileShowsTheManual()
{
    // A desktop of the test's own, where no application handles WinHelp files.
    PrivateDesktop desktop;
    if (QTest::currentTestFailed()) return;
    const QString dir = desktop.filePath(u"program"_s);
    QVERIFY(QDir().mkpath(dir));
    const QString executable = programWithHelpFile(dir);
    QVERIFY(!executable.isEmpty());
    RunningProgram program(executable, {}, 20000, desktop.environment());
    if (QTest::currentTestFailed()) return;

    program.keys({"alt+h", "h"});
    const qint64 pid = program.process().processId();
    QTRY_COMPARE_WITH_TIMEOUT(windowsTitled(pid, kManualTitle).size(), 1, 5000);
    QVERIFY2(!QFile::exists(program.openerLog()), "the file went to the desktop's generic opener");
    QVERIFY(!desktop.viewerStarted());
    xdotool({"windowfocus", "--sync", program.window()});
    program.keys({"alt+f", "x"});
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitCode(), 0);
}

// The executable lives in a directory whose name is a row of shell traps, and the desktop's
// default application for WinHelp files is a stand-in viewer of the test's own. Each trap creates
// a marker file, named by its absolute path so that it lands in `root` whatever the working
// directory, if anything on the way to the viewer hands the path to a shell: in the raw, or
// percent-encoded as a file URL (the trap written without a space survives the encoding).
void TestEndToEnd::helpFromDirectoryWithShellCharactersOpensExactlyThatFile()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString r = root.path();
    const QString dir = r + u"/my tools & 'q' \"dq\"; touch "_s + r + u"/semicolon; $(touch "_s +
                        r + u"/dollar) `touch "_s + r + u"/backtick` $(touch$IFS"_s + r +
                        u"/encoded) |"_s;
    const QStringList markers = {u"semicolon"_s, u"dollar"_s, u"backtick"_s, u"encoded"_s};
    const auto sprung = [&] {
        QStringList found;
        for (const QString& marker : markers)
            if (QFile::exists(root.filePath(marker))) found << marker;
        return found;
    };
    QVERIFY(QDir().mkpath(dir));
    const QString helpFile = dir + u"/TRV3.HLP"_s;

    // The traps are live: a shell handed the path springs all of them, a shell handed the file
    // URL springs the one without a space.
    const struct {
        QString command;
        QStringList springs;
    } controls[] = {
        {u"true "_s + helpFile, markers},
        {u"true "_s + QString::fromUtf8(QUrl::fromLocalFile(helpFile).toEncoded()), {u"encoded"_s}},
    };
    for (const auto& control : controls) {
        QProcess shell;
        shell.start(u"sh"_s, {u"-c"_s, control.command});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(sprung(), control.springs);
        for (const QString& marker : markers)
            QFile::remove(root.filePath(marker));
    }

    PrivateDesktop desktop;
    if (QTest::currentTestFailed()) return;
    desktop.makeViewerTheDefault("application/winhlp");
    const QString executable = programWithHelpFile(dir);
    QVERIFY(!executable.isEmpty());
    RunningProgram program(executable, {}, 20000, desktop.environment());
    if (QTest::currentTestFailed()) return;
    program.keys({"alt+h", "h"});
    QTRY_VERIFY_WITH_TIMEOUT(desktop.viewerStarted(), 5000);
    // The file opened, so no manual: give one time to come if it wrongly would.
    RunningProgram::settle();
    QVERIFY(windowsTitled(program.process().processId(), kManualTitle).isEmpty());
    program.keys({"alt+f", "x"});
    QVERIFY(program.process().waitForFinished(10000));
    QCOMPARE(program.process().exitCode(), 0);
    QVERIFY2(sprung().isEmpty(),
             qPrintable(u"the path went through a shell, which ran: "_s + sprung().join(u", "_s)));
    // The viewer was handed one argument: exactly that file, by the desktop's own association,
    // and not through the desktop's generic opener.
    QCOMPARE(desktop.handled(), QStringList{helpFile});
    QVERIFY2(!QFile::exists(program.openerLog()), "the file went to the desktop's generic opener");
}

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e_x11.moc"
