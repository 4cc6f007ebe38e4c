// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The three choices and the prediction they draw, worked the way a person works them: picks in
// the lists with the mouse or the arrow keys, the bracket-system menu item by its access keys,
// clicks on the captions. After every step the stored choice, the controls that follow it and
// the number pictures on screen are checked against an independent account of what should be
// (SelectionSession.h).

#include "BoxRecorder.h"
#include "SelectionSession.h"
#include "TestMain.h"

#include <QCursor>
#include <QWindow>

#include <functional>
#include <random>

using namespace Qt::StringLiterals;

using CodeChange = void (*)(TMainForm&);

// Registers the function-pointer type with Qt's meta-type system, so that
// QTest::addColumn<CodeChange> and QFETCH can carry a code change through a data row.
Q_DECLARE_METATYPE(CodeChange)

class TestSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySelectionShowsTheDialsPartners_data();
    void everySelectionShowsTheDialsPartners();
    void pickingThirdAxisShowsBracketThreeOverTwoOneFiveEight();
    void switchingBracketSystemReturnsAxisToBracketOne_data();
    void switchingBracketSystemReturnsAxisToBracketOne();
    void longshotUnderSixLeavesHiddenFourthFramePenAlone_data();
    void longshotUnderSixLeavesHiddenFourthFramePenAlone();
    void pickingTheSystemInForceRepeatsItsLayout_data();
    void pickingTheSystemInForceRepeatsItsLayout();
    void betStyleChangeKeepsAxisAndOnlyRecolours_data();
    void betStyleChangeKeepsAxisAndOnlyRecolours();
    void axisPickChangesOnlyThePrediction_data();
    void axisPickChangesOnlyThePrediction();
    void labelClickFocusesItsListAndChangesNothing_data();
    void labelClickFocusesItsListAndChangesNothing();
    void choicesSetFromCodeRunNoHandler_data();
    void choicesSetFromCodeRunNoHandler();
    void failedDialShowsOneErrorBoxAndKeepsThePrediction_data();
    void failedDialShowsOneErrorBoxAndKeepsThePrediction();
    void noCurrentAxisLeavesAxisFrameEmptyAndPlacesPartners_data();
    void noCurrentAxisLeavesAxisFrameEmptyAndPlacesPartners();
    void randomUserActionsKeepEverythingInStep();
    void picksUnderTheRestingPointerSendNoEnterOrLeave_data();
    void picksUnderTheRestingPointerSendNoEnterOrLeave();
};

// One row per reachable selection: two styles times eight axes under eight brackets and six under
// six, 2 × (8 + 6) = 28 rows. Under six brackets only the first six names of kEightAxes are used
// for the row titles.
void TestSelection::everySelectionShowsTheDialsPartners_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("axis");
    const QString systems[] = {u"８枠"_s, u"６枠"_s};
    const QString styles[] = {u"本命"_s, u"穴目"_s};
    for (int system = 0; system < 2; ++system)
        for (int style = 0; style < 2; ++style)
            for (int axis = 0; axis < (system == 0 ? 8 : 6); ++axis)
                QTest::addRow("%s %s %s", qPrintable(systems[system]), qPrintable(styles[style]),
                              qPrintable(kEightAxes[axis]))
                    << system << style << axis;
}

// The system and the axis picked with the mouse, the style with the arrow keys.
void TestSelection::everySelectionShowsTheDialsPartners()
{
    QFETCH(int, system);
    QFETCH(int, style);
    QFETCH(int, axis);
    Session s;
    STEP(s.open());
    STEP(s.pickWithMouse(s.form.cb_Waku, system));
    STEP(s.pickWithKeys(s.form.cb_Kaime, style));
    STEP(s.pickWithMouse(s.form.cb_Jiku, axis));
    // The stored axis index must equal the row picked by mouse, whichever system and style were
    // set before it.
    QCOMPARE(s.form.JikuIndex, axis);
}

