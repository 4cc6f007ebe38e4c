// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The main window as the user meets it, apart from its drawing (tst_mainlayout): its fixed frame,
// centred; the fonts and lists of the choices; the menu with its access keys; the keyboard focus;
// and that minimizing changes nothing.

#include "ShownMainForm.h"
#include "TestMain.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/ClientArea.h"
#include "widgets/MessageBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <memory>

// Qt Test suite that checks the main form held by shown_ through its public members and through
// the client area's direct children, which it looks up by object name. init and cleanup pass each
// test function's setup and teardown to shown_. Slots that send keys, open popups or read focus
// first call showActive, so that events and QTRY waits reach an active window. Each data-driven
// slot has a _data partner whose columns it fetches by name. The checks cover fixed geometry and
// centring, fonts and item lists, menu order and access keys, focus order, and a minimize and
// restore round trip.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test function and before every data row, so each row gets
    // its own setup from shown_.
    void init();
    void cleanup();

    void windowIsFixedAroundTheClientArea();

    void choiceFontIsBoldJapaneseGothicOf15Pixels_data();
    void choiceFontIsBoldJapaneseGothicOf15Pixels();
    void labelReadsItsChoiceAndFitsItsBox_data();
    void labelReadsItsChoiceAndFitsItsBox();
    void comboBoxIsPickOnlyListOfItsItems_data();
    void comboBoxIsPickOnlyListOfItsItems();
    void axisListOpensBelowWithAllEightItemsUnscrolled();

    void menuBarHoldsItsMenusInOrder_data();
    void menuBarHoldsItsMenusInOrder();
    void altAccessKeyOpensItsMenu_data();
    void altAccessKeyOpensItsMenu();
    void digitPicksBracketSystemItemOfOpenModeMenu();

    void onlyTheComboBoxesTakeFocus();
    void activatingWindowFocusesBracketSystemBox();
    void tabKeysCycleThroughTheChoices_data();
    void tabKeysCycleThroughTheChoices();

    void minimizeAndRestoreLeaveContentsUnchanged();

private:
    void showActive();
    QWidget* component(const char* name) const;

    ShownMainForm shown_;
};

void TestMainWindow::init()
{
    shown_.init();
}

void TestMainWindow::cleanup()
{
    shown_.cleanup();
}

// activateWindow only requests activation, so the wait that follows is what makes key clicks and
// popups in the callers land on an active window.
void TestMainWindow::showActive()
{
    shown_.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown_.form.get()));
}

// FindDirectChildrenOnly limits the search to widgets placed straight on the client area, and the
// result is null when no such name exists, which is why callers QVERIFY it before use.
QWidget* TestMainWindow::component(const char* name) const
{
    return shown_.form->clientArea()->findChild<QWidget*>(QLatin1String(name),
                                                          Qt::FindDirectChildrenOnly);
}

// ---- The window ----

void TestMainWindow::windowIsFixedAroundTheClientArea()
{
    const QWidget* client = shown_.form->clientArea();
    const QRect bar = shown_.form->MainMenu->geometry();
    // The menu bar sits at the origin and the client area begins on the row after its bottom edge.
    // For example, a bar 21 high has bottom() 20, so the client starts at y 21 and the form must
    // be 392 by 256.
    QCOMPARE(client->size(), QSize(392, 235));
    QCOMPARE(bar.topLeft(), QPoint(0, 0));
    QCOMPARE(client->geometry().topLeft(), QPoint(0, bar.bottom() + 1));
    QCOMPARE(shown_.form->size(), QSize(392, bar.height() + 235));
    // Equal minimum, maximum and current sizes are what keep the frame from being resized.
    QCOMPARE(shown_.form->minimumSize(), shown_.form->size());
    QCOMPARE(shown_.form->maximumSize(), shown_.form->size());

    // Centred on the primary screen, the frame round the window included.
    const QPoint offCentre = shown_.form->frameGeometry().center() -
                             QGuiApplication::primaryScreen()->geometry().center();
    // QRect::center halves with integer division, so a one-pixel slack absorbs the rounding when
    // frame and screen sizes differ in parity.
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("the window's centre is %1,%2 off the screen's")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));

    QCOMPARE(shown_.form->windowTitle(), QStringLiteral("Torvane Share-Version"));
    const Qt::WindowFlags flags = shown_.form->windowFlags();
    // Masking with WindowType_Mask isolates the window type, so a Dialog or Tool flag would fail
    // here even with the same button hints.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));  // only the buttons asked for below
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QIcon icon = shown_.form->windowIcon();
    QVERIFY(!icon.isNull());
    // availableSizes lists only sizes the icon actually holds, so an icon that merely scales
    // another picture to 32x32 fails this check even though the pixmap check below would pass.
    QVERIFY2(icon.availableSizes().contains(QSize(32, 32)),
             "the window icon has no 32x32 picture of its own");
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

