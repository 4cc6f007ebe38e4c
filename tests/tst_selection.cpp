// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The three choices and the prediction they draw, worked the way a person works them: picks in
// the lists with the mouse or the arrow keys, the bracket-system menu item by its access keys,
// clicks on the captions. After every step the stored choice, the controls that follow it and
// the number pictures on screen are checked against an independent account of what should be.

#include "BoxRecorder.h"
#include "TestMain.h"
#include "engine/Engine.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/ClientArea.h"
#include "widgets/MessageBox.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QSignalSpy>
#include <QWindow>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int kLineHEight = 293;
constexpr int kLineHSixByMenu = 196;
constexpr int kLineHSixByList = 195;
const QPoint kAxisPlace(116, 18);  // left, top
const QPoint kPartnerPlace[] = {{20, 150}, {116, 150}, {212, 150}, {308, 150}};
constexpr QSize kPictureSize(64, 64);

const QStringList kEightAxes = {u"１枠"_s, u"２枠"_s, u"３枠"_s, u"４枠"_s,
                                u"５枠"_s, u"６枠"_s, u"７枠"_s, u"８枠"_s};
const QStringList kSixAxes = kEightAxes.mid(0, 6);

QString penName(std::uint32_t pen)
{
    return QStringLiteral("0x%1").arg(pen, 6, 16, QLatin1Char('0'));
}

// What the window should hold, kept apart from the window itself.
struct Model {
    int waku = 0;
    int kaime = 0;
    int jiku = 0;
    int sixBarWidth = kLineHSixByMenu;  // whichever path last laid out six brackets
    std::uint32_t w4Pen = clBlue;       // shp_w4 keeps its pen while six brackets hide it

    std::uint32_t axisPen() const { return kaime == 0 ? clRed : clBlue; }
    std::uint32_t lastPartnerPen() const { return kaime == 0 ? clBlue : clRed; }
    int brackets() const { return waku == 0 ? 8 : 6; }

    void switchSystem(int system, int sixWidth)
    {
        waku = system;
        jiku = 0;
        if (waku == 1)
            sixBarWidth = sixWidth;
        else
            w4Pen = lastPartnerPen();
    }
    void pickStyle(int style)
    {
        kaime = style;
        if (waku == 0) w4Pen = lastPartnerPen();
    }
    void picked(const TMainForm& form, const QComboBox* combo, int row)
    {
        if (combo == form.cb_Waku)
            switchSystem(row, kLineHSixByList);
        else if (combo == form.cb_Kaime)
            pickStyle(row);
        else
            jiku = row;
    }
};

using Places = std::array<std::optional<QPoint>, 8>;  // top-left of each bracket's picture

// Where the pictures belong: the dial's answer laid into the frames, the axis picture taken
// from axisRow (-1: none).
Places expectedPlaces(int waku, int kaime, int jiku, int axisRow)
{
    Places places;
    DialResult result{{0, 0, 0, 0}};
    if (DialSelect(result, waku, kaime, jiku) != 0) return places;
    if (axisRow >= 0) places[std::size_t(axisRow)] = kAxisPlace;
    for (int slot = 0; slot < (waku == 0 ? 4 : 3); ++slot)
        places[std::size_t(result.slots[std::size_t(slot)] - 1)] = kPartnerPlace[slot];
    return places;
}

Places shownPlaces(const TMainForm& form)
{
    Places places;
    for (std::size_t i = 0; i < 8; ++i)
        if (form.NumberImages[i]->isVisible()) places[i] = form.NumberImages[i]->pos();
    return places;
}

QString describe(const Places& places)
{
    QStringList parts;
    for (std::size_t i = 0; i < places.size(); ++i)
        if (places[i])
            parts
                << QStringLiteral("%1@(%2,%3)").arg(i + 1).arg(places[i]->x()).arg(places[i]->y());
    return parts.join(u' ');
}