// Written out by hand, not taken from the dial, so that a slip shared by both shows here.
void TestSelection::pickingThirdAxisShowsBracketThreeOverTwoOneFiveEight()
{
    Session s;
    STEP(s.open());
    STEP(s.pickWithMouse(s.form.cb_Jiku, 2));
    QCOMPARE(s.form.JikuIndex, 2);
    // Indexes are bracket number minus one. Bracket 3 goes to the axis place, and its partners 2,
    // 1, 5, 8 sit on the lower row, stepping right by 96 pixels from x 20.
    Places want;
    want[2] = QPoint(116, 18);
    want[1] = QPoint(20, 150);
    want[0] = QPoint(116, 150);
    want[4] = QPoint(212, 150);
    want[7] = QPoint(308, 150);
    const QStringList problems = pictureDifferences(s.form, want);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

void TestSelection::switchingBracketSystemReturnsAxisToBracketOne_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("sixBarWidth");
    // The bar's width under six brackets depends on the path taken there: the menu gives
    // kLineHSixByMenu, the list gives kLineHSixByList.
    QTest::newRow("menu, favourite") << true << 0 << kLineHSixByMenu;
    QTest::newRow("menu, longshot") << true << 1 << kLineHSixByMenu;
    QTest::newRow("list, favourite") << false << 0 << kLineHSixByList;
    QTest::newRow("list, longshot") << false << 1 << kLineHSixByList;
}

// From axis "５枠" to six brackets and, from axis "４枠" there, back to eight, by the same path.
void TestSelection::switchingBracketSystemReturnsAxisToBracketOne()
{
    QFETCH(bool, byMenu);
    QFETCH(int, style);
    QFETCH(int, sixBarWidth);
    Session s;
    // The menu item takes no system argument: each use flips to the other system. So on the menu
    // path `system` is ignored, and only the list path uses it as a row.
    const auto switchTo = [&](int system) {
        if (byMenu)
            s.menuItem();
        else
            s.pickWithMouse(s.form.cb_Waku, system);
    };
    STEP(s.open());
    STEP(s.pickWithMouse(s.form.cb_Kaime, style));
    STEP(s.pickWithMouse(s.form.cb_Jiku, 4));

    STEP(switchTo(1));
    // Leaving eight brackets resets the axis to index 0 even though index 4 was picked, while the
    // bet style is kept.
    QCOMPARE(s.form.JikuIndex, 0);
    QCOMPARE(s.form.cb_Jiku->currentText(), u"１枠"_s);
    QCOMPARE(s.form.Line_H->width(), sixBarWidth);
    // Under six brackets the menu item offers eight, so its text names the other system, not the
    // one in force.
    QCOMPARE(s.form.mWaku->text(), u"８枠制(&8)"_s);
    QCOMPARE(s.form.KaimeMode, style);

    // Axis index 3 ("４枠") is picked first, so the reset on the way back to eight is seen to come
    // from the switch.
    STEP(s.pickWithKeys(s.form.cb_Jiku, 3));
    STEP(switchTo(0));
    QCOMPARE(s.form.JikuIndex, 0);
    QCOMPARE(s.form.Line_H->width(), kLineHEight);
    QCOMPARE(s.form.mWaku->text(), u"６枠制(&6)"_s);
    // Back under eight brackets, the third partner frame returns to black and the fourth frame
    // carries the style's pen: blue for favourite, red for longshot.
    QCOMPARE(s.form.shp_w3->penColor(), clBlack);
    QCOMPARE(s.form.shp_w4->penColor(), style == 0 ? clBlue : clRed);
}

void TestSelection::longshotUnderSixLeavesHiddenFourthFramePenAlone_data()
{
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("six by menu") << true;
    QTest::newRow("six by list") << false;
}

