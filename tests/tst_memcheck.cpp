// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The real program under valgrind's memcheck on a real X server, through a session of a person's
// gestures: picks in all three lists by keyboard and mouse, both bracket-system menu switches, the
// About window twice, Help and Quit. Memcheck must find no error and no block definitely lost.
// Run through scripts/with-xvfb; the suppressions in valgrind.supp cover third-party code only.

#include "X11Session.h"

#include <QRegularExpression>

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

// Memcheck runs the program tens of times slower: every wait gets this long.
constexpr int kPatienceMs = 120000;

const QRect kBoxes[] = {{280, 10, 64, 23}, {280, 39, 64, 21}, {280, 69, 64, 21}};
const QRect kCaptions[] = {{196, 14, 80, 15}, {196, 43, 80, 15}, {196, 72, 80, 15}};
constexpr int kRowHeight = 15;
const QPoint kRestingPlace(60, 60);

struct Selection {
    int waku = 0;
    int kaime = 0;
    int jiku = 0;
};

// The error and leak lines of a memcheck log, for a failure message.
QString memcheckFindings(const QString& log)
{
    QStringList kept;
    bool inRecord = false;
    for (const QString& line : log.split(u'\n')) {
        const QString body = line.section(u' ', 1);
        if (body.isEmpty()) {
            inRecord = false;
        } else if (!inRecord && !body.startsWith(u"   ")) {
            inRecord = body.contains(u"lost in loss record"_s) || body.contains(u"Invalid"_s) ||
                       body.contains(u"uninitialised"_s) || body.contains(u"Mismatched"_s) ||
                       body.contains(u"Syscall param"_s) || body.contains(u"overlap"_s);
        }
        if (inRecord && kept.size() < 200) kept << line;
    }
    return kept.join(u'\n');
}

class Session {
public:
    explicit Session(RunningProgram& program) : program_(program) {}

    // Waits until the screen shows the dial's answer for `selection`.
    void expect(const Selection& selection, const QString& after)
    {
        const QList<int> want = dialPrediction(selection.waku, selection.kaime, selection.jiku);
        const QRgb fourth = selection.waku == 1    ? kButtonFace
                            : selection.kaime == 0 ? qRgb(0, 0, 255)
                                                   : qRgb(255, 0, 0);
        const auto shows = [&](const QImage& c) {
            return shownPrediction(c) == want && c.pixel(kFourthOutline) == fourth;
        };
        const QImage client = waitForClient(program_, shows);
        QVERIFY2(shows(client),
                 qPrintable(QStringLiteral("after %1 the screen shows %2, expected %3")
                                .arg(after, describe(shownPrediction(client)), describe(want))));
    }

    void keys(const QStringList& keys)
    {
        QStringList args{"key", "--delay", "0"};
        xdotool(args << keys);
    }

    void click(QPoint clientPoint)
    {
        const QPoint at = program_.clientOrigin() + clientPoint;
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--delay",
                 "0", "1"});
    }

    // A click on a list box opens its list; a click on a row picks it.
    void pickWithMouse(int box, int row)
    {
        click(kBoxes[box].center());
        const QString list = program_.waitForPopup(true);
        QVERIFY2(!list.isEmpty(), "a click on the list box opened no list");
        const QRect g = windowGeometry(list);
        const QPoint at =
            g.topLeft() + QPoint(g.width() / 2, 1 + row * kRowHeight + kRowHeight / 2);
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--delay",
                 "0", "1"});
        QVERIFY2(program_.waitForPopup(false).isEmpty(), "the list stayed open");
        const QPoint rest = program_.clientOrigin() + kRestingPlace;
        xdotool({"mousemove", QString::number(rest.x()), QString::number(rest.y())});
    }

    // Alt+M, then the item's digit once the menu is up.
    void switchSystem(bool toSix)
    {
        keys({"alt+m"});
        QVERIFY2(!program_.waitForPopup(true).isEmpty(), "Alt+M opened no menu");
        keys({toSix ? "6" : "8"});
        QVERIFY2(program_.waitForPopup(false).isEmpty(), "the mode menu stayed open");
    }

    // Help > About, then OK by its access key; the window must come and go.
    void aboutAndOk()
    {
        keys({"alt+h"});
        QVERIFY2(!program_.waitForPopup(true).isEmpty(), "Alt+H opened no menu");
        keys({"v"});
        const qint64 pid = program_.process().processId();
        QString about;
        QElapsedTimer timer;
        timer.start();
        while ((about = windowsTitled(pid, kAboutTitle).value(0)).isEmpty() &&
               timer.elapsed() < kPatienceMs)
            QTest::qWait(100);
        QVERIFY2(!about.isEmpty(), "no About window");
        // Without a window manager nobody hands the new window the input focus: do it as one would.
        xdotool({"windowfocus", "--sync", about});
        keys({"alt+k"});
        timer.restart();
        while (!windowsTitled(pid, kAboutTitle).isEmpty() && timer.elapsed() < kPatienceMs)
            QTest::qWait(100);
        QVERIFY2(windowsTitled(pid, kAboutTitle).isEmpty(), "OK left the About window open");
        program_.focusMainWindow();
    }

private:
    RunningProgram& program_;
};

}  // namespace

class TestMemcheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sessionUnderMemcheckHasNoErrorAndLosesNoBlock();
};

void TestMemcheck::initTestCase()
{
    requireRealX({"xdotool", "valgrind"});
}

