// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The About window: what it shows and where, and how it opens from the Help menu, holds the
// program while it is up and goes away again.

#include "SelectionDisplay.h"
#include "TestMain.h"
#include "about/About.h"
#include "main/MainUnit.h"
#include "version/Version.h"
#include "widgets/Artwork.h"
#include "widgets/StaticPicture.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <array>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QString kVersionText = QStringLiteral("Version ") + QLatin1String(Version::kText);

QString pixelText(const QImage& image, int x, int y)
{
    return QStringLiteral("pixel (%1,%2) is #%3")
        .arg(x)
        .arg(y)
        .arg(image.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'));
}

QWidget* component(const TAboutForm& about, const QString& name)
{
    const std::pair<const char*, QWidget*> members[] = {
        {"Label1", about.Label1}, {"Label2", about.Label2}, {"lbl_Version", about.lbl_Version},
        {"btn_OK", about.btn_OK}, {"Image1", about.Image1},
    };
    for (const auto& [member, widget] : members)
        if (name == QLatin1String(member)) return widget;
    return nullptr;
}

enum class Dismiss { ClickOk, SpaceOnFocus, ReturnOnFocus, EnterOnFocus, AltK, LetterK, ShiftK };

// What the test saw while the About window was up; the checks are made once it has gone, so a
// failing check cannot leave its modal loop running.
struct Seen {
    bool ran = false;
    bool shown = false;
    QPointer<TAboutForm> form;
    bool active = false;
    bool modal = false;
    QPoint offCentre;
    QString focus;  // the name, not the widget: the widget is gone once the window has closed
    QString version;
    bool openAfterEscape = false;
    bool openAfterOtherLetter = false;
    int clicks = 0;  // how often OK reported a click
    bool closedByRoute = false;
    bool earlierGone = false;
};

// Runs inside the About window's modal loop: looks at it, then closes it the way asked.
void inspectAndDismiss(Seen& seen, Dismiss how, const QPointer<TAboutForm>& earlier = {})
{
    seen.ran = true;
    seen.form = AboutForm;
    seen.shown = seen.form;
    if (!seen.form) return;
    TAboutForm* about = seen.form;
    seen.active = QTest::qWaitForWindowActive(about);
    seen.modal = QApplication::activeModalWidget() == about;
    seen.offCentre = about->frameGeometry().center() - about->screen()->geometry().center();
    QWidget* const focus = QApplication::focusWidget();
    seen.focus = focus ? focus->objectName() : QStringLiteral("nothing");
    seen.version = about->lbl_Version->text();
    seen.earlierGone = earlier.isNull();

    QWidget* target = focus ? focus : about;
    QSignalSpy clicks(about->btn_OK, &QPushButton::clicked);
    // No cancel button: Escape leaves the window up. A letter that is no accelerator does too.
    QTest::keyClick(target, Qt::Key_Escape);
    QCoreApplication::processEvents();
    seen.openAfterEscape = seen.form && seen.form->isVisible();
    if (seen.form) QTest::keyClick(target, Qt::Key_X);
    QCoreApplication::processEvents();
    seen.openAfterOtherLetter = seen.form && seen.form->isVisible();
    if (!seen.form) return;

    switch (how) {
    case Dismiss::ClickOk: QTest::mouseClick(about->btn_OK, Qt::LeftButton); break;
    case Dismiss::SpaceOnFocus: QTest::keyClick(target, Qt::Key_Space); break;
    case Dismiss::ReturnOnFocus: QTest::keyClick(target, Qt::Key_Return); break;
    case Dismiss::EnterOnFocus: QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier); break;
    case Dismiss::AltK: QTest::keyClick(about, Qt::Key_K, Qt::AltModifier); break;
    case Dismiss::LetterK: QTest::keyClick(target, Qt::Key_K); break;
    case Dismiss::ShiftK: QTest::keyClick(target, Qt::Key_K, Qt::ShiftModifier); break;
    }
    seen.closedByRoute = QTest::qWaitFor([&] { return !seen.form || !seen.form->isVisible(); });
    seen.clicks = int(clicks.count());
    if (!seen.closedByRoute && seen.form) seen.form->reject();  // never leave the loop hanging
}

}  // namespace

Q_DECLARE_METATYPE(Dismiss)

class TestAbout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowIsAFixedWhiteDialogAboveOthers();
    void componentsStandWhereTheLayoutPutsThem_data();
    void componentsStandWhereTheLayoutPutsThem();
    void logoIsTheBuiltInJpegDrawnUnscaled();
    void label1IsDrawnOverTheLogoWithAWhiteFill();
    void okClosesTheModalWindowAndTheMainWindowIsAsBefore_data();
    void okClosesTheModalWindowAndTheMainWindowIsAsBefore();
    void everyShowingBuildsANewWindow();