void TestSelection::longshotUnderSixLeavesHiddenFourthFramePenAlone()
{
    QFETCH(bool, byMenu);
    Session s;
    STEP(s.open());
    if (byMenu)
        STEP(s.menuItem());
    else
        STEP(s.pickWithMouse(s.form.cb_Waku, 1));
    // The longshot is picked while six brackets are in force, so only the frames shown under six
    // are recoloured.
    STEP(s.pickWithMouse(s.form.cb_Kaime, 1));
    QCOMPARE(s.form.shp_Sel->penColor(), clBlue);
    QCOMPARE(s.form.shp_w3->penColor(), clRed);
    QCOMPARE(s.form.shp_w4->penColor(), clBlue);  // the pen it had under eight brackets

    // The menu item flips back to eight brackets: the fourth frame is shown again and now takes
    // the longshot pen, and the third goes back to black.
    STEP(s.menuItem());
    QVERIFY(s.form.shp_w4->isVisible());
    QCOMPARE(s.form.shp_w4->penColor(), clRed);
    QCOMPARE(s.form.shp_w3->penColor(), clBlack);
    QCOMPARE(s.form.shp_Sel->penColor(), clBlue);
}

void TestSelection::pickingTheSystemInForceRepeatsItsLayout_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<bool>("sixByMenu");
    QTest::newRow("eight again") << 0 << false;
    QTest::newRow("six again, six set by the menu") << 1 << true;
    QTest::newRow("six again, six set by the list") << 1 << false;
}

// The same entry picked again: the axis goes back to "１枠" and the prediction is drawn anew;
// under six brackets the bar takes the list's width whatever laid it out before.
void TestSelection::pickingTheSystemInForceRepeatsItsLayout()
{
    QFETCH(int, system);
    QFETCH(bool, sixByMenu);
    Session s;
    STEP(s.open());
    // Six brackets are reached by exactly one of the two paths, so the later pick of the same
    // entry starts from a known bar layout.
    if (system == 1 && sixByMenu) STEP(s.menuItem());
    if (system == 1 && !sixByMenu) STEP(s.pickWithMouse(s.form.cb_Waku, 1));
    STEP(s.pickWithMouse(s.form.cb_Kaime, 1));
    STEP(s.pickWithMouse(s.form.cb_Jiku, 4));
    // The list entry for the system already in force is picked again with the mouse; this must
    // still rerun the layout and reset the axis.
    STEP(s.pickWithMouse(s.form.cb_Waku, system));
    QCOMPARE(s.form.JikuIndex, 0);
    QCOMPARE(s.form.cb_Jiku->count(), system == 0 ? 8 : 6);
    QCOMPARE(s.form.Line_H->width(), system == 0 ? kLineHEight : kLineHSixByList);
    QVERIFY(s.form.img_N1->isVisible());
    QCOMPARE(s.form.img_N1->pos(), kAxisPlace);
}

void TestSelection::betStyleChangeKeepsAxisAndOnlyRecolours_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("axis");
    QTest::newRow("eight, axis ７枠") << 0 << 6;
    QTest::newRow("six, axis ６枠") << 1 << 5;
}

void TestSelection::betStyleChangeKeepsAxisAndOnlyRecolours()
{
    QFETCH(int, system);
    QFETCH(int, axis);
    Session s;
    STEP(s.open());
    if (system == 1) STEP(s.menuItem());
    STEP(s.pickWithKeys(s.form.cb_Jiku, axis));
    // Only the pens of the axis frame and of the last partner frame may change.
    const QStringList recoloured = {u"shp_Sel"_s, system == 0 ? u"shp_w4"_s : u"shp_w3"_s};
    // Each gesture is checked against a snapshot taken just before it, with the same list of
    // recoloured frames, so only those pens may differ.
    const auto unchangedBy = [&](const std::function<void()>& gesture) {
        const QString before = layoutSnapshot(s.form, recoloured);
        gesture();
        // After a failed gesture the state is unknown, so the comparisons below would only add
        // noise.
        if (QTest::currentTestFailed()) return;
        QCOMPARE(s.form.JikuIndex, axis);
        QCOMPARE(s.form.cb_Jiku->currentIndex(), axis);
        QCOMPARE(s.form.WakuMode, system);
        QCOMPARE(layoutSnapshot(s.form, recoloured), before);
    };
    // The style is changed both ways and by both input paths: to longshot by mouse, then back to
    // favourite by keys.
    STEP(unchangedBy([&] { s.pickWithMouse(s.form.cb_Kaime, 1); }));
    STEP(unchangedBy([&] { s.pickWithKeys(s.form.cb_Kaime, 0); }));
}