// The frames, bars and pictures are painted by the client area in the order they were made, under
// the labels and lists, which are widgets of their own. No picture ever meets a label, wherever
// the layout and the prediction put it, so that the labels' standing above them never shows.
// ---- Labels and combo boxes ----

void TestMainWindow::choiceFontIsBoldJapaneseGothicOf15Pixels_data()
{
    // The three labels and the three combo boxes share one font rule, so every one of them gets a
    // row.
    QTest::addColumn<QString>("name");
    for (const char* name : {"Label1", "Label2", "Label3", "cb_Waku", "cb_Kaime", "cb_Jiku"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainWindow::choiceFontIsBoldJapaneseGothicOf15Pixels()
{
    QFETCH(QString, name);
    const QWidget* w = component(qPrintable(name));
    QVERIFY(w);
    // QFontInfo reports the font that was actually resolved rather than the one requested, so a
    // missing family or a substituted size shows up here.
    const QFontInfo info = w->fontInfo();
    QCOMPARE(info.family(), QStringLiteral("IPAGothic"));
    QCOMPARE(info.pixelSize(), 15);
    QVERIFY2(info.bold(), qPrintable(QStringLiteral("weight %1").arg(info.weight())));
}

void TestMainWindow::labelReadsItsChoiceAndFitsItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("枠制選択：");
    QTest::newRow("Label2") << QStringLiteral("Label2") << QStringLiteral("買目選択：");
    QTest::newRow("Label3") << QStringLiteral("Label3") << QStringLiteral("軸枠選択：");
}

// The text is drawn once more in a roomier label of the same kind: nothing of it may reach
// beyond the first 80 columns and 15 rows, or the real label would cut it off.
void TestMainWindow::labelReadsItsChoiceAndFitsItsBox()
{
    // The advance check alone can miss ink that overhangs the advance, such as bold glyph edges,
    // hence the pixel scan that follows.
    QFETCH(QString, name);
    QFETCH(QString, text);
    const auto* label = qobject_cast<ClickLabel*>(component(qPrintable(name)));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.horizontalAdvance(text) <= 80,
             qPrintable(QStringLiteral("text %1 wide").arg(metrics.horizontalAdvance(text))));

    // The label has no parent and is never shown, yet grab still renders it at 120 by 40, giving
    // room beyond the 80 by 15 limit for stray ink to appear.
    ClickLabel roomy(text, nullptr);
    roomy.setFont(label->font());
    roomy.resize(120, 40);
    const QImage img = roomy.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The bottom-right pixel lies at column 119 and row 39, far outside the 80 by 15 area the text
    // may use, so it serves as the background colour.
    const QRgb background = img.pixel(img.width() - 1, img.height() - 1);
    // Starting at -1 means that if no pixel differs from the background, right stays negative and
    // the next check reports that nothing was drawn.
    int right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                right = qMax(right, x);
                bottom = qMax(bottom, y);
            }
    QVERIFY2(right >= 0, "the text draws nothing");
    // A limit of right < 80 allows columns 0 to 79, the same 80-pixel width as the advance check.
    QVERIFY2(
        right < 80 && bottom < 15,
        qPrintable(QStringLiteral("the text reaches column %1 and row %2").arg(right).arg(bottom)));
}

void TestMainWindow::comboBoxIsPickOnlyListOfItsItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("height");
    // The expected heights differ per box: 23 for cb_Waku, 21 for the other two.
    QTest::newRow("cb_Waku") << QStringLiteral("cb_Waku")
                             << QStringList{QStringLiteral("８枠"), QStringLiteral("６枠")} << 23;
    QTest::newRow("cb_Kaime") << QStringLiteral("cb_Kaime")
                              << QStringList{QStringLiteral("本命"), QStringLiteral("穴目")} << 21;
    QStringList axis;
    // These eight items are the list the axis test below expects to show without scrolling.
    for (const char* digit : {"１", "２", "３", "４", "５", "６", "７", "８"})
        axis << QString::fromUtf8(digit) + QStringLiteral("枠");
    QTest::newRow("cb_Jiku") << QStringLiteral("cb_Jiku") << axis << 21;
}

