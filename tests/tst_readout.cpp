// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The prediction read out of the window other than by eye: Ctrl+C puts it on the clipboard as a
// line of text, and a screen reader finds the lists named by caption and value, then the
// prediction once, as named pictures in frame order; the About window describes itself whole.

#include "TestMain.h"
#include "about/About.h"
#include "main/MainUnit.h"
#include "widgets/ClickLabel.h"
#include "widgets/Picture.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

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

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The children that an assistive technology finds under `node`, as "role:name".
QStringList childrenOf(QAccessibleInterface* node)
{
    QStringList found;
    for (int i = 0; node && i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        found << (child ? QStringLiteral("%1:%2")
                              .arg(int(child->role()), 0, 16)
                              .arg(child->text(QAccessible::Name))
                        : QStringLiteral("(null)"));
    }
    return found;
}

QString entry(QAccessible::Role role, const QString& name)
{
    return QStringLiteral("%1:%2").arg(int(role), 0, 16).arg(name);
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
    void predictionIsReadOnceInFrameOrder_data();
    void predictionIsReadOnceInFrameOrder();
    void listsAreNamedByCaptionAndValueAndLabelled();
    void aboutDescribesItselfWhole();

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
    QTest::addColumn<QString>("phrase");
    QTest::newRow("start-up") << Gestures([](TMainForm&) {})
                              << QStringLiteral("枠連 1 - 4,6,2,3 (4点)")
                              << QStringList{"軸 1枠", "相手1 4枠", "相手2 6枠", "相手3 2枠",
                                             "相手4 3枠"}
                              << QStringLiteral("軸 1枠、相手 4、6、2、3");
    QTest::newRow("eight, favourite, axis 3")
        << Gestures([](TMainForm& f) { pickByKeys(f.Label3, f.cb_Jiku, 2); })
        << QStringLiteral("枠連 3 - 2,1,5,8 (4点)")
        << QStringList{"軸 3枠", "相手1 2枠", "相手2 1枠", "相手3 5枠", "相手4 8枠"}
        << QStringLiteral("軸 3枠、相手 2、1、5、8");
    QTest::newRow("six, longshot, axis 1")
        << Gestures([](TMainForm& f) {
               sixBracketsByMenu(f);
               pickByKeys(f.Label2, f.cb_Kaime, 1);
           })
        << QStringLiteral("枠連 1 - 4,6,2 (3点)")
        << QStringList{"軸 1枠", "相手1 4枠", "相手2 6枠", "相手3 2枠"}
        << QStringLiteral("軸 1枠、相手 4、6、2");
    // A change of the lists made in code draws nothing: what is read stays what is shown.
    QTest::newRow("axis list moved in code")
        << Gestures([](TMainForm& f) {
               pickByKeys(f.Label3, f.cb_Jiku, 2);
               f.cb_Jiku->setCurrentIndex(5);
           })
        << QStringLiteral("枠連 3 - 2,1,5,8 (4点)")
        << QStringList{"軸 3枠", "相手1 2枠", "相手2 1枠", "相手3 5枠", "相手4 8枠"}
        << QStringLiteral("軸 3枠、相手 2、1、5、8");
    QTest::newRow("axis list emptied in code")
        << Gestures([](TMainForm& f) { f.cb_Jiku->clear(); })
        << QStringLiteral("枠連 1 - 4,6,2,3 (4点)")
        << QStringList{"軸 1枠", "相手1 4枠", "相手2 6枠", "相手3 2枠", "相手4 3枠"}
        << QStringLiteral("軸 1枠、相手 4、6、2、3");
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

void TestReadout::predictionIsReadOnceInFrameOrder_data()
{
    addSelections();
}

// The captions with their lists, then one picture per shown frame in frame order, then the
// announcement; no frame, bar or raw picture, and no name twice.
void TestReadout::predictionIsReadOnceInFrameOrder()
{
    QFETCH(Gestures, gestures);
    QFETCH(QStringList, names);
    QFETCH(QString, phrase);
    gestures(*form_);
    if (QTest::currentTestFailed()) return;

    QStringList expected;
    for (QWidget* w :
         std::initializer_list<QWidget*>{form_->Label1, form_->cb_Waku, form_->Label2,
                                         form_->cb_Kaime, form_->Label3, form_->cb_Jiku})
        expected << entry(accessible(w)->role(), accessible(w)->text(QAccessible::Name));
    for (const QString& name : names)
        expected << entry(QAccessible::Graphic, name);
    const QStringList found = childrenOf(accessible(form_->clientArea()));
    QCOMPARE(found.mid(0, expected.size()), expected);
    QCOMPARE(found.size(), expected.size() + 1);  // and the announcement last
    QVERIFY(found.last().startsWith(entry(QAccessible::Notification, QString())));
    QCOMPARE(QSet<QString>(found.begin(), found.end()).size(), found.size());

    QAccessibleInterface* area = accessible(form_->clientArea());
    for (int i = 0; i < area->childCount(); ++i) {
        QAccessibleInterface* child = area->child(i);
        QCOMPARE(area->indexOfChild(child), i);
        QCOMPARE(child->parent(), area);
        QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(found[i]));
        if (child->role() == QAccessible::Graphic) {
            // Where a sighted user sees that picture.
            const QRect place =
                child->rect().translated(-form_->clientArea()->mapToGlobal(QPoint()));
            QCOMPARE(place.size(), QSize(64, 64));
            const int bracket = child->text(QAccessible::Name).section(u' ', 1).chopped(1).toInt();
            QCOMPARE(form_->NumberImages[std::size_t(bracket - 1)]->geometry(), place);
        }
    }
    for (QComboBox* box : {form_->cb_Waku, form_->cb_Kaime, form_->cb_Jiku})
        QCOMPARE(accessible(box)->text(QAccessible::Description), phrase);
}