// Differences between what a person sees and the pictures that belong there: visibility,
// position, size, and which control is painted on top at the middle of each picture frame.
QStringList pictureDifferences(const TMainForm& form, const Places& want)
{
    QStringList problems;
    const Places shown = shownPlaces(form);
    if (shown != want)
        problems << QStringLiteral("pictures shown [%1], expected [%2]")
                        .arg(describe(shown), describe(want));
    for (const Picture* picture : form.NumberImages)
        if (picture->size() != kPictureSize)
            problems << QStringLiteral("%1 is %2x%3")
                            .arg(picture->objectName())
                            .arg(picture->width())
                            .arg(picture->height());

    std::vector<QPoint> places{kAxisPlace};
    places.insert(places.end(), std::begin(kPartnerPlace), std::end(kPartnerPlace));
    for (const QPoint& place : places) {
        const QPoint middle = place + QPoint(32, 32);
        const Picture* expected = nullptr;
        for (std::size_t i = 0; i < 8; ++i)
            if (want[i] == place) expected = form.NumberImages[i];
        const GraphicControl* top = form.clientArea()->controlAt(middle);
        const auto* onTop = qobject_cast<const Picture*>(top);
        if (onTop != expected)
            problems << QStringLiteral("at (%1,%2) the topmost control is %3, expected %4")
                            .arg(middle.x())
                            .arg(middle.y())
                            .arg(top ? top->objectName() : QStringLiteral("nothing"),
                                 expected ? expected->objectName() : QStringLiteral("no picture"));
    }
    return problems;
}

// Everything that must hold after every step: the stored choice, the lists agreeing with it, the
// menu caption, the frames, bars and pens, and the pictures on screen.
QStringList differences(const TMainForm& form, const Model& m)
{
    QStringList problems;
    const auto expect = [&](const QString& what, auto have, auto want) {
        if (have != want)
            problems << QStringLiteral("%1 is %2, expected %3").arg(what).arg(have).arg(want);
    };
    const auto expectPen = [&](const Shape* shape, std::uint32_t want) {
        if (shape->penColor() != want)
            problems << QStringLiteral("pen of %1 is %2, expected %3")
                            .arg(shape->objectName(), penName(shape->penColor()), penName(want));
    };
    const auto expectShown = [&](const Shape* shape, bool want) {
        if (shape->isVisible() != want)
            problems << QStringLiteral("%1 is %2")
                            .arg(shape->objectName(), want ? u"hidden"_s : u"shown"_s);
    };

    expect(u"WakuMode"_s, form.WakuMode, m.waku);
    expect(u"KaimeMode"_s, form.KaimeMode, m.kaime);
    expect(u"JikuIndex"_s, form.JikuIndex, m.jiku);
    expect(u"cb_Waku index"_s, form.cb_Waku->currentIndex(), m.waku);
    expect(u"cb_Kaime index"_s, form.cb_Kaime->currentIndex(), m.kaime);
    expect(u"cb_Jiku index"_s, form.cb_Jiku->currentIndex(), m.jiku);

    QStringList axes;
    for (int i = 0; i < form.cb_Jiku->count(); ++i)
        axes << form.cb_Jiku->itemText(i);
    const QStringList wantAxes = m.waku == 0 ? kEightAxes : kSixAxes;
    if (axes != wantAxes)
        problems << QStringLiteral("cb_Jiku holds [%1], expected [%2]")
                        .arg(axes.join(u','), wantAxes.join(u','));
    expect(u"caption of mWaku"_s, form.mWaku->text(),
           m.waku == 0 ? u"６枠制(&6)"_s : u"８枠制(&8)"_s);

    const bool eight = m.waku == 0;
    for (const Shape* always : {form.shp_Sel, form.shp_w1, form.shp_w2, form.shp_w3, form.Line_H,
                                form.Shape2, form.Shape3, form.Shape4})
        expectShown(always, true);
    expectShown(form.shp_w4, eight);
    expectShown(form.Line_V, eight);
    expect(u"width of Line_H"_s, form.Line_H->width(), eight ? kLineHEight : m.sixBarWidth);
    expectPen(form.shp_Sel, m.axisPen());
    expectPen(form.shp_w1, clBlack);
    expectPen(form.shp_w2, clBlack);
    expectPen(form.shp_w3, eight ? clBlack : m.lastPartnerPen());
    expectPen(form.shp_w4, m.w4Pen);

    problems << pictureDifferences(form, expectedPlaces(m.waku, m.kaime, m.jiku, m.jiku));
    return problems;
}

// Counts how often each number picture is shown and hidden: one redraw hides every picture that
// was up and shows each one it places exactly once.
class VisibilityCounter {
public:
    explicit VisibilityCounter(const TMainForm& form)
    {
        for (std::size_t i = 0; i < 8; ++i)
            connections_[i] =
                QObject::connect(form.NumberImages[i], &GraphicControl::visibilityChanged,
                                 [this, i](bool shown) { ++(shown ? shows_ : hides_)[i]; });
    }
    ~VisibilityCounter()
    {
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
    }
    VisibilityCounter(const VisibilityCounter&) = delete;
    VisibilityCounter& operator=(const VisibilityCounter&) = delete;
    void reset() { shows_ = hides_ = {}; }
    int shows(std::size_t i) const { return shows_[i]; }
    int hides(std::size_t i) const { return hides_[i]; }

private:
    std::array<QMetaObject::Connection, 8> connections_;
    std::array<int, 8> shows_{};
    std::array<int, 8> hides_{};
};