void TestSelection::axisPickChangesOnlyThePrediction_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("style");
    QTest::newRow("eight, favourite") << 0 << 0;
    QTest::newRow("six, longshot") << 1 << 1;
}

void TestSelection::axisPickChangesOnlyThePrediction()
{
    QFETCH(int, system);
    QFETCH(int, style);
    Session s;
    STEP(s.open());
    if (system == 1) STEP(s.menuItem());
    STEP(s.pickWithMouse(s.form.cb_Kaime, style));
    // The snapshot is taken with nothing excluded, so an axis pick may move the number pictures
    // but nothing else.
    const QString before = layoutSnapshot(s.form);
    const Places firstPrediction = shownPlaces(s.form);
    STEP(s.pickWithMouse(s.form.cb_Jiku, 3));
    QCOMPARE(layoutSnapshot(s.form), before);
    // The fourth axis must place the pictures differently from the start-up prediction, which
    // proves the pick really redrew them.
    QVERIFY(shownPlaces(s.form) != firstPrediction);
    STEP(s.pickWithKeys(s.form.cb_Jiku, 1));
    QCOMPARE(layoutSnapshot(s.form), before);
}

void TestSelection::labelClickFocusesItsListAndChangesNothing_data()
{
    QTest::addColumn<int>("label");
    QTest::newRow("Label1 to cb_Waku") << 0;
    QTest::newRow("Label2 to cb_Kaime") << 1;
    QTest::newRow("Label3 to cb_Jiku") << 2;
}

// Tried from a selection away from the start and with the focus elsewhere first.
void TestSelection::labelClickFocusesItsListAndChangesNothing()
{
    QFETCH(int, label);
    Session s;
    STEP(s.open());
    STEP(s.menuItem());
    STEP(s.pickWithMouse(s.form.cb_Kaime, 1));
    STEP(s.pickWithMouse(s.form.cb_Jiku, 2));
    ClickLabel* const labels[] = {s.form.Label1, s.form.Label2, s.form.Label3};
    const auto combos = s.combos();
    // The next caption in turn is clicked first, so focus sits on another list. For label 2,
    // Label1 and cb_Waku get focus before Label3 is tried.
    STEP(s.clickLabel(labels[(label + 1) % 3], combos[std::size_t((label + 1) % 3)]));
    const QString before = layoutSnapshot(s.form);
    STEP(s.clickLabel(labels[label], combos[std::size_t(label)]));
    QCOMPARE(layoutSnapshot(s.form), before);
}

void TestSelection::choicesSetFromCodeRunNoHandler_data()
{
    QTest::addColumn<CodeChange>("change");
    QTest::newRow("cb_Waku setCurrentIndex(1)")
        << CodeChange([](TMainForm& f) { f.cb_Waku->setCurrentIndex(1); });
    QTest::newRow("cb_Kaime setCurrentIndex(1)")
        << CodeChange([](TMainForm& f) { f.cb_Kaime->setCurrentIndex(1); });
    QTest::newRow("cb_Jiku setCurrentIndex(5)")
        << CodeChange([](TMainForm& f) { f.cb_Jiku->setCurrentIndex(5); });
    QTest::newRow("cb_Jiku clear") << CodeChange([](TMainForm& f) { f.cb_Jiku->clear(); });
    QTest::newRow("cb_Jiku clear and addItem") << CodeChange([](TMainForm& f) {
        f.cb_Jiku->clear();
        f.cb_Jiku->addItem(u"３枠"_s);
    });
    QTest::newRow("cb_Waku clear") << CodeChange([](TMainForm& f) { f.cb_Waku->clear(); });
}

