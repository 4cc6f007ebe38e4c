// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A shown, active main window worked the way a person works it (picks in the lists with the
// mouse or the arrow keys, the bracket-system menu item by its access keys, clicks on the
// captions), with an independent account of what it should hold (Model): after every step the
// stored choice, the controls that follow it and the number pictures on screen are checked
// against that account.

#include "engine/Engine.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/ClientArea.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

constexpr int kLineHEight = 293;
constexpr int kLineHSixByMenu = 196;
constexpr int kLineHSixByList = 195;
const QPoint kAxisPlace(116, 18);  // left, top
const QPoint kPartnerPlace[] = {{20, 150}, {116, 150}, {212, 150}, {308, 150}};
constexpr QSize kPictureSize(64, 64);

const QStringList kEightAxes = {
    QStringLiteral("１枠"), QStringLiteral("２枠"), QStringLiteral("３枠"), QStringLiteral("４枠"),
    QStringLiteral("５枠"), QStringLiteral("６枠"), QStringLiteral("７枠"), QStringLiteral("８枠")};
const QStringList kSixAxes = kEightAxes.mid(0, 6);

inline QString penName(std::uint32_t pen)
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
inline Places expectedPlaces(int waku, int kaime, int jiku, int axisRow)
{
    Places places;
    DialResult result{{0, 0, 0, 0}};
    if (DialSelect(result, waku, kaime, jiku) != 0) return places;
    if (axisRow >= 0) places[std::size_t(axisRow)] = kAxisPlace;
    for (int slot = 0; slot < (waku == 0 ? 4 : 3); ++slot)
        places[std::size_t(result.slots[std::size_t(slot)] - 1)] = kPartnerPlace[slot];
    return places;
}

inline Places shownPlaces(const TMainForm& form)
{
    Places places;
    for (std::size_t i = 0; i < 8; ++i)
        if (form.NumberImages[i]->isVisible()) places[i] = form.NumberImages[i]->pos();
    return places;
}

inline QString describe(const Places& places)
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
inline QStringList pictureDifferences(const TMainForm& form, const Places& want)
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
inline QStringList differences(const TMainForm& form, const Model& m)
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
                            .arg(shape->objectName(),
                                 want ? QStringLiteral("hidden") : QStringLiteral("shown"));
    };

    expect(QStringLiteral("WakuMode"), form.WakuMode, m.waku);
    expect(QStringLiteral("KaimeMode"), form.KaimeMode, m.kaime);
    expect(QStringLiteral("JikuIndex"), form.JikuIndex, m.jiku);
    expect(QStringLiteral("cb_Waku index"), form.cb_Waku->currentIndex(), m.waku);
    expect(QStringLiteral("cb_Kaime index"), form.cb_Kaime->currentIndex(), m.kaime);
    expect(QStringLiteral("cb_Jiku index"), form.cb_Jiku->currentIndex(), m.jiku);

    QStringList axes;
    for (int i = 0; i < form.cb_Jiku->count(); ++i)
        axes << form.cb_Jiku->itemText(i);
    const QStringList wantAxes = m.waku == 0 ? kEightAxes : kSixAxes;
    if (axes != wantAxes)
        problems << QStringLiteral("cb_Jiku holds [%1], expected [%2]")
                        .arg(axes.join(u','), wantAxes.join(u','));
    expect(QStringLiteral("caption of mWaku"), form.mWaku->text(),
           m.waku == 0 ? QStringLiteral("６枠制(&6)") : QStringLiteral("８枠制(&8)"));

    const bool eight = m.waku == 0;
    for (const Shape* always : {form.shp_Sel, form.shp_w1, form.shp_w2, form.shp_w3, form.Line_H,
                                form.Shape2, form.Shape3, form.Shape4})
        expectShown(always, true);
    expectShown(form.shp_w4, eight);
    expectShown(form.Line_V, eight);
    expect(QStringLiteral("width of Line_H"), form.Line_H->width(),
           eight ? kLineHEight : m.sixBarWidth);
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
        QVERIFY2(problems.isEmpty(),
                 qPrintable(QStringLiteral("at start-up: ") + problems.join(QStringLiteral("; "))));
    }

    // The bracket-system item of the mode menu: Alt+M opens the menu, the digit of the
    // item's caption picks it.
    void menuItem()
    {
        const bool toSix = model.waku == 0;
        begin(toSix ? QStringLiteral("Alt+M 6") : QStringLiteral("Alt+M 8"));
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
                  .arg(key == Qt::Key_Down ? QStringLiteral("Down") : QStringLiteral("Up"),
                       combo->objectName()));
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
        QVERIFY2(problems.isEmpty(), qPrintable(where + problems.join(QStringLiteral("; "))));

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
                     qPrintable(where + combos()[c]->objectName() +
                                QStringLiteral(" has its list open")));
        }
        QVERIFY2(!QApplication::activePopupWidget(),
                 qPrintable(where + QStringLiteral("a popup is still open")));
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
inline QString layoutSnapshot(const TMainForm& form, const QStringList& penFree = {})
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
                     .arg(shape->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                          penFree.contains(shape->objectName()) ? QStringLiteral("-")
                                                                : penName(shape->penColor()));
    }
    parts << form.mWaku->text();
    return parts.join(u'\n');
}