// A shown, active main window with the gestures of a person, each followed by the full check.
class Session {
public:
    TMainForm form;
    Model model;

    Session() : counter_(form)
    {
        for (QComboBox* combo : combos())
            spies_.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::activated));
    }

    std::array<QComboBox*, 3> combos() const { return {form.cb_Waku, form.cb_Kaime, form.cb_Jiku}; }

    void open()
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QStringList problems = differences(form, model);
        QVERIFY2(problems.isEmpty(), qPrintable(u"at start-up: "_s + problems.join(u"; "_s)));
    }

    // The bracket-system item of the mode menu: Alt+M opens the menu, the digit of the
    // item's caption picks it.
    void menuItem()
    {
        const bool toSix = model.waku == 0;
        begin(toSix ? u"Alt+M 6"_s : u"Alt+M 8"_s);
        QTest::keyClick(&form, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY2(form.mMode->isVisible(), "Alt+M did not open the mode menu");
        QWidget* menu = QApplication::activePopupWidget();
        QVERIFY2(menu == form.mMode, "the open popup is not the mode menu");
        QTest::keyClick(menu, toSix ? Qt::Key_6 : Qt::Key_8);
        QTRY_VERIFY2(!form.mMode->isVisible(), "the mode menu stayed open after its digit");
        model.switchSystem(toSix ? 1 : 0, kLineHSixByMenu);
        end(true, nullptr);
    }

    // Opens the list with a click on the box and clicks a row of the open list.
    void pickWithMouse(QComboBox* combo, int row)
    {
        begin(QStringLiteral("mouse pick %1 in %2").arg(row).arg(combo->objectName()));
        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* view = combo->view();
        QTRY_VERIFY2(view->isVisible(), "a click on the box did not open its list");
        const QRect rowBox = view->visualRect(combo->model()->index(row, 0));
        QVERIFY2(view->viewport()->rect().contains(rowBox.center()),
                 "the row lies outside the open list");
        // The pointer travels over the list to the row before the click, as a hand does: a list
        // takes a release that comes straight after its opening, with no move between, for the
        // end of the click that opened it. (A move to where the pointer already is moves nothing,
        // hence the first step.)
        QTest::mouseMove(view->viewport(), QPoint(1, 1));
        QTest::mouseMove(view->viewport(), rowBox.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowBox.center());
        QTRY_VERIFY2(!view->isVisible(), "the list stayed open after a click on a row");
        model.picked(form, combo, row);
        end(true, combo);
    }

    // An arrow key to the list box with the focus; at either end of the list it picks nothing.
    void pressArrow(Qt::Key key)
    {
        auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY2(combo && std::find(combos().begin(), combos().end(), combo) != combos().end(),
                 "no list box has the focus");
        const int row = combo->currentIndex() + (key == Qt::Key_Down ? 1 : -1);
        const bool moves = row >= 0 && row < combo->count();
        begin(QStringLiteral("%1 in %2")
                  .arg(key == Qt::Key_Down ? u"Down"_s : u"Up"_s, combo->objectName()));
        QTest::keyClick(combo, key);
        if (moves) model.picked(form, combo, row);
        end(moves, moves ? combo : nullptr);
    }

    // A click on a caption label: the focus goes to the list box at its right, the list stays
    // closed and nothing else changes.
    void clickLabel(ClickLabel* label, QComboBox* itsCombo)
    {
        begin(QStringLiteral("click on %1").arg(label->objectName()));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        QTRY_COMPARE(QApplication::focusWidget(), itsCombo);
        end(false, nullptr);
    }

    // Focus to a list box the way a person does it, by its caption.
    void focus(QComboBox* combo)
    {
        if (combo == form.cb_Waku) clickLabel(form.Label1, combo);
        if (combo == form.cb_Kaime) clickLabel(form.Label2, combo);
        if (combo == form.cb_Jiku) clickLabel(form.Label3, combo);
    }

    // Arrow keys on the closed box until the row is selected; each key is one pick.
    void pickWithKeys(QComboBox* combo, int row)
    {
        focus(combo);
        if (QTest::currentTestFailed()) return;
        while (combo->currentIndex() != row && !QTest::currentTestFailed())
            pressArrow(combo->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    }

    int step() const { return step_; }

private:
    void begin(const QString& what)
    {
        ++step_;
        what_ = what;
        before_ = shownPlaces(form);
        counter_.reset();
        for (auto& spy : spies_)
            spy->clear();
    }

    // redrawn: whether the step is a user's pick that must draw the prediction exactly once;
    // picked: the list box whose pick it was.
    void end(bool redrawn, const QComboBox* picked)
    {
        const QString where = QStringLiteral("step %1 (%2): ").arg(step_).arg(what_);
        const QStringList problems = differences(form, model);
        QVERIFY2(problems.isEmpty(), qPrintable(where + problems.join(u"; "_s)));

        const Places after = shownPlaces(form);
        for (std::size_t i = 0; i < 8; ++i) {
            const int hides = redrawn && before_[i] ? 1 : 0;
            const int shows = redrawn && after[i] ? 1 : 0;
            QVERIFY2(counter_.hides(i) == hides && counter_.shows(i) == shows,
                     qPrintable(where + QStringLiteral("picture of bracket %1 hidden %2 and shown "
                                                       "%3 times, expected %4 and %5")
                                            .arg(i + 1)
                                            .arg(counter_.hides(i))
                                            .arg(counter_.shows(i))
                                            .arg(hides)
                                            .arg(shows)));
        }
        for (std::size_t c = 0; c < 3; ++c) {
            const int want = combos()[c] == picked ? 1 : 0;
            QVERIFY2(spies_[c]->count() == want,
                     qPrintable(where + QStringLiteral("%1 reported %2 picks, expected %3")
                                            .arg(combos()[c]->objectName())
                                            .arg(spies_[c]->count())
                                            .arg(want)));
            QVERIFY2(!combos()[c]->view()->isVisible(),
                     qPrintable(where + combos()[c]->objectName() + u" has its list open"_s));
        }
        QVERIFY2(!QApplication::activePopupWidget(),
                 qPrintable(where + u"a popup is still open"_s));
    }

    VisibilityCounter counter_;
    std::vector<std::unique_ptr<QSignalSpy>> spies_;
    Places before_;
    QString what_;
    int step_ = 0;
};

// Stops the test function as soon as a step has failed.
#define STEP(call)                                                                                 \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed()) return;                                                    \
    } while (false)

