// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The main window's keys as a classic desktop has them: arrow and page keys on the closed and on
// the open lists, each move of the selection one pick that draws the prediction at once; Tab out
// of an open list; the pointer over an open list; the focused list shown from the start; and the
// menu bar entered by a tap of Alt or by F10.

#include "TestMain.h"
#include "engine/Engine.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/Picture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

const QPoint kAxisPlace(116, 18);
const QPoint kPartnerPlace[] = {{20, 150}, {116, 150}, {212, 150}, {308, 150}};

// The brackets on screen: the axis, then each partner frame's (0: empty).
QList<int> shownPrediction(const TMainForm& form)
{
    QList<int> shown{0, 0, 0, 0, 0};
    for (int b = 1; b <= 8; ++b) {
        const Picture* picture = form.NumberImages[std::size_t(b - 1)];
        if (picture->isHidden()) continue;
        if (picture->pos() == kAxisPlace) shown[0] = b;
        for (int slot = 0; slot < 4; ++slot)
            if (picture->pos() == kPartnerPlace[slot]) shown[slot + 1] = b;
    }
    return shown;
}

// What the dial says the window should show for the window's own bracket system and bet style
// with `axisRow` as axis.
QList<int> dialPrediction(const TMainForm& form, int axisRow)
{
    DialResult result{{0, 0, 0, 0}};
    if (DialSelect(result, form.WakuMode, form.KaimeMode, axisRow) != 0) return {};
    return {axisRow + 1, result.slots[0], result.slots[1], result.slots[2],
            form.WakuMode == 0 ? result.slots[3] : 0};
}

QComboBox* list(TMainForm& form, const QString& name)
{
    if (name == u"cb_Waku") return form.cb_Waku;
    if (name == u"cb_Kaime") return form.cb_Kaime;
    return form.cb_Jiku;
}

// Where the keyboard sends a key now: into the open list when there is one.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

// "Down", "PageDown", "Shift+Tab", "Alt+Down"... as a person presses them.
void press(const QString& name)
{
    QKeyCombination key = QKeySequence::fromString(name)[0];
    if (key.key() == Qt::Key_Tab && key.keyboardModifiers() & Qt::ShiftModifier)
        key = QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab);
    QTest::keyClick(keyTarget(), key.key(), key.keyboardModifiers());
}

// A shown, active main window whose start selection stands, with the list's picks counted.
struct Window {
    TMainForm form;

    bool open()
    {
        form.show();
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }
};

}  // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysOnTheClosedListPickOnceAndDrawAtOnce_data();
    void keysOnTheClosedListPickOnceAndDrawAtOnce();
    void keysInTheOpenListPickAsTheHighlightMoves_data();
    void keysInTheOpenListPickAsTheHighlightMoves();
    void pointerOverTheOpenListPicksNothingAndAClickPicksOnce();
    void focusedListIsShownFocusedFromTheStart();
    void altAloneOrF10EntersTheMenuBarAtItsFirstTitle_data();
    void altAloneOrF10EntersTheMenuBarAtItsFirstTitle();
};

void TestKeyboard::keysOnTheClosedListPickOnceAndDrawAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");  // the selected row afterwards; a pick when it moved
    QTest::newRow("Down steps down") << "cb_Jiku" << 0 << "Down" << 1;
    QTest::newRow("Right acts as Down") << "cb_Jiku" << 0 << "Right" << 1;
    QTest::newRow("Left acts as Up") << "cb_Jiku" << 3 << "Left" << 2;
    QTest::newRow("Up steps up") << "cb_Jiku" << 3 << "Up" << 2;
    QTest::newRow("Left on the first row") << "cb_Jiku" << 0 << "Left" << 0;
    QTest::newRow("Right on the last row") << "cb_Jiku" << 7 << "Right" << 7;
    QTest::newRow("Page Down from 1 picks 8") << "cb_Jiku" << 0 << "PgDown" << 7;
    QTest::newRow("Page Down from 3 stops at 8") << "cb_Jiku" << 2 << "PgDown" << 7;
    QTest::newRow("Page Up from 8 picks 1") << "cb_Jiku" << 7 << "PgUp" << 0;
    QTest::newRow("Page Up on the first row") << "cb_Jiku" << 0 << "PgUp" << 0;
    QTest::newRow("End") << "cb_Jiku" << 0 << "End" << 7;
    QTest::newRow("Home") << "cb_Jiku" << 5 << "Home" << 0;
    QTest::newRow("Space opens nothing") << "cb_Jiku" << 2 << "Space" << 2;
    QTest::newRow("Page Down in the system list") << "cb_Waku" << 0 << "PgDown" << 1;
    QTest::newRow("Right in the bet list") << "cb_Kaime" << 0 << "Right" << 1;
    QTest::newRow("Left in the bet list") << "cb_Kaime" << 1 << "Left" << 0;
}