void TestMainWindow::comboBoxIsPickOnlyListOfItsItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, height);
    auto* combo = qobject_cast<QComboBox*>(component(qPrintable(name)));
    QVERIFY(combo);

    // Comparing the whole list checks count, order and text together, so an extra, missing or
    // reordered item fails.
    QStringList got;
    for (int i = 0; i < combo->count(); ++i)
        got << combo->itemText(i);
    QCOMPARE(got, items);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->height(), height);
    // Eight visible items match the eight entries of cb_Jiku, which the popup test relies on to
    // show no scroll bar.
    QCOMPARE(combo->maxVisibleItems(), 8);

    // The option is filled in by hand to describe a framed, non-editable box, so the style returns
    // the width of the text field that shows the current item.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = true;
    const int field =
        combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
            .width();
    const QFontMetrics metrics(combo->font());
    for (const QString& item : items)
        QVERIFY2(metrics.horizontalAdvance(item) <= field,
                 qPrintable(QStringLiteral("item %1 is %2 wide, the box shows %3")
                                .arg(item)
                                .arg(metrics.horizontalAdvance(item))
                                .arg(field)));

    // Every row must have a delegate height of 15, so the eight rows of cb_Jiku need 120 pixels of
    // list.
    QStyleOptionViewItem rowOption;
    rowOption.initFrom(combo->view());
    for (int i = 0; i < combo->count(); ++i) {
        const QModelIndex index = combo->model()->index(i, 0);
        QCOMPARE(combo->itemDelegate()->sizeHint(rowOption, index).height(), 15);
    }
}

void TestMainWindow::axisListOpensBelowWithAllEightItemsUnscrolled()
{
    showActive();
    QComboBox* combo = shown_.form->cb_Jiku;
    QAbstractItemView* view = combo->view();
    // A click at the centre opens the popup, and QTRY waits because the popup becomes visible
    // through the event loop.
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QTRY_VERIFY(view->isVisible());

    // No scroll bar plus every row rectangle inside the viewport means all items are fully on view
    // at once.
    QVERIFY2(!view->verticalScrollBar()->isVisible(), "the list of eight scrolls");
    for (int i = 0; i < combo->count(); ++i) {
        const QRect row = view->visualRect(combo->model()->index(i, 0));
        QVERIFY2(view->viewport()->rect().contains(row),
                 qPrintable(QStringLiteral("item %1 at rows %2..%3 of a list %4 high")
                                .arg(i)
                                .arg(row.top())
                                .arg(row.bottom())
                                .arg(view->viewport()->height())));
    }
    // Qt lays a drop-down list's top edge on the box's bottom border row, never higher.
    const int boxBottom = combo->mapToGlobal(combo->rect().bottomLeft()).y();
    // The view's window is the popup container, so its geometry is in global coordinates and can
    // be compared with the mapped bottom row of the box.
    const int popupTop = view->window()->geometry().top();
    QVERIFY2(popupTop >= boxBottom,
             qPrintable(QStringLiteral("the list opens at row %1, over the box ending at row %2")
                            .arg(popupTop)
                            .arg(boxBottom)));

    // Closing with Escape, and waiting until the list hides, keeps an open popup from reaching
    // cleanup or the next test.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

// ---- Menu ----

void TestMainWindow::menuBarHoldsItsMenusInOrder_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("file") << 0 << QStringLiteral("ファイル(&F)")
                          << QStringList{QStringLiteral("終了(&X)")};
    QTest::newRow("mode") << 1 << QStringLiteral("動作モード(&M)")
                          << QStringList{QStringLiteral("６枠制(&6)")};
    QTest::newRow("help") << 2 << QStringLiteral("ヘルプ(&H)")
                          << QStringList{QStringLiteral("ヘルプ(&H)"),
                                         QStringLiteral("バージョン情報(&V)")};
}

void TestMainWindow::menuBarHoldsItsMenusInOrder()
{
    QFETCH(int, place);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    const QList<QAction*> menus = shown_.form->MainMenu->actions();
    QCOMPARE(menus.size(), 3);
    // This array is indexed by the place column, so row 0 pairs with mFile, row 1 with mMode and
    // row 2 with mHelp.
    const QMenu* expected[] = {shown_.form->mFile, shown_.form->mMode, shown_.form->mHelp};
    QAction* menuAction = menus.at(place);
    // Comparing pointers proves that the bar's action at this place belongs to that very menu
    // object, not just to one with the same caption.
    QCOMPARE(menuAction->menu(), expected[place]);
    QCOMPARE(menuAction->text(), caption);
    QVERIFY(menuAction->isEnabled());

    QStringList got;
    // A separator would appear in this loop as an action with empty text, making got differ from
    // the expected items.
    for (const QAction* item : expected[place]->actions()) {
        got << item->text();
        QVERIFY2(item->isEnabled(), qPrintable(item->text() + QStringLiteral(" is disabled")));
        QVERIFY2(!item->isCheckable(), qPrintable(item->text() + QStringLiteral(" is checkable")));
    }
    QCOMPARE(got, items);
}