void TestReadout::listsAreNamedByCaptionAndValueAndLabelled()
{
    const struct {
        QComboBox* box;
        ClickLabel* caption;
        const char* name;
    } lists[] = {{form_->cb_Waku, form_->Label1, "枠制選択 ８枠"},
                 {form_->cb_Kaime, form_->Label2, "買目選択 本命"},
                 {form_->cb_Jiku, form_->Label3, "軸枠選択 １枠"}};
    for (const auto& list : lists) {
        QAccessibleInterface* box = accessible(list.box);
        QAccessibleInterface* caption = accessible(list.caption);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8(list.name));
        QCOMPARE(box->text(QAccessible::Value), list.box->currentText());
        // The value as text, where a screen reader looks for it on a list without children.
        QVERIFY(box->textInterface());
        QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()),
                 list.box->currentText());
        const auto labelledBy = box->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.first().first, caption);
        const auto labelFor = caption->relations(QAccessible::Labelled);
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.first().first, box);
        QCOMPARE(list.caption->buddy(), list.box);
    }
    pickByKeys(form_->Label3, form_->cb_Jiku, 4);
    QCOMPARE(accessible(form_->cb_Jiku)->text(QAccessible::Name), QStringLiteral("軸枠選択 ５枠"));
}

void TestReadout::aboutDescribesItselfWhole()
{
    TAboutForm about;
    QAccessibleInterface* dialog = accessible(&about);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("バージョン情報"));
    const QString description = dialog->text(QAccessible::Description);
    for (const QString& part : {QStringLiteral("Torvane"), about.Label1->text(),
                                about.Label2->text(), about.lbl_Version->text()})
        QVERIFY2(description.contains(part), qPrintable(description));

    QStringList found = childrenOf(dialog);
    QCOMPARE(found.first(), entry(QAccessible::Graphic, QStringLiteral("Torvane")));
    QCOMPARE(found.size(), 5);  // the logo, three lines, OK
    QCOMPARE(QSet<QString>(found.begin(), found.end()).size(), found.size());
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface* child = dialog->child(i);
        QCOMPARE(child->parent(), dialog);
        QVERIFY(!child->text(QAccessible::Name).isEmpty());
        // Every line labels the window, so none is read again as loose text.
        if (child->role() == QAccessible::StaticText)
            QCOMPARE(child->relations(QAccessible::Labelled).value(0).first, dialog);
    }
    QCOMPARE(dialog->child(0)->rect().translated(-about.mapToGlobal(QPoint())),
             QRect(34, 6, 173, 45));
    QCOMPARE(dialog->child(4)->object(), about.btn_OK);
}

TRV3_GUI_TEST_MAIN(TestReadout)
#include "tst_readout.moc"