void TestMemcheck::sessionUnderMemcheckHasNoErrorAndLosesNoBlock()
{
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    const QString logFile = logs.filePath(u"memcheck.log"_s);
    const QStringList memcheck = {
        QStandardPaths::findExecutable(u"valgrind"_s),
        u"--tool=memcheck"_s,
        u"--leak-check=full"_s,
        u"--show-leak-kinds=definite"_s,
        u"--errors-for-leak-kinds=definite"_s,
        u"--error-exitcode=99"_s,
        u"--num-callers=40"_s,
        // The opener for Help runs in a child; its moments between fork and exec are not ours.
        u"--child-silent-after-fork=yes"_s,
        u"--suppressions="_s + QStringLiteral(TRV3_SOURCE_DIR "/tests/valgrind.supp"),
        u"--log-file="_s + logFile,
    };
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE), memcheck, kPatienceMs);
    if (QTest::currentTestFailed()) return;
    Session s(program);

#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

    Selection now;
    STEP(s.expect(now, u"start-up"_s));
    // Every axis by keyboard, then back to the first and last.
    s.click(kCaptions[2].center());
    for (int axis = 1; axis < 8; ++axis) {
        s.keys({"Down"});
        now.jiku = axis;
        STEP(s.expect(now, u"Down on the axis list"_s));
    }
    s.keys({"Home"});
    now.jiku = 0;
    STEP(s.expect(now, u"Home on the axis list"_s));
    // The bet style by keyboard, an axis by mouse.
    s.click(kCaptions[1].center());
    s.keys({"Down"});
    now.kaime = 1;
    STEP(s.expect(now, u"Down on the style list"_s));
    STEP(s.pickWithMouse(2, 5));
    now.jiku = 5;
    STEP(s.expect(now, u"a mouse pick of 6枠"_s));

    // Six brackets by the menu; picks there, one in the open list by keyboard.
    STEP(s.switchSystem(true));
    now = {1, 1, 0};
    STEP(s.expect(now, u"Alt+M, 6"_s));
    for (int axis = 1; axis < 6; ++axis) {
        s.keys({"Down"});
        now.jiku = axis;
        STEP(s.expect(now, u"Down on the axis list under six brackets"_s));
    }
    s.keys({"F4"});
    QVERIFY2(!program.waitForPopup(true).isEmpty(), "F4 opened no list");
    s.keys({"Up", "Up", "Return"});
    now.jiku = 3;
    STEP(s.expect(now, u"F4, Up, Up, Return on the axis list"_s));
    STEP(s.pickWithMouse(1, 0));
    now.kaime = 0;
    STEP(s.expect(now, u"a mouse pick of 本命"_s));

    // Back to eight by the menu, and once more by the list.
    STEP(s.switchSystem(false));
    now = {0, 0, 0};
    STEP(s.expect(now, u"Alt+M, 8"_s));
    s.click(kCaptions[2].center());
    s.keys({"End"});
    now.jiku = 7;
    STEP(s.expect(now, u"End on the axis list"_s));
    STEP(s.pickWithMouse(0, 0));
    now.jiku = 0;
    STEP(s.expect(now, u"a mouse pick of ８枠"_s));

    STEP(s.aboutAndOk());
    STEP(s.aboutAndOk());
    s.keys({"alt+h"});
    QVERIFY2(!program.waitForPopup(true).isEmpty(), "Alt+H opened no menu");
    s.keys({"h"});
    // No help file beside the build's executable: the built-in manual comes, and goes on Escape.
    {
        const qint64 pid = program.process().processId();
        QTRY_COMPARE_WITH_TIMEOUT(windowsTitled(pid, kManualTitle).size(), 1, kPatienceMs);
        xdotool({"windowfocus", "--sync", windowsTitled(pid, kManualTitle).value(0)});
        s.keys({"Escape"});
        QTRY_VERIFY_WITH_TIMEOUT(windowsTitled(pid, kManualTitle).isEmpty(), kPatienceMs);
        program.focusMainWindow();
    }
    s.keys({"alt+f"});
    QVERIFY2(!program.waitForPopup(true).isEmpty(), "Alt+F opened no menu");
    s.keys({"x"});
#undef STEP

    // The leak check runs after the program's own end.
    QVERIFY2(program.process().waitForFinished(kPatienceMs),
             "File > Quit left the program running");
    QFile file(logFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    const QRegularExpression errors(u"ERROR SUMMARY: ([0-9,]+) errors"_s);
    const QRegularExpression definitelyLost(u"definitely lost: ([0-9,]+) bytes"_s);
    for (const QString& line : log.split(u'\n'))
        if (line.contains(u"ERROR SUMMARY"_s) || line.contains(u" lost: "_s) ||
            line.contains(u"still reachable: "_s) || line.contains(u"suppressed: "_s))
            qInfo().noquote() << line;
    const QRegularExpressionMatch errorCount = errors.match(log);
    QVERIFY2(errorCount.hasMatch(),
             qPrintable(u"memcheck wrote no summary:\n"_s + log.right(3000)));
    const QString findings = memcheckFindings(log);
    QVERIFY2(errorCount.captured(1) == u"0",
             qPrintable(errorCount.captured(0) + u"\n"_s + findings));
    if (const QRegularExpressionMatch lost = definitelyLost.match(log); lost.hasMatch())
        QVERIFY2(lost.captured(1) == u"0", qPrintable(lost.captured(0) + u"\n"_s + findings));
    QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.process().exitCode(), 0);
}

QTEST_MAIN(TestMemcheck)
#include "tst_memcheck.moc"