void TestSelection::choicesSetFromCodeRunNoHandler()
{
    QFETCH(CodeChange, change);
    Session s;
    STEP(s.open());
    // Axis index 1 is picked beforehand, so JikuIndex 1 stands apart from the start-up value and a
    // reset would show.
    STEP(s.pickWithMouse(s.form.cb_Jiku, 1));
    const Places before = shownPlaces(s.form);
    // Counting starts here, so any show or hide of a number picture caused by the code change is
    // caught.
    VisibilityCounter counter(s.form);
    QSignalSpy wakuPicks(s.form.cb_Waku, &QComboBox::activated);
    QSignalSpy kaimePicks(s.form.cb_Kaime, &QComboBox::activated);
    QSignalSpy jikuPicks(s.form.cb_Jiku, &QComboBox::activated);

    change(s.form);
    // Lets any queued handler run before the checks, so a deferred reaction cannot slip past them.
    QCoreApplication::processEvents();

    // Even after the system list is cleared, the stored choices and the eight-bracket layout stay
    // as the last user pick left them.
    QCOMPARE(s.form.WakuMode, 0);
    QCOMPARE(s.form.KaimeMode, 0);
    QCOMPARE(s.form.JikuIndex, 1);
    QCOMPARE(s.form.mWaku->text(), u"６枠制(&6)"_s);
    QVERIFY(s.form.shp_w4->isVisible());
    QCOMPARE(s.form.Line_H->width(), kLineHEight);
    QVERIFY2(shownPlaces(s.form) == before,
             qPrintable(QStringLiteral("pictures moved from [%1] to [%2]")
                            .arg(describe(before), describe(shownPlaces(s.form)))));
    for (std::size_t i = 0; i < 8; ++i)
        QVERIFY2(counter.shows(i) == 0 && counter.hides(i) == 0,
                 qPrintable(QStringLiteral("picture of bracket %1 was redrawn").arg(i + 1)));
    // QComboBox::activated is emitted only for a user's choice, so a count of zero confirms that
    // no code change was taken as a pick.
    QCOMPARE(wakuPicks.count() + kaimePicks.count() + jikuPicks.count(), 0);
}

void TestSelection::failedDialShowsOneErrorBoxAndKeepsThePrediction_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("axis");
    // Each row holds one value outside its range: style outside 0..1, system outside 0..1, or an
    // axis outside 0..7 under eight and 0..5 under six.
    QTest::newRow("bet style -1") << 0 << -1 << 0;
    QTest::newRow("bet style 2") << 0 << 2 << 0;
    QTest::newRow("bracket system 2") << 2 << 0 << 0;
    QTest::newRow("axis 8 under eight") << 0 << 0 << 8;
    QTest::newRow("axis 6 under six") << 1 << 0 << 6;
    QTest::newRow("axis -1") << 0 << 0 << -1;
}