// Every frame and bar with its place, size, visibility and pen, and the menu caption, to show
// that a step changed none of them; the pens of the frames named in penFree are left out.
QString layoutSnapshot(const TMainForm& form, const QStringList& penFree = {})
{
    QStringList parts;
    for (const Shape* shape : form.clientArea()->findChildren<Shape*>()) {
        const QRect g = shape->geometry();
        parts << QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                     .arg(shape->objectName())
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(shape->isVisible() ? u"shown"_s : u"hidden"_s,
                          penFree.contains(shape->objectName()) ? u"-"_s
                                                                : penName(shape->penColor()));
    }
    parts << form.mWaku->text();
    return parts.join(u'\n');
}

using CodeChange = void (*)(TMainForm&);

}  // namespace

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
    QCOMPARE(s.form.JikuIndex, axis);
}

// Written out by hand, not taken from the dial, so that a slip shared by both shows here.
void TestSelection::pickingThirdAxisShowsBracketThreeOverTwoOneFiveEight()
{
    Session s;
    STEP(s.open());
    STEP(s.pickWithMouse(s.form.cb_Jiku, 2));
    QCOMPARE(s.form.JikuIndex, 2);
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
    QCOMPARE(s.form.JikuIndex, 0);
    QCOMPARE(s.form.cb_Jiku->currentText(), u"１枠"_s);
    QCOMPARE(s.form.Line_H->width(), sixBarWidth);
    QCOMPARE(s.form.mWaku->text(), u"８枠制(&8)"_s);
    QCOMPARE(s.form.KaimeMode, style);

    STEP(s.pickWithKeys(s.form.cb_Jiku, 3));
    STEP(switchTo(0));
    QCOMPARE(s.form.JikuIndex, 0);
    QCOMPARE(s.form.Line_H->width(), kLineHEight);
    QCOMPARE(s.form.mWaku->text(), u"６枠制(&6)"_s);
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
    STEP(s.pickWithMouse(s.form.cb_Kaime, 1));
    QCOMPARE(s.form.shp_Sel->penColor(), clBlue);
    QCOMPARE(s.form.shp_w3->penColor(), clRed);
    QCOMPARE(s.form.shp_w4->penColor(), clBlue);  // the pen it had under eight brackets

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
    if (system == 1 && sixByMenu) STEP(s.menuItem());
    if (system == 1 && !sixByMenu) STEP(s.pickWithMouse(s.form.cb_Waku, 1));
    STEP(s.pickWithMouse(s.form.cb_Kaime, 1));
    STEP(s.pickWithMouse(s.form.cb_Jiku, 4));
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
    const auto unchangedBy = [&](const std::function<void()>& gesture) {
        const QString before = layoutSnapshot(s.form, recoloured);
        gesture();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(s.form.JikuIndex, axis);
        QCOMPARE(s.form.cb_Jiku->currentIndex(), axis);
        QCOMPARE(s.form.WakuMode, system);
        QCOMPARE(layoutSnapshot(s.form, recoloured), before);
    };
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
    const QString before = layoutSnapshot(s.form);
    const Places firstPrediction = shownPlaces(s.form);
    STEP(s.pickWithMouse(s.form.cb_Jiku, 3));
    QCOMPARE(layoutSnapshot(s.form), before);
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
    STEP(s.pickWithMouse(s.form.cb_Jiku, 1));
    const Places before = shownPlaces(s.form);
    VisibilityCounter counter(s.form);
    QSignalSpy wakuPicks(s.form.cb_Waku, &QComboBox::activated);
    QSignalSpy kaimePicks(s.form.cb_Kaime, &QComboBox::activated);
    QSignalSpy jikuPicks(s.form.cb_Jiku, &QComboBox::activated);

    change(s.form);
    QCoreApplication::processEvents();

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
    QCOMPARE(wakuPicks.count() + kaimePicks.count() + jikuPicks.count(), 0);
}