void TestKeyboard::keysOnTheClosedListPickOnceAndDrawAtOnce()
{
    QFETCH(QString, name);
    QFETCH(int, start);
    QFETCH(QString, key);
    QFETCH(int, row);

    Window w;
    QVERIFY(w.open());
    QComboBox* combo = list(w.form, name);
    combo->setFocus(Qt::OtherFocusReason);
    // Reach the start row by picks of the user's own, one End or Down at a time.
    for (int i = 0; i < start; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), start);

    const QList<int> before = shownPrediction(w.form);
    QSignalSpy picks(combo, &QComboBox::activated);
    press(key);
    QVERIFY2(!combo->view()->isVisible(), "the key opened the list");
    QCOMPARE(combo->currentIndex(), row);
    QCOMPARE(picks.count(), row == start ? 0 : 1);
    if (row != start) QCOMPARE(picks.at(0).at(0).toInt(), row);
    if (name == u"cb_Jiku") {
        QCOMPARE(w.form.JikuIndex, row);
        QCOMPARE(shownPrediction(w.form), dialPrediction(w.form, row));
    } else if (row == start) {
        QCOMPARE(shownPrediction(w.form), before);
    }
    if (name == u"cb_Waku") QCOMPARE(w.form.WakuMode, row);
    if (name == u"cb_Kaime") QCOMPARE(w.form.KaimeMode, row);
}

void TestKeyboard::keysInTheOpenListPickAsTheHighlightMoves_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("keys");  // the first key opens the list
    QTest::addColumn<QList<int>>("rows");   // the selected row after each key
    QTest::addColumn<QList<int>>("picks");  // the picks counted after each key
    QTest::addColumn<QString>("focus");     // the list with the focus at the end
    QTest::newRow("arrows pick while the list stays open")
        << "cb_Jiku" << QStringList{"F4", "Down", "Down", "Up", "Escape"}
        << QList<int>{0, 1, 2, 1, 1} << QList<int>{0, 1, 2, 3, 3} << "cb_Jiku";
    QTest::newRow("Left and Right as in the closed box")
        << "cb_Jiku" << QStringList{"Alt+Down", "Right", "Right", "Left", "Alt+Up"}
        << QList<int>{0, 1, 2, 1, 1} << QList<int>{0, 1, 2, 3, 3} << "cb_Jiku";
    QTest::newRow("page keys, nothing past the ends")
        << "cb_Jiku" << QStringList{"F4", "PgDown", "Down", "PgUp", "Up", "Return"}
        << QList<int>{0, 7, 7, 0, 0, 0} << QList<int>{0, 1, 1, 2, 2, 2} << "cb_Jiku";
    QTest::newRow("Return keeps the arrow's pick without a second one")
        << "cb_Jiku" << QStringList{"F4", "Down", "Return"} << QList<int>{0, 1, 1}
        << QList<int>{0, 1, 1} << "cb_Jiku";
    QTest::newRow("Tab closes, keeps the pick and moves on")
        << "cb_Jiku" << QStringList{"F4", "End", "Tab"} << QList<int>{0, 7, 7}
        << QList<int>{0, 1, 1} << "cb_Waku";
    QTest::newRow("Shift+Tab closes, keeps the pick and moves back")
        << "cb_Kaime" << QStringList{"F4", "Down", "Shift+Tab"} << QList<int>{0, 1, 1}
        << QList<int>{0, 1, 1} << "cb_Waku";
    QTest::newRow("Tab with no pick picks nothing")
        << "cb_Waku" << QStringList{"Alt+Down", "Tab"} << QList<int>{0, 0} << QList<int>{0, 0}
        << "cb_Kaime";
}