// The user cannot produce these values, so the call is made directly. A six-bracket prediction
// stands before it, so that the record's fourth slot holds a leftover worth keeping.
void TestSelection::failedDialShowsOneErrorBoxAndKeepsThePrediction()
{
    QFETCH(int, system);
    QFETCH(int, style);
    QFETCH(int, axis);
    Session s;
    STEP(s.open());
    // Axis index 6 under eight brackets fills all four partner slots. The switch to six and the
    // later pick write only three, so the fourth keeps that earlier value.
    STEP(s.pickWithMouse(s.form.cb_Jiku, 6));
    STEP(s.menuItem());
    STEP(s.pickWithMouse(s.form.cb_Jiku, 3));
    const Places before = shownPlaces(s.form);
    // A copy taken before the call, because the record is read again afterwards through the same
    // pointer.
    const DialResult record = *s.form.dialResult();
    VisibilityCounter counter(s.form);
    // Message boxes shown while the recorder lives are collected in recorder.boxes instead of
    // blocking the test.
    BoxRecorder recorder;

    s.form.ShowPrediction(system, style, axis);

    QCOMPARE(recorder.boxes.size(), 1);
    QCOMPARE(recorder.boxes[0].text, u"エラーが発生しました。"_s);
    QCOMPARE(recorder.boxes[0].caption, u"エラー"_s);
    QCOMPARE(recorder.boxes[0].icon, QMessageBox::NoIcon);
    QVERIFY2(shownPlaces(s.form) == before,
             qPrintable(QStringLiteral("pictures went from [%1] to [%2]")
                            .arg(describe(before), describe(shownPlaces(s.form)))));
    for (std::size_t i = 0; i < 8; ++i)
        QVERIFY2(
            counter.shows(i) == 0 && counter.hides(i) == 0,
            qPrintable(QStringLiteral("picture of bracket %1 was hidden or shown").arg(i + 1)));
    // Formats the four slots as "a,b,c,d", so a mismatch prints both records side by side.
    const auto slots = [](const DialResult& r) {
        return QStringLiteral("%1,%2,%3,%4")
            .arg(r.slots[0])
            .arg(r.slots[1])
            .arg(r.slots[2])
            .arg(r.slots[3]);
    };
    QCOMPARE(slots(*s.form.dialResult()), slots(record));
    const QStringList problems = differences(s.form, s.model);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
}

void TestSelection::noCurrentAxisLeavesAxisFrameEmptyAndPlacesPartners_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("style");
    QTest::newRow("eight, favourite") << 0 << 0;
    QTest::newRow("six, longshot") << 1 << 1;
}

void TestSelection::noCurrentAxisLeavesAxisFrameEmptyAndPlacesPartners()
{
    QFETCH(int, system);
    QFETCH(int, style);
    Session s;
    STEP(s.open());
    if (system == 1) STEP(s.menuItem());
    STEP(s.pickWithMouse(s.form.cb_Kaime, style));
    BoxRecorder recorder;

    // Leaves the axis list with no current entry before the prediction is drawn, while the axis
    // argument stays a valid 0.
    s.form.cb_Jiku->setCurrentIndex(-1);
    s.form.ShowPrediction(system, style, 0);

    // No current axis is not an error: no box appears, and expectedPlaces is asked for axis -1.
    QCOMPARE(recorder.boxes.size(), 0);
    const QStringList problems = pictureDifferences(s.form, expectedPlaces(system, style, 0, -1));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
    // At the centre of the axis place the control found is the axis frame itself, not a picture,
    // so that frame is empty.
    QCOMPARE(s.form.clientArea()->controlAt(kAxisPlace + QPoint(32, 32)), s.form.shp_Sel);
}