private:
    // Opens the About window from the Help menu with Alt+H, V; `inside` runs in its modal loop.
    void openFromMenu(TMainForm& main, const std::function<void()>& inside);
};

void TestAbout::windowIsAFixedWhiteDialogAboveOthers()
{
    TAboutForm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));

    QCOMPARE(about.windowTitle(), QStringLiteral("バージョン情報"));
    QCOMPARE(about.size(), QSize(245, 153));
    QCOMPARE(about.minimumSize(), QSize(245, 153));
    QCOMPARE(about.maximumSize(), QSize(245, 153));

    const Qt::WindowFlags flags = about.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), "without it the caption buttons come back");
    for (const auto& [flag, name] : {std::pair{Qt::WindowCloseButtonHint, "close"},
                                     std::pair{Qt::WindowMinimizeButtonHint, "minimize"},
                                     std::pair{Qt::WindowMaximizeButtonHint, "maximize"},
                                     std::pair{Qt::WindowSystemMenuHint, "system menu"}})
        QVERIFY2(!flags.testFlag(flag), qPrintable(QStringLiteral("has a %1 button").arg(name)));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));

    const QImage icon = about.windowIcon().pixmap(32, 32).toImage();
    QVERIFY2(!icon.isNull(), "no window icon");
    QCOMPARE(icon, Artwork::programIcon().pixmap(32, 32).toImage());

    // The corners and the strip under the button belong to no component: window colour.
    const QImage shot = about.grab().toImage();
    for (const QPoint at : {QPoint(0, 0), QPoint(244, 0), QPoint(0, 152), QPoint(244, 152),
                            QPoint(122, 148), QPoint(5, 110)})
        QVERIFY2(shot.pixel(at) == kWhite, qPrintable(pixelText(shot, at.x(), at.y())));
}

void TestAbout::componentsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");  // width and height 0: the label sizes itself to its text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("Label2") << "Label2" << QRect(26, 74, 192, 13) << QString() << "MS UI Gothic"
                            << 13;
    QTest::newRow("lbl_Version") << "lbl_Version" << QRect(78, 96, 0, 0) << kVersionText
                                 << "ＭＳ Ｐゴシック" << 12;
    QTest::newRow("Image1") << "Image1" << QRect(34, 6, 173, 45) << QString() << QString() << 0;
    QTest::newRow("Label1") << "Label1" << QRect(60, 48, 107, 16) << "Sharewea Version"
                            << "Century" << 13;
    QTest::newRow("btn_OK") << "btn_OK" << QRect(72, 120, 101, 21) << "O&K"
                            << "MS UI Gothic" << 13;
}

void TestAbout::componentsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);

    TAboutForm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QWidget* widget = component(about, name);
    QVERIFY2(widget, qPrintable(name + " is missing"));
    QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(&about));
    QVERIFY(widget->isVisible());

    QCOMPARE(widget->pos(), box.topLeft());
    if (box.width() > 0)
        QCOMPARE(widget->size(), box.size());
    else
        QCOMPARE(widget->size(), widget->sizeHint());  // follows its text

    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (!text.isEmpty()) QCOMPARE(label->text(), text);
        QVERIFY2(!label->text().isEmpty(), qPrintable(name + " shows no text"));
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(advance <= label->width(),
                 qPrintable(QStringLiteral("%1's text needs %2 pixels, has %3")
                                .arg(name)
                                .arg(advance)
                                .arg(label->width())));
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) QCOMPARE(button->text(), text);
    if (!family.isEmpty()) {
        QCOMPARE(widget->font().family(), family);
        QCOMPARE(widget->font().pixelSize(), pixelSize);
    }
}