void TestSelection::failedDialShowsOneErrorBoxAndKeepsThePrediction_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("axis");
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
    STEP(s.pickWithMouse(s.form.cb_Jiku, 6));
    STEP(s.menuItem());
    STEP(s.pickWithMouse(s.form.cb_Jiku, 3));
    const Places before = shownPlaces(s.form);
    const DialResult record = *s.form.dialResult();
    VisibilityCounter counter(s.form);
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

    s.form.cb_Jiku->setCurrentIndex(-1);
    s.form.ShowPrediction(system, style, 0);

    QCOMPARE(recorder.boxes.size(), 0);
    const QStringList problems = pictureDifferences(s.form, expectedPlaces(system, style, 0, -1));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
    QCOMPARE(s.form.clientArea()->controlAt(kAxisPlace + QPoint(32, 32)), s.form.shp_Sel);
}

// A long run of mixed gestures from a fixed seed; the keyboard carries most of it because
// opening a list with the mouse is slow.
void TestSelection::randomUserActionsKeepEverythingInStep()
{
    Session s;
    STEP(s.open());
    STEP(s.clickLabel(s.form.Label1, s.form.cb_Waku));
    std::mt19937 random(20261212);
    const auto below = [&](int n) { return int(random() % std::uint32_t(n)); };
    ClickLabel* const labels[] = {s.form.Label1, s.form.Label2, s.form.Label3};
    constexpr int kActions = 3000;
    for (int i = 0; i < kActions; ++i) {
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
            STEP(s.pickWithMouse(combo, below(combo->count())));
        }
    }
    QCOMPARE(s.step(), kActions + 1);
}

// Counts the enter and leave events that the client area and its widgets receive.
class CrossingCounter : public QObject {
public:
    explicit CrossingCounter(const TMainForm& form)
    {
        form.clientArea()->installEventFilter(this);
        for (QWidget* widget : form.clientArea()->findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    QStringList seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            seen << watched->objectName() +
                        (event->type() == QEvent::Enter ? u" enter"_s : u" leave"_s);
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
    const QPoint rest = s.form.clientArea()->mapTo(&s.form, place + QPoint(32, 32));
    QCursor::setPos(window->mapToGlobal(rest));
    QTest::mouseMove(window, rest);
    QTRY_VERIFY2(s.form.clientArea()->underMouse(), "the pointer is not on the client area");
    QVERIFY2(qobject_cast<Picture*>(s.form.clientArea()->controlAt(place + QPoint(32, 32))),
             "the pointer is not on a picture");

    CrossingCounter counter(s.form);
    for (int i = 0; i < 3; ++i)
        STEP(s.pressArrow(Qt::Key_Down));
    STEP(s.pressArrow(Qt::Key_Up));
    QCoreApplication::processEvents();
    QVERIFY2(counter.seen.isEmpty(), qPrintable(counter.seen.join(u", "_s)));
    QVERIFY(s.form.clientArea()->underMouse());
}

TRV3_GUI_TEST_MAIN(TestSelection)
#include "tst_selection.moc"