// A long run of mixed gestures from a fixed seed; the keyboard carries most of it because
// opening a list with the mouse is slow.
void TestSelection::randomUserActionsKeepEverythingInStep()
{
    Session s;
    STEP(s.open());
    // The first caption click puts the focus on cb_Waku, so the arrow keys that follow always act
    // on a list.
    STEP(s.clickLabel(s.form.Label1, s.form.cb_Waku));
    // A fixed seed makes the run repeatable: a failure comes back at the same action on every run.
    std::mt19937 random(20261212);
    const auto below = [&](int n) { return int(random() % std::uint32_t(n)); };
    ClickLabel* const labels[] = {s.form.Label1, s.form.Label2, s.form.Label3};
    constexpr int kActions = 3000;
    for (int i = 0; i < kActions; ++i) {
        // Out of 100: 55 arrow presses, 20 caption clicks, 12 menu uses, and 13 mouse picks.
        const int kind = below(100);
        if (kind < 55) {
            STEP(s.pressArrow(below(2) == 0 ? Qt::Key_Down : Qt::Key_Up));
        } else if (kind < 75) {
            const int which = below(3);
            STEP(s.clickLabel(labels[which], s.combos()[std::size_t(which)]));
        } else if (kind < 87) {
            STEP(s.menuItem());
        } else {
            QComboBox* combo = s.combos()[std::size_t(below(3))];
            // The row is drawn from the list's current count, which for cb_Jiku is 8 or 6
            // depending on the system in force.
            STEP(s.pickWithMouse(combo, below(combo->count())));
        }
    }
    // Every action in the loop must have been counted as a step, on top of the one step taken
    // before the loop.
    QCOMPARE(s.step(), kActions + 1);
}

// Counts the enter and leave events that the client area and its widgets receive.
class CrossingCounter : public QObject {
public:
    // Only the widgets that exist when it is built are watched; any widget created later goes
    // unseen.
    explicit CrossingCounter(const TMainForm& form)
    {
        form.clientArea()->installEventFilter(this);
        for (QWidget* widget : form.clientArea()->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    // One entry per crossing, in arrival order, as "objectName enter" or "objectName leave".
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            seen << watched->objectName() +
                        (event->type() == QEvent::Enter ? u" enter"_s : u" leave"_s);
        // Returning false lets every event go on to its widget, so the filter only counts.
        return false;
    }
};

void TestSelection::picksUnderTheRestingPointerSendNoEnterOrLeave_data()
{
    QTest::addColumn<QPoint>("place");
    QTest::newRow("axis frame") << kAxisPlace;
    QTest::newRow("partner frame 1") << kPartnerPlace[0];
    QTest::newRow("partner frame 4") << kPartnerPlace[3];
}

// The pointer rests on a picture while the keyboard picks: the pictures hidden and shown under it
// tell no widget that the pointer has come or gone. Telling would have the program ask the window
// system where the pointer is for every picture shown, a wait for an X server's answer on each
// pick.
void TestSelection::picksUnderTheRestingPointerSendNoEnterOrLeave()
{
    QFETCH(QPoint, place);
    Session s;
    STEP(s.open());
    STEP(s.focus(s.form.cb_Jiku));
    QWindow* window = s.form.windowHandle();
    // The centre of the 64-pixel picture at `place`, turned from client-area coordinates into form
    // coordinates.
    const QPoint rest = s.form.clientArea()->mapTo(&s.form, place + QPoint(32, 32));
    // Moves the real pointer, and then tells the window of the move, so that the window system's
    // view and Qt's view of the pointer agree.
    QCursor::setPos(window->mapToGlobal(rest));
    QTest::mouseMove(window, rest);
    QTRY_VERIFY2(s.form.clientArea()->underMouse(), "the pointer is not on the client area");
    // Unless a picture lies under the pointer, the keyboard picks below would not hide or show
    // anything beneath it.
    QVERIFY2(qobject_cast<Picture*>(s.form.clientArea()->controlAt(place + QPoint(32, 32))),
             "the pointer is not on a picture");

    // Installed after the pointer has come to rest, so the enter caused by moving it there is not
    // counted.
    CrossingCounter counter(s.form);
    // Three moves down and one up: each pick hides and shows pictures under the resting pointer.
    for (int i = 0; i < 3; ++i)
        STEP(s.pressArrow(Qt::Key_Down));
    STEP(s.pressArrow(Qt::Key_Up));
    QCoreApplication::processEvents();
    QVERIFY2(counter.seen.isEmpty(), qPrintable(counter.seen.join(u", "_s)));
    // The client area must still count the pointer as inside after the picks.
    QVERIFY(s.form.clientArea()->underMouse());
}

TRV3_GUI_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
