// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// End to end on a real X server: the lists' keys and the menu bar's keys through real X input
// (xdotool), read back from the screen. Each key that moves a list's selection shows its
// prediction at once, on the closed box and in the open list alike; Tab leaves an open list with
// its pick; the pointer over an open list picks nothing. Run through scripts/with-xvfb.

#include "X11Session.h"

using namespace x11;
using namespace Qt::StringLiterals;

namespace {

// The axis and the first three partner frames: the open axis list covers the fourth.
QList<int> firstFour(const QList<int>& prediction)
{
    return prediction.mid(0, 4);
}

// Waits for the prediction of axis `axis` under eight brackets and the favourite, as far as
// `part` shows it, and says what the screen showed.
QList<int> waitForAxis(const RunningProgram& program, int axis,
                       QList<int> (*part)(const QList<int>&))
{
    const QList<int> want = part(dialPrediction(0, 0, axis - 1));
    return part(shownPrediction(
        waitForClient(program, [&](const QImage& c) { return part(shownPrediction(c)) == want; })));
}

QList<int> whole(const QList<int>& prediction)
{
    return prediction;
}

// A click in the client area from a pointer parked elsewhere: a move with --sync to where the
// pointer already is (an earlier test's click) would wait for a motion that never comes.
void clickFresh(RunningProgram& program, QPoint at)
{
    xdotool({"mousemove", "0", "0"});
    program.clickClient(at);
}

}  // namespace

class TestKeysEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keysOnTheClosedListPickAndShowAtOnce();
    void keysInTheOpenListPickAtOnceAndTabMovesOn();
    void pointerOverTheOpenListPicksNothing();
    void altAloneAndF10EnterTheMenuBar();
};

void TestKeysEndToEnd::initTestCase()
{
    requireRealX();
}

void TestKeysEndToEnd::keysOnTheClosedListPickAndShowAtOnce()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    clickFresh(program, {196 + 20, 72 + 7});  // the axis caption: the focus to the axis list

    const struct {
        const char* key;
        int axis;
    } steps[] = {{"Right", 2}, {"Next", 8}, {"Left", 7}, {"Prior", 1}, {"Right", 2}};
    for (const auto& step : steps) {
        program.keys({QString::fromLatin1(step.key)});
        QCOMPARE(waitForAxis(program, step.axis, whole), dialPrediction(0, 0, step.axis - 1));
        QVERIFY2(program.popup().isEmpty(), qPrintable(u"%1 opened a list"_s.arg(step.key)));
    }
    program.keys({"space"});
    QTest::qWait(300);
    QVERIFY2(program.popup().isEmpty(), "Space opened the list");
    QCOMPARE(shownPrediction(program.client()), dialPrediction(0, 0, 1));
}

void TestKeysEndToEnd::keysInTheOpenListPickAtOnceAndTabMovesOn()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    clickFresh(program, {196 + 20, 72 + 7});
    program.keys({"F4"});
    QVERIFY2(!program.waitForPopup(true).isEmpty(), "F4 opened no list");

    // Each key shows its pick while the list is still open.
    const struct {
        const char* key;
        int axis;
    } steps[] = {{"Down", 2}, {"Down", 3}, {"Next", 8}, {"Up", 7}, {"Left", 6}};
    for (const auto& step : steps) {
        program.keys({QString::fromLatin1(step.key)});
        QCOMPARE(waitForAxis(program, step.axis, firstFour),
                 firstFour(dialPrediction(0, 0, step.axis - 1)));
        QVERIFY2(!program.popup().isEmpty(), qPrintable(u"the list closed on %1"_s.arg(step.key)));
    }

    // Tab closes the list, keeps "６枠" and takes the focus on round to the bracket-system list,
    // where Down switches to six brackets: the axis goes back to bracket 1, the fourth frame goes.
    program.keys({"Tab"});
    QVERIFY2(program.waitForPopup(false).isEmpty(), "Tab left the list open");
    QCOMPARE(shownPrediction(program.client()), dialPrediction(0, 0, 5));
    program.keys({"Down"});
    const QImage six = waitForClient(
        program, [](const QImage& c) { return shownPrediction(c) == dialPrediction(1, 0, 0); });
    QCOMPARE(shownPrediction(six), dialPrediction(1, 0, 0));

    // Shift+Tab from the open bet-style list goes back to the bracket-system list.
    program.keys({"Tab", "alt+Down"});
    QVERIFY2(!program.waitForPopup(true).isEmpty(), "Alt+Down opened no list");
    program.keys({"shift+Tab"});
    QVERIFY2(program.waitForPopup(false).isEmpty(), "Shift+Tab left the list open");
    program.keys({"Up"});  // back to eight brackets: only the bracket-system list does that
    QCOMPARE(waitForAxis(program, 1, whole), dialPrediction(0, 0, 0));
}

void TestKeysEndToEnd::pointerOverTheOpenListPicksNothing()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    clickFresh(program, {280 + 20, 69 + 10});
    const QString list = program.waitForPopup(true);
    QVERIFY2(!list.isEmpty(), "a click on the axis box opened no list");
    const QRect rows = windowGeometry(list);

    // Over rows 6, 4 and 7 in turn: the highlight follows, the prediction stays.
    for (int row : {5, 3, 6}) {
        xdotool({"mousemove", "--sync", QString::number(rows.x() + 20),
                 QString::number(rows.y() + 2 + 15 * row + 7)});
        RunningProgram::settle();
    }
    QCOMPARE(firstFour(shownPrediction(program.client())), firstFour(dialPrediction(0, 0, 0)));

    xdotool({"click", "1"});  // on row 7: that picks it
    QVERIFY2(program.waitForPopup(false).isEmpty(), "the click left the list open");
    QCOMPARE(waitForAxis(program, 7, whole), dialPrediction(0, 0, 6));
}

// A tap of Alt, or F10, highlights the first menu title; Down then opens that menu.
void TestKeysEndToEnd::altAloneAndF10EnterTheMenuBar()
{
    RunningProgram program(QStringLiteral(TRV3_EXECUTABLE));
    if (QTest::currentTestFailed()) return;
    for (const char* key : {"alt", "F10"}) {
        program.keys({QString::fromLatin1(key)});
        QVERIFY2(program.popup().isEmpty(), qPrintable(u"%1 opened a menu"_s.arg(key)));
        program.keys({"Down"});
        const QString menu = program.waitForPopup(true);
        QVERIFY2(!menu.isEmpty(), qPrintable(u"%1, Down opened no menu"_s.arg(key)));
        // The first menu, under the first title at the window's left edge.
        QVERIFY2(
            windowGeometry(menu).x() - program.geometry().x() < 20,
            qPrintable(u"%1, Down opened a menu at x %2"_s.arg(key).arg(windowGeometry(menu).x())));
        program.keys({"Escape", "Escape"});
        QVERIFY(program.waitForPopup(false).isEmpty());
        // The list had none of it: the prediction is the first one still.
        QCOMPARE(shownPrediction(program.client()), dialPrediction(0, 0, 0));
    }
}

QTEST_MAIN(TestKeysEndToEnd)
#include "tst_e2e_keys.moc"
