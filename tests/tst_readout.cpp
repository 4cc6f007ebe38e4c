// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The prediction read out of the window other than by eye: Ctrl+C puts it on the clipboard as a
// line of text, and a screen reader finds each frame and picture named by its role and bracket.

#include "ClickLabel.h"
#include "MainUnit.h"
#include "Picture.h"
#include "Shape.h"
#include "TestMain.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>

#include <functional>
#include <memory>

namespace {

// The selection and every picture's place and visibility: what must not change on a copy.
QString display(const TMainForm& form)
{
    QStringList parts{
        QStringLiteral("%1/%2/%3").arg(form.WakuMode).arg(form.KaimeMode).arg(form.JikuIndex)};
    for (const Picture* picture : form.NumberImages)
        parts << QStringLiteral("%1@%2,%3%4")
                     .arg(picture->objectName())
                     .arg(picture->x())
                     .arg(picture->y())
                     .arg(picture->isVisible() ? QString() : QStringLiteral(" hidden"));
    return parts.join(u' ');
}

// What an assistive technology reads as the widget's name.
QString spokenName(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    return node ? node->text(QAccessible::Name) : QStringLiteral("(no accessible interface)");
}

using Gestures = std::function<void(TMainForm&)>;

// Arrow keys on a closed list box after a click on its caption, as a person picks by keyboard.
void pickByKeys(ClickLabel* caption, QComboBox* box, int row)
{
    QTest::mouseClick(caption, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    while (box->currentIndex() < row)
        QTest::keyClick(box, Qt::Key_Down);
}

void sixBracketsByMenu(TMainForm& form)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(form.mMode->isVisible());
    QTest::keyClick(form.mMode, Qt::Key_6);
    QTRY_VERIFY(!form.mMode->isVisible());
}

}  // namespace

class TestReadout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void ctrlCCopiesTheShownPredictionAndChangesNothing_data();
    void ctrlCCopiesTheShownPredictionAndChangesNothing();
    void framesAndPicturesAreNamedForScreenReaders_data();
    void framesAndPicturesAreNamedForScreenReaders();

private:
    void addSelections();
    std::unique_ptr<TMainForm> form_;
};

void TestReadout::init()
{
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form_->cb_Waku));
}

void TestReadout::cleanup()
{
    form_.reset();
}

// Each row: the gestures that lead to a selection, the copied line, and the names of the axis
// frame and of partner frames 1 to 4 that a screen reader finds there.
void TestReadout::addSelections()
{
    QTest::addColumn<Gestures>("gestures");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("start-up") << Gestures([](TMainForm&) {})
                              << QStringLiteral("枠連 1 - 4,6,2,3 (4点)")
                              << QStringList{"軸 1枠", "相手1 4枠", "相手2 6枠", "相手3 2枠",
                                             "相手4 3枠"};
    QTest::newRow("eight, favourite, axis 3")
        << Gestures([](TMainForm& f) { pickByKeys(f.Label3, f.cb_Jiku, 2); })
        << QStringLiteral("枠連 3 - 2,1,5,8 (4点)")
        << QStringList{"軸 3枠", "相手1 2枠", "相手2 1枠", "相手3 5枠", "相手4 8枠"};
    QTest::newRow("six, longshot, axis 1")
        << Gestures([](TMainForm& f) {
               sixBracketsByMenu(f);
               pickByKeys(f.Label2, f.cb_Kaime, 1);
           })
        << QStringLiteral("枠連 1 - 4,6,2 (3点)")
        << QStringList{"軸 1枠", "相手1 4枠", "相手2 6枠", "相手3 2枠", "相手4"};
}

void TestReadout::ctrlCCopiesTheShownPredictionAndChangesNothing_data()
{
    addSelections();
}

void TestReadout::ctrlCCopiesTheShownPredictionAndChangesNothing()
{
    QFETCH(Gestures, gestures);
    QFETCH(QString, line);
    gestures(*form_);
    if (QTest::currentTestFailed()) return;
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    const QString before = display(*form_);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);

    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QGuiApplication::clipboard()->text(), line);
    QCOMPARE(display(*form_), before);
    QCOMPARE(QApplication::focusWidget(), focus);
}

void TestReadout::framesAndPicturesAreNamedForScreenReaders_data()
{
    addSelections();
}

void TestReadout::framesAndPicturesAreNamedForScreenReaders()
{
    QFETCH(Gestures, gestures);
    QFETCH(QStringList, names);
    gestures(*form_);
    if (QTest::currentTestFailed()) return;

    Shape* const frames[] = {form_->shp_Sel, form_->shp_w1, form_->shp_w2, form_->shp_w3,
                             form_->shp_w4};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        QCOMPARE(spokenName(frames[i]), names[qsizetype(i)]);
        // The picture standing in the frame carries the frame's name.
        for (Picture* picture : form_->NumberImages)
            if (picture->isVisible() && frames[i]->geometry().contains(picture->geometry()))
                QCOMPARE(spokenName(picture), names[qsizetype(i)]);
    }
}

TRV3_GUI_TEST_MAIN(TestReadout)
#include "tst_readout.moc"