void TestAbout::logoIsTheBuiltInJpegDrawnUnscaled()
{
    QFile file(QStringLiteral(TRV3_RESOURCE_DIR "/logo.jpg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage logo = QImage::fromData(bytes, "JPEG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(logo.size(), QSize(170, 43));

    TAboutForm about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32), logo);

    // On screen at the control's top-left corner, 1:1, except where Label1 lies over it.
    const QImage shot = about.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect label1 = about.Label1->geometry();
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const QPoint at(34 + x, 6 + y);
            if (label1.contains(at)) continue;
            if (shot.pixel(at) != logo.pixel(x, y))
                QFAIL(qPrintable(pixelText(shot, at.x(), at.y()) +
                                 QStringLiteral(", the logo has #%1 there")
                                     .arg(logo.pixel(x, y) & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
}

void TestAbout::label1IsDrawnOverTheLogoWithAWhiteFill()
{
    TAboutForm about;
    QStringList order;
    for (QObject* child : about.children())
        if (child->isWidgetType()) order << child->objectName();
    QCOMPARE(order, (QStringList{"Label2", "lbl_Version", "Image1", "Label1", "btn_OK"}));

    // The real logo is white along its lowest rows, so a black stand-in shows what covers it.
    QPixmap black(about.Image1->size());
    black.fill(Qt::black);
    about.Image1->setPixmap(black);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QImage shot = about.grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Label1's top rows hold no text: white over the logo from row 48 to Image1's bottom row.
    const QRect image = about.Image1->geometry();
    const QRect label = about.Label1->geometry();
    for (int y = label.top(); y <= image.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x)
            QVERIFY2(shot.pixel(x, y) == kWhite, qPrintable(pixelText(shot, x, y)));
        // Beside the label the stand-in still shows: the white is the label's, not a gap.
        QVERIFY2(qGray(shot.pixel(label.left() - 1, y)) == 0,
                 qPrintable(pixelText(shot, label.left() - 1, y)));
    }
}

void TestAbout::openFromMenu(TMainForm& main, const std::function<void()>& inside)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &main, Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY2(main.mHelp->isVisible(), "Alt+H did not open the Help menu");
    // Armed only now: the window's modal loop is the first to run it.
    QTimer::singleShot(0, this, inside);
    QTest::keyClick(main.mHelp, Qt::Key_V);
}

void TestAbout::okClosesTheModalWindowAndTheMainWindowIsAsBefore_data()
{
    QTest::addColumn<Dismiss>("how");
    QTest::newRow("click on OK") << Dismiss::ClickOk;
    QTest::newRow("Space on the focused button") << Dismiss::SpaceOnFocus;
    QTest::newRow("Return on the focused button") << Dismiss::ReturnOnFocus;
    QTest::newRow("keypad Enter on the focused button") << Dismiss::EnterOnFocus;
    QTest::newRow("Alt+K") << Dismiss::AltK;
    QTest::newRow("K alone") << Dismiss::LetterK;
    QTest::newRow("Shift+K") << Dismiss::ShiftK;
}

void TestAbout::okClosesTheModalWindowAndTheMainWindowIsAsBefore()
{
    QFETCH(Dismiss, how);
    TMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    const QString before = selectionDisplay(main);

    Seen seen;
    openFromMenu(main, [&] { inspectAndDismiss(seen, how); });
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY2(seen.ran, "the About window's modal loop never ran");

    QVERIFY2(seen.shown, "Alt+H, V showed no About window");
    QVERIFY(seen.active);
    QVERIFY2(seen.modal, "the About window is not the active modal window");
    QVERIFY2(qAbs(seen.offCentre.x()) <= 1 && qAbs(seen.offCentre.y()) <= 1,
             qPrintable(QStringLiteral("the window's centre is %1,%2 off the screen's")
                            .arg(seen.offCentre.x())
                            .arg(seen.offCentre.y())));
    QVERIFY2(seen.focus == QLatin1String("btn_OK"), qPrintable("the focus is on " + seen.focus));
    QVERIFY2(seen.openAfterEscape, "Escape closed the window");
    QVERIFY2(seen.openAfterOtherLetter, "X, no accelerator, closed the window");
    QVERIFY2(seen.closedByRoute, "the window stayed open");
    QCOMPARE(seen.clicks, 1);

    QCOMPARE(AboutForm, nullptr);
    QVERIFY2(seen.form.isNull(), "the closed About window was not destroyed");
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(selectionDisplay(main), before);
}

void TestAbout::everyShowingBuildsANewWindow()
{
    TMainForm main;
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    Seen first;
    openFromMenu(main, [&] { inspectAndDismiss(first, Dismiss::ClickOk); });
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(first.ran);
    // A desktop gives the activation back to the main window; the offscreen platform does not.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    const QPointer<TAboutForm> earlier = first.form;
    Seen second;
    openFromMenu(main, [&] { inspectAndDismiss(second, Dismiss::ClickOk, earlier); });
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(second.ran);

    QVERIFY2(first.shown && second.shown, "Alt+H, V showed no About window");
    QVERIFY2(second.earlierGone, "the first window still existed during the second showing");
    QCOMPARE(first.version, kVersionText);
    QCOMPARE(second.version, kVersionText);
    QVERIFY(first.closedByRoute && second.closedByRoute);
    QVERIFY(second.form.isNull());
    QCOMPARE(AboutForm, nullptr);
}

TRV3_GUI_TEST_MAIN(TestAbout)
#include "tst_about.moc"