void TestKeyboard::keysInTheOpenListPickAsTheHighlightMoves()
{
    QFETCH(QString, name);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, picks);
    QFETCH(QString, focus);

    Window w;
    QVERIFY(w.open());
    QComboBox* combo = list(w.form, name);
    combo->setFocus(Qt::OtherFocusReason);
    QSignalSpy spy(combo, &QComboBox::activated);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        press(keys[i]);
        if (i == 0)
            QTRY_VERIFY2(combo->view()->isVisible(), qPrintable(keys[i] + u" opened nothing"_s));
        const QString where = u"after "_s + keys.mid(0, i + 1).join(u' ');
        QVERIFY2(combo->currentIndex() == rows[i],
                 qPrintable(where + u": row %1"_s.arg(combo->currentIndex())));
        QVERIFY2(spy.count() == picks[i], qPrintable(where + u": %1 picks"_s.arg(spy.count())));
        // The prediction follows each pick at once, with the list still open.
        if (name == u"cb_Jiku") {
            QCOMPARE(w.form.JikuIndex, rows[i]);
            QCOMPARE(shownPrediction(w.form), dialPrediction(w.form, rows[i]));
        }
        if (name == u"cb_Kaime") QCOMPARE(w.form.KaimeMode, rows[i]);
    }
    QTRY_VERIFY2(!combo->view()->isVisible(), "the list stayed open");
    QCOMPARE(QApplication::focusWidget(), list(w.form, focus));
}

void TestKeyboard::pointerOverTheOpenListPicksNothingAndAClickPicksOnce()
{
    Window w;
    QVERIFY(w.open());
    QComboBox* combo = w.form.cb_Jiku;
    QSignalSpy picks(combo, &QComboBox::activated);
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    QTRY_VERIFY(view->isVisible());
    const QList<int> before = shownPrediction(w.form);

    for (int row : {5, 3, 6}) {
        const QPoint at = view->visualRect(combo->model()->index(row, 0)).center();
        QTest::mouseMove(view->viewport(), at);
        QCOMPARE(view->currentIndex().row(), row);  // the highlight follows the pointer...
    }
    QCOMPARE(picks.count(), 0);  // ...and picks nothing
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(shownPrediction(w.form), before);

    const QPoint at = view->visualRect(combo->model()->index(6, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(picks.count(), 1);
    QCOMPARE(combo->currentIndex(), 6);
    QCOMPARE(shownPrediction(w.form), dialPrediction(w.form, 6));
}

// The box with the focus draws the focus frame at once; after the focus has gone round by Tab it
// looks just the same, and without the focus it looks different.
void TestKeyboard::focusedListIsShownFocusedFromTheStart()
{
    Window w;
    QVERIFY(w.open());
    QComboBox* combo = w.form.cb_Waku;
    QCOMPARE(QApplication::focusWidget(), combo);
    const QImage atStart = combo->grab().toImage();

    QTest::keyClick(combo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.form.cb_Kaime);
    const QImage unfocused = combo->grab().toImage();
    QTest::keyClick(w.form.cb_Kaime, Qt::Key_Tab);
    QTest::keyClick(w.form.cb_Jiku, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), combo);
    const QImage afterTab = combo->grab().toImage();

    QVERIFY2(afterTab != unfocused, "the style draws no focus at all");
    QVERIFY2(atStart == afterTab, "at start-up the focused list is drawn as unfocused");
}

void TestKeyboard::altAloneOrF10EntersTheMenuBarAtItsFirstTitle_data()
{
    QTest::addColumn<bool>("f10");
    QTest::newRow("tap of Alt") << false;
    QTest::newRow("F10") << true;
}

void TestKeyboard::altAloneOrF10EntersTheMenuBarAtItsFirstTitle()
{
    QFETCH(bool, f10);
    Window w;
    QVERIFY(w.open());
    QWidget* focus = QApplication::focusWidget();
    QCOMPARE(focus, w.form.cb_Waku);
    const auto enter = [&] {
        if (f10) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        } else {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        }
    };
    enter();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.form.MainMenu));
    QCOMPARE(w.form.MainMenu->activeAction(), w.form.mFile->menuAction());
    QVERIFY2(!w.form.mFile->isVisible(), "the menu opened instead of its title being highlighted");
    QCOMPARE(w.form.cb_Waku->currentIndex(), 0);  // the list saw no key

    // The same key again leaves the menu bar, and the focus goes back to the list.
    enter();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(w.form.MainMenu->activeAction(), nullptr);

    // Entered again, Right and Down open the second menu as on any menu bar.
    enter();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.form.MainMenu));
    QTest::keyClick(w.form.MainMenu, Qt::Key_Right);
    QCOMPARE(w.form.MainMenu->activeAction(), w.form.mMode->menuAction());
    QTest::keyClick(w.form.MainMenu, Qt::Key_Down);
    QTRY_VERIFY(w.form.mMode->isVisible());
    QTest::keyClick(w.form.mMode, Qt::Key_Escape);
}

TRV3_GUI_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