void TestMainWindow::altAccessKeyOpensItsMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("place");
    QTest::newRow("Alt+F file") << int(Qt::Key_F) << 0;
    QTest::newRow("Alt+M mode") << int(Qt::Key_M) << 1;
    QTest::newRow("Alt+H help") << int(Qt::Key_H) << 2;
}

void TestMainWindow::altAccessKeyOpensItsMenu()
{
    QFETCH(int, key);
    QFETCH(int, place);
    showActive();
    QMenu* menus[] = {shown_.form->mFile, shown_.form->mMode, shown_.form->mHelp};
    // The key goes to the form, and the menu bar answers Alt plus the letter marked with an
    // ampersand in each caption.
    QTest::keyClick(shown_.form.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(menus[place]->isVisible());
    // Only the menu named by the row may open; the other two must stay hidden.
    for (int other = 0; other < 3; ++other)
        if (other != place) QVERIFY(!menus[other]->isVisible());
    QTest::keyClick(menus[place], Qt::Key_Escape);
    QTRY_VERIFY(!menus[place]->isVisible());
}

void TestMainWindow::digitPicksBracketSystemItemOfOpenModeMenu()
{
    showActive();
    // The spy is attached before any key is sent, so the trigger from the digit is counted.
    QSignalSpy triggered(shown_.form->mWaku, &QAction::triggered);
    QTest::keyClick(shown_.form.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(shown_.form->mMode->isVisible());
    // Key_6 matches the ampersand-marked 6 in the mode menu item's caption, and the test expects
    // mWaku to be that item.
    QTest::keyClick(shown_.form->mMode, Qt::Key_6);
    // Exactly one trigger is expected, and the menu must close afterwards.
    QTRY_COMPARE(triggered.count(), 1);
    QTRY_VERIFY(!shown_.form->mMode->isVisible());
}

// ---- Focus ----

void TestMainWindow::onlyTheComboBoxesTakeFocus()
{
    const QList<QWidget*> combos = {shown_.form->cb_Waku, shown_.form->cb_Kaime,
                                    shown_.form->cb_Jiku};
    // The menu bar is added to the client area's direct children, and every widget must have
    // NoFocus unless it is one of the three combo boxes, which must accept focus.
    QList<QWidget*> widgets =
        shown_.form->clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    widgets << shown_.form->MainMenu;
    for (const QWidget* w : widgets) {
        const bool takesFocus = w->focusPolicy() != Qt::NoFocus;
        QVERIFY2(takesFocus == combos.contains(w),
                 qPrintable(QStringLiteral("%1 has focus policy %2")
                                .arg(w->objectName())
                                .arg(int(w->focusPolicy()))));
    }
}

void TestMainWindow::activatingWindowFocusesBracketSystemBox()
{
    showActive();
    // QTRY is used because focus moves to the widget only after the activation events have been
    // processed.
    QTRY_COMPARE(QApplication::focusWidget(), shown_.form->cb_Waku);
}

void TestMainWindow::tabKeysCycleThroughTheChoices_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("visits");
    // Tab moves from cb_Waku to cb_Kaime to cb_Jiku and wraps back; Shift+Tab walks the same cycle
    // backwards.
    QTest::newRow("Tab") << int(Qt::NoModifier) << QStringList{"cb_Kaime", "cb_Jiku", "cb_Waku"};
    QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier)
                               << QStringList{"cb_Jiku", "cb_Kaime", "cb_Waku"};
}

void TestMainWindow::tabKeysCycleThroughTheChoices()
{
    QFETCH(int, modifiers);
    QFETCH(QStringList, visits);
    // When no widget has focus, the lambda returns an empty name, so the comparison fails with a
    // readable message.
    const auto focused = [] {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    };
    showActive();
    QTRY_COMPARE(focused(), QStringLiteral("cb_Waku"));
    for (const QString& next : visits) {
        // Each Tab goes to whichever widget currently has focus, as a real keypress would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(focused(), next);
    }
}

// ---- Minimize ----

void TestMainWindow::minimizeAndRestoreLeaveContentsUnchanged()
{
    showActive();
    // The picture and geometry are captured while the window is active, so that the window after
    // restoring can be compared with the same state.
    const QImage before = shown_.form->grab().toImage();
    const QRect frame = shown_.form->geometry();
    shown_.form->showMinimized();
    QTRY_VERIFY(shown_.form->isMinimized());
    shown_.form->showNormal();
    QTRY_VERIFY(!shown_.form->isMinimized());
    // Reactivating before the second grab makes active-window drawing, such as focus, match the
    // picture taken before minimizing.
    showActive();
    QCOMPARE(shown_.form->geometry(), frame);
    // QImage comparison checks size, format and every pixel, so any change in contents fails.
    QCOMPARE(shown_.form->grab().toImage(), before);
}

TRV3_GUI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
