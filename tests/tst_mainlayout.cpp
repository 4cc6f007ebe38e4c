// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The main window as the user first sees it: where every component sits, the pixels of the
// frames, bars and pictures, the fonts and lists of the choices, the menu with its access keys,
// the keyboard focus, and that minimizing changes nothing.

#include "TestMain.h"
#include "main/MainUnit.h"
#include "main/Prediction.h"
#include "widgets/ClickLabel.h"
#include "widgets/ClientArea.h"
#include "widgets/MessageBox.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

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

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

QString hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QRgb rgbOf(std::uint32_t bgrValue)
{
    return qRgb(int(bgrValue & 0xFF), int((bgrValue >> 8) & 0xFF), int((bgrValue >> 16) & 0xFF));
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

}  // namespace

class TestMainLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void componentSitsInItsBox_data();
    void componentSitsInItsBox();
    void windowIsFixedAroundTheClientArea();
    void componentsArePaintedInCreationOrder();

    void frameOutlineIsFourPixelsRoundAWhiteInside_data() { addFrames(); }
    void frameOutlineIsFourPixelsRoundAWhiteInside();
    void frameCornersAreQuarterCirclesNineteenAcross_data() { addFrames(); }
    void frameCornersAreQuarterCirclesNineteenAcross();
    void barJointShowsBlackPatchOnTheOutline_data();
    void barJointShowsBlackPatchOnTheOutline();
    void horizontalBarCoversExactlyItsBox();

    void startUpShowsFivePicturesAndNoStoredOne();
    void pictureHoldsItsCommittedImage_data();
    void pictureHoldsItsCommittedImage();
    void shownPictureLeavesWhiteBandInsideItsFrame_data();
    void shownPictureLeavesWhiteBandInsideItsFrame();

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
    static void addFrames();
    void showActive();
    QImage grabClient() const;
    QObject* component(const char* name) const;
    QRect boxOf(const char* name) const;
    bool underBar(const QPoint& p) const;
    QRgb buttonFace() const;

    std::unique_ptr<TMainForm> form_;
    QList<MessageBoxRequest> boxes_;
};

void TestMainLayout::initTestCase()
{
    MessageBox::setPresenter([this](const MessageBoxRequest& r) { boxes_.append(r); });
}

void TestMainLayout::cleanupTestCase()
{
    MessageBox::setPresenter({});
}

void TestMainLayout::init()
{
    boxes_.clear();
    form_ = std::make_unique<TMainForm>();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
}

void TestMainLayout::cleanup()
{
    form_.reset();
    QVERIFY2(boxes_.isEmpty(), qPrintable(QStringLiteral("unexpected message box: ") +
                                          (boxes_.isEmpty() ? QString() : boxes_.first().text)));
}

void TestMainLayout::showActive()
{
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

QImage TestMainLayout::grabClient() const
{
    return form_->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A control painted by the client area or a widget of its own.
QObject* TestMainLayout::component(const char* name) const
{
    return form_->clientArea()->findChild<QObject*>(QLatin1String(name),
                                                    Qt::FindDirectChildrenOnly);
}

QRect TestMainLayout::boxOf(const char* name) const
{
    if (const auto* control = qobject_cast<const GraphicControl*>(component(name)))
        return control->geometry();
    if (const auto* widget = qobject_cast<const QWidget*>(component(name)))
        return widget->geometry();
    return QRect();
}

bool TestMainLayout::underBar(const QPoint& p) const
{
    for (const Shape* bar :
         {form_->Line_H, form_->Line_V, form_->Shape2, form_->Shape3, form_->Shape4})
        if (bar->isVisible() && bar->geometry().contains(p)) return true;
    return false;
}

QRgb TestMainLayout::buttonFace() const
{
    return form_->clientArea()->palette().color(QPalette::Button).rgb();
}

// ---- Geometry ----

void TestMainLayout::componentSitsInItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    const auto row = [](const char* name, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h);
    };
    row("shp_Sel", 108, 10, 80, 80);
    row("shp_w1", 12, 142, 80, 80);
    row("shp_w2", 108, 142, 80, 80);
    row("shp_w3", 204, 142, 80, 80);
    row("shp_w4", 300, 142, 80, 80);
    row("Line_H", 50, 114, 293, 4);
    row("Line_V", 338, 112, 4, 32);
    row("Shape2", 50, 112, 4, 32);
    row("Shape3", 146, 88, 4, 56);
    row("Shape4", 242, 112, 4, 32);
    row("Label1", 196, 14, 80, 15);
    row("Label2", 196, 43, 80, 15);
    row("Label3", 196, 72, 80, 15);
    // Start-up moves the five pictures it shows into frames; these three stay where built.
    row("img_N5", 30, 2, 64, 64);
    row("img_N7", 36, 26, 64, 64);
    row("img_N8", 14, 20, 64, 64);
    row("cb_Waku", 280, 10, 64, 23);
    row("cb_Kaime", 280, 39, 64, 21);
    row("cb_Jiku", 280, 69, 64, 21);
}

void TestMainLayout::componentSitsInItsBox()
{
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QVERIFY2(component(qPrintable(name)),
             qPrintable(name + QStringLiteral(" is not a child of the client area")));
    QCOMPARE(boxOf(qPrintable(name)), box);
}

void TestMainLayout::windowIsFixedAroundTheClientArea()
{
    const QWidget* client = form_->clientArea();
    const QRect bar = form_->MainMenu->geometry();
    QCOMPARE(client->size(), QSize(392, 235));
    QCOMPARE(bar.topLeft(), QPoint(0, 0));
    QCOMPARE(client->geometry().topLeft(), QPoint(0, bar.bottom() + 1));
    QCOMPARE(form_->size(), QSize(392, bar.height() + 235));
    QCOMPARE(form_->minimumSize(), form_->size());
    QCOMPARE(form_->maximumSize(), form_->size());

    // Centred on the primary screen, the frame round the window included.
    const QPoint offCentre =
        form_->frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
    QVERIFY2(qAbs(offCentre.x()) <= 1 && qAbs(offCentre.y()) <= 1,
             qPrintable(QStringLiteral("the window's centre is %1,%2 off the screen's")
                            .arg(offCentre.x())
                            .arg(offCentre.y())));

    QCOMPARE(form_->windowTitle(), QStringLiteral("Torvane Share-Version"));
    const Qt::WindowFlags flags = form_->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Window);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));  // only the buttons asked for below
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));

    const QIcon icon = form_->windowIcon();
    QVERIFY(!icon.isNull());
    QVERIFY2(icon.availableSizes().contains(QSize(32, 32)),
             "the window icon has no 32x32 picture of its own");
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

// The frames, bars and pictures are painted by the client area in the order they were made, under
// the labels and lists, which are widgets of their own. No picture ever meets a label, wherever
// the layout and the prediction put it, so that the labels' standing above them never shows.
void TestMainLayout::componentsArePaintedInCreationOrder()
{
    const QStringList creationOrder = {
        "shp_Sel", "shp_w1", "shp_w2", "shp_w3", "shp_w4", "Line_H",  "Line_V",   "Shape2",
        "Shape3",  "Shape4", "Label1", "Label2", "Label3", "img_N2",  "img_N3",   "img_N4",
        "img_N5",  "img_N6", "img_N7", "img_N8", "img_N1", "cb_Waku", "cb_Kaime", "cb_Jiku"};
    QStringList made;
    for (const QObject* child : form_->clientArea()->children())
        if (!child->objectName().isEmpty()) made << child->objectName();
    QCOMPARE(made, creationOrder);

    QStringList painted;  // bottom first
    for (const GraphicControl* control : form_->clientArea()->controls())
        painted << control->objectName();
    for (const QObject* child : form_->clientArea()->children())
        if (child->isWidgetType()) painted << child->objectName();
    QStringList paintedInCreationOrder = creationOrder;
    for (const char* label : {"Label1", "Label2", "Label3"}) {
        paintedInCreationOrder.removeOne(QLatin1String(label));
        paintedInCreationOrder.insert(paintedInCreationOrder.indexOf("cb_Waku"), label);
    }
    QCOMPARE(painted, paintedInCreationOrder);

    QList<QRect> pictureBoxes;
    for (int frame = 0; frame < Prediction::kFrames; ++frame)
        pictureBoxes << form_->picturePlace(frame);
    for (const Picture* picture : form_->findChildren<Picture*>())
        pictureBoxes << picture->geometry();  // where the start-up left each
    for (const ClickLabel* label : {form_->Label1, form_->Label2, form_->Label3})
        for (const QRect& box : pictureBoxes)
            QVERIFY2(!label->geometry().intersects(box),
                     qPrintable(QStringLiteral("%1 meets a picture's place at %2,%3")
                                    .arg(label->objectName())
                                    .arg(box.x())
                                    .arg(box.y())));
}

// ---- Frames and bars ----

void TestMainLayout::addFrames()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("axis frame, red") << QStringLiteral("shp_Sel");
    QTest::newRow("partner frame 2, black") << QStringLiteral("shp_w2");
}

// Pixels inside the frame's box that the picture in it or a bar over it paints are not the
// frame's; everything else of the box is outline, white inside, or background.
void TestMainLayout::frameOutlineIsFourPixelsRoundAWhiteInside()
{
    QFETCH(QString, name);
    const auto* frame = qobject_cast<Shape*>(component(qPrintable(name)));
    QVERIFY(frame);
    const QImage img = grabClient();
    const QRect box = frame->geometry();
    const QRgb pen = rgbOf(frame->penColor());
    const QRgb face = buttonFace();
    const QRect picture = box.adjusted(8, 8, -8, -8);

    // Along the straight part of each side: 4 outline pixels from the edge in, then white.
    const QPoint corner = box.topLeft();
    for (int t = 12; t <= 67; ++t) {
        for (int depth = 0; depth < 8; ++depth) {
            const QRgb want = depth < 4 ? pen : kWhite;
            for (const QPoint& d : {QPoint(t, depth), QPoint(t, 79 - depth), QPoint(depth, t),
                                    QPoint(79 - depth, t)}) {
                const QPoint p = corner + d;
                if (underBar(p)) continue;
                const QRgb got = img.pixel(p) | 0xFF000000u;
                QVERIFY2(got == want,
                         qPrintable(QStringLiteral("%1: pixel (%2,%3), %4 in from the edge, is "
                                                   "%5, want %6 (%7)")
                                        .arg(name)
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(depth)
                                        .arg(hex(got), hex(want),
                                             depth < 4 ? QStringLiteral("outline")
                                                       : QStringLiteral("inside"))));
            }
        }
    }

    // Drawn without smoothing: no other colour anywhere in the box.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QPoint p(x, y);
            if (picture.contains(p) || underBar(p)) continue;
            const QRgb got = img.pixel(p) | 0xFF000000u;
            QVERIFY2(got == pen || got == kWhite || got == face,
                     qPrintable(QStringLiteral("pixel (%1,%2) of %3 is %4: neither outline, "
                                               "white nor background")
                                    .arg(x)
                                    .arg(y)
                                    .arg(name, hex(got))));
        }
}

// The centre line of the outline runs 2 pixels inside the box and rounds each corner on a
// circle 19 across. The pixels below tell that apart from a square corner and from circles of
// 18 or 20; they are given for the top-left corner and mirrored to the other three.
void TestMainLayout::frameCornersAreQuarterCirclesNineteenAcross()
{
    QFETCH(QString, name);
    const auto* frame = qobject_cast<Shape*>(component(qPrintable(name)));
    QVERIFY(frame);
    const QImage img = grabClient();
    const QRect box = frame->geometry();
    const QRgb pen = rgbOf(frame->penColor());
    const QRgb face = buttonFace();

    enum Want { Back, Pen, White };
    struct Probe {
        int x, y;
        Want want;
    };
    const Probe probes[] = {
        {0, 0, Back}, {2, 2, Back}, {7, 0, Back},  {0, 7, Back},  {5, 1, Back},
        {1, 5, Back}, {8, 0, Pen},  {0, 8, Pen},   {3, 3, Pen},   {5, 5, Pen},
        {8, 4, Pen},  {4, 8, Pen},  {6, 6, White}, {9, 4, White}, {4, 9, White},
    };
    const char* corners[] = {"top-left", "top-right", "bottom-left", "bottom-right"};
    for (int corner = 0; corner < 4; ++corner) {
        for (const Probe& probe : probes) {
            const int dx = corner & 1 ? 79 - probe.x : probe.x;
            const int dy = corner & 2 ? 79 - probe.y : probe.y;
            const QPoint p = box.topLeft() + QPoint(dx, dy);
            const QRgb want = probe.want == Back ? face : probe.want == Pen ? pen : kWhite;
            const QRgb got = img.pixel(p) | 0xFF000000u;
            QVERIFY2(got == want,
                     qPrintable(QStringLiteral("%1 corner of %2: pixel (%3,%4) of the box is "
                                               "%5, want %6")
                                    .arg(QLatin1String(corners[corner]), name)
                                    .arg(probe.x)
                                    .arg(probe.y)
                                    .arg(hex(got), hex(want))));
        }
    }
}

void TestMainLayout::barJointShowsBlackPatchOnTheOutline_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QRect>("patch");
    QTest::newRow("axis frame bottom") << QStringLiteral("shp_Sel") << QRect(146, 88, 4, 2);
    QTest::newRow("partner 1 top") << QStringLiteral("shp_w1") << QRect(50, 142, 4, 2);
    QTest::newRow("partner 2 top") << QStringLiteral("shp_w2") << QRect(146, 142, 4, 2);
    QTest::newRow("partner 3 top") << QStringLiteral("shp_w3") << QRect(242, 142, 4, 2);
    QTest::newRow("partner 4 top") << QStringLiteral("shp_w4") << QRect(338, 142, 4, 2);
}

// The bar is painted over the outline: black under the bar, the outline's own colour on
// either side of it.
void TestMainLayout::barJointShowsBlackPatchOnTheOutline()
{
    QFETCH(QString, frame);
    QFETCH(QRect, patch);
    const auto* shape = qobject_cast<Shape*>(component(qPrintable(frame)));
    QVERIFY(shape);
    const QImage img = grabClient();
    const QRgb pen = rgbOf(shape->penColor());
    for (int y = patch.top(); y <= patch.bottom(); ++y) {
        for (int x = patch.left() - 1; x <= patch.right() + 1; ++x) {
            const bool inPatch = patch.contains(x, y);
            const QRgb want = inPatch ? kBlack : pen;
            const QRgb got = img.pixel(x, y) | 0xFF000000u;
            QVERIFY2(got == want, qPrintable(QStringLiteral("pixel (%1,%2) is %3, want %4 (%5)")
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(hex(got), hex(want),
                                                      inPatch ? QStringLiteral("bar")
                                                              : QStringLiteral("outline"))));
        }
    }
}

void TestMainLayout::horizontalBarCoversExactlyItsBox()
{
    const QImage img = grabClient();
    const QRgb face = buttonFace();
    for (int y = 114; y <= 117; ++y)
        for (int x = 50; x <= 342; ++x)
            QVERIFY2((img.pixel(x, y) | 0xFF000000u) == kBlack,
                     qPrintable(QStringLiteral("bar pixel (%1,%2) is %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(hex(img.pixel(x, y)))));
    // Just beyond each end and above and below, where no other component lies.
    const QPoint outside[] = {{49, 115},  {343, 115}, {100, 113},
                              {100, 118}, {300, 113}, {300, 118}};
    for (const QPoint& p : outside)
        QVERIFY2((img.pixel(p) | 0xFF000000u) == face,
                 qPrintable(QStringLiteral("pixel (%1,%2) beside the bar is %3, want the "
                                           "background %4")
                                .arg(p.x())
                                .arg(p.y())
                                .arg(hex(img.pixel(p)), hex(face))));
}

// ---- Pictures ----

void TestMainLayout::startUpShowsFivePicturesAndNoStoredOne()
{
    int shown = 0;
    for (const Picture* picture : form_->findChildren<Picture*>()) {
        QCOMPARE(picture->size(), QSize(64, 64));
        if (picture->isVisible()) ++shown;
    }
    QCOMPARE(form_->findChildren<Picture*>().size(), 8);
    QCOMPARE(shown, 5);
    // The stored places overlap in the top-left corner; nothing may show there.
    const QImage img = grabClient();
    const QRgb face = buttonFace();
    for (int y = 0; y < 110; ++y)
        for (int x = 0; x < 108; ++x)
            QVERIFY2((img.pixel(x, y) | 0xFF000000u) == face,
                     qPrintable(QStringLiteral("pixel (%1,%2) in the corner of the stored "
                                               "pictures is %3")
                                    .arg(x)
                                    .arg(y)
                                    .arg(hex(img.pixel(x, y)))));
}

void TestMainLayout::pictureHoldsItsCommittedImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bracket");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("img_N%d", n) << QStringLiteral("img_N%1").arg(n) << n;
}

void TestMainLayout::pictureHoldsItsCommittedImage()
{
    QFETCH(QString, name);
    QFETCH(int, bracket);
    const auto* picture = qobject_cast<Picture*>(component(qPrintable(name)));
    QVERIFY(picture);
    const QString file = QStringLiteral(TRV3_RESOURCE_DIR "/number-%1.png").arg(bracket);
    const QImage committed(file);
    QVERIFY2(!committed.isNull(), qPrintable(file));
    const QImage held = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(held.size(), committed.size());
    QCOMPARE(held, committed.convertToFormat(QImage::Format_RGB32));
}

void TestMainLayout::shownPictureLeavesWhiteBandInsideItsFrame_data()
{
    QTest::addColumn<QString>("frame");
    for (const char* name : {"shp_Sel", "shp_w1", "shp_w2", "shp_w3", "shp_w4"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Whatever the prediction puts in the frame: 4 outline, 4 white, then the picture at 1:1.
void TestMainLayout::shownPictureLeavesWhiteBandInsideItsFrame()
{
    QFETCH(QString, frame);
    const auto* shape = qobject_cast<Shape*>(component(qPrintable(frame)));
    QVERIFY(shape);
    const QRect box = shape->geometry();
    const Picture* inFrame = nullptr;
    for (const Picture* picture : form_->findChildren<Picture*>())
        if (picture->isVisible() && box.intersects(picture->geometry())) inFrame = picture;
    QVERIFY2(inFrame, "start-up left the frame empty");
    QCOMPARE(inFrame->geometry(), box.adjusted(8, 8, -8, -8));

    const QImage img = grabClient();
    const QImage pixels = inFrame->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(img.copy(inFrame->geometry()), pixels);

    const QRgb pen = rgbOf(shape->penColor());
    // Across the middle of each side, away from any bar: outline, band, picture edge.
    struct Side {
        const char* what;
        QPoint start;
        QPoint step;
    };
    const Side sides[] = {
        {"left", box.topLeft() + QPoint(0, 30), {1, 0}},
        {"right", box.topRight() + QPoint(0, 30), {-1, 0}},
        {"top", box.topLeft() + QPoint(30, 0), {0, 1}},
        {"bottom", box.bottomLeft() + QPoint(30, 0), {0, -1}},
    };
    for (const Side& side : sides) {
        for (int depth = 0; depth <= 8; ++depth) {
            const QPoint p = side.start + side.step * depth;
            const QRgb want = depth < 4   ? pen
                              : depth < 8 ? kWhite
                                          : pixels.pixel(p - inFrame->pos());
            const QRgb got = img.pixel(p) | 0xFF000000u;
            QVERIFY2(got == (want | 0xFF000000u),
                     qPrintable(QStringLiteral("%1 side: pixel (%2,%3), %4 in, is %5, want %6")
                                    .arg(QLatin1String(side.what))
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(depth)
                                    .arg(hex(got), hex(want))));
        }
    }
}

// ---- Labels and combo boxes ----

void TestMainLayout::choiceFontIsBoldJapaneseGothicOf15Pixels_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"Label1", "Label2", "Label3", "cb_Waku", "cb_Kaime", "cb_Jiku"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestMainLayout::choiceFontIsBoldJapaneseGothicOf15Pixels()
{
    QFETCH(QString, name);
    const auto* w = qobject_cast<const QWidget*>(component(qPrintable(name)));
    QVERIFY(w);
    const QFontInfo info = w->fontInfo();
    QCOMPARE(info.family(), QStringLiteral("IPAGothic"));
    QCOMPARE(info.pixelSize(), 15);
    QVERIFY2(info.bold(), qPrintable(QStringLiteral("weight %1").arg(info.weight())));
}

void TestMainLayout::labelReadsItsChoiceAndFitsItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("Label1") << QStringLiteral("Label1") << QStringLiteral("枠制選択：");
    QTest::newRow("Label2") << QStringLiteral("Label2") << QStringLiteral("買目選択：");
    QTest::newRow("Label3") << QStringLiteral("Label3") << QStringLiteral("軸枠選択：");
}

// The text is drawn once more in a roomier label of the same kind: nothing of it may reach
// beyond the first 80 columns and 15 rows, or the real label would cut it off.
void TestMainLayout::labelReadsItsChoiceAndFitsItsBox()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    const auto* label = qobject_cast<ClickLabel*>(component(qPrintable(name)));
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    const QFontMetrics metrics(label->font());
    QVERIFY2(metrics.horizontalAdvance(text) <= 80,
             qPrintable(QStringLiteral("text %1 wide").arg(metrics.horizontalAdvance(text))));

    ClickLabel roomy(text, nullptr);
    roomy.setFont(label->font());
    roomy.resize(120, 40);
    const QImage img = roomy.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = img.pixel(img.width() - 1, img.height() - 1);
    int right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != background) {
                right = qMax(right, x);
                bottom = qMax(bottom, y);
            }
    QVERIFY2(right >= 0, "the text draws nothing");
    QVERIFY2(
        right < 80 && bottom < 15,
        qPrintable(QStringLiteral("the text reaches column %1 and row %2").arg(right).arg(bottom)));
}

void TestMainLayout::comboBoxIsPickOnlyListOfItsItems_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("height");
    QTest::newRow("cb_Waku") << QStringLiteral("cb_Waku")
                             << QStringList{QStringLiteral("８枠"), QStringLiteral("６枠")} << 23;
    QTest::newRow("cb_Kaime") << QStringLiteral("cb_Kaime")
                              << QStringList{QStringLiteral("本命"), QStringLiteral("穴目")} << 21;
    QStringList axis;
    for (const char* digit : {"１", "２", "３", "４", "５", "６", "７", "８"})
        axis << QString::fromUtf8(digit) + QStringLiteral("枠");
    QTest::newRow("cb_Jiku") << QStringLiteral("cb_Jiku") << axis << 21;
}

void TestMainLayout::comboBoxIsPickOnlyListOfItsItems()
{
    QFETCH(QString, name);
    QFETCH(QStringList, items);
    QFETCH(int, height);
    auto* combo = qobject_cast<QComboBox*>(component(qPrintable(name)));
    QVERIFY(combo);

    QStringList got;
    for (int i = 0; i < combo->count(); ++i)
        got << combo->itemText(i);
    QCOMPARE(got, items);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->height(), height);
    QCOMPARE(combo->maxVisibleItems(), 8);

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

    QStyleOptionViewItem rowOption;
    rowOption.initFrom(combo->view());
    for (int i = 0; i < combo->count(); ++i) {
        const QModelIndex index = combo->model()->index(i, 0);
        QCOMPARE(combo->itemDelegate()->sizeHint(rowOption, index).height(), 15);
    }
}

void TestMainLayout::axisListOpensBelowWithAllEightItemsUnscrolled()
{
    showActive();
    QComboBox* combo = form_->cb_Jiku;
    QAbstractItemView* view = combo->view();
    QTest::mouseClick(combo, Qt::LeftButton, {}, combo->rect().center());
    QTRY_VERIFY(view->isVisible());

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
    const int popupTop = view->window()->geometry().top();
    QVERIFY2(popupTop >= boxBottom,
             qPrintable(QStringLiteral("the list opens at row %1, over the box ending at row %2")
                            .arg(popupTop)
                            .arg(boxBottom)));

    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

// ---- Menu ----

void TestMainLayout::menuBarHoldsItsMenusInOrder_data()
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

void TestMainLayout::menuBarHoldsItsMenusInOrder()
{
    QFETCH(int, place);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    const QList<QAction*> menus = form_->MainMenu->actions();
    QCOMPARE(menus.size(), 3);
    const QMenu* expected[] = {form_->mFile, form_->mMode, form_->mHelp};
    QAction* menuAction = menus.at(place);
    QCOMPARE(menuAction->menu(), expected[place]);
    QCOMPARE(menuAction->text(), caption);
    QVERIFY(menuAction->isEnabled());

    QStringList got;
    for (const QAction* item : expected[place]->actions()) {
        got << item->text();
        QVERIFY2(item->isEnabled(), qPrintable(item->text() + QStringLiteral(" is disabled")));
        QVERIFY2(!item->isCheckable(), qPrintable(item->text() + QStringLiteral(" is checkable")));
    }
    QCOMPARE(got, items);
}

void TestMainLayout::altAccessKeyOpensItsMenu_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("place");
    QTest::newRow("Alt+F file") << int(Qt::Key_F) << 0;
    QTest::newRow("Alt+M mode") << int(Qt::Key_M) << 1;
    QTest::newRow("Alt+H help") << int(Qt::Key_H) << 2;
}

void TestMainLayout::altAccessKeyOpensItsMenu()
{
    QFETCH(int, key);
    QFETCH(int, place);
    showActive();
    QMenu* menus[] = {form_->mFile, form_->mMode, form_->mHelp};
    QTest::keyClick(form_.get(), Qt::Key(key), Qt::AltModifier);
    QTRY_VERIFY(menus[place]->isVisible());
    for (int other = 0; other < 3; ++other)
        if (other != place) QVERIFY(!menus[other]->isVisible());
    QTest::keyClick(menus[place], Qt::Key_Escape);
    QTRY_VERIFY(!menus[place]->isVisible());
}

void TestMainLayout::digitPicksBracketSystemItemOfOpenModeMenu()
{
    showActive();
    QSignalSpy triggered(form_->mWaku, &QAction::triggered);
    QTest::keyClick(form_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(form_->mMode->isVisible());
    QTest::keyClick(form_->mMode, Qt::Key_6);
    QTRY_COMPARE(triggered.count(), 1);
    QTRY_VERIFY(!form_->mMode->isVisible());
}

// ---- Focus ----

void TestMainLayout::onlyTheComboBoxesTakeFocus()
{
    const QList<QWidget*> combos = {form_->cb_Waku, form_->cb_Kaime, form_->cb_Jiku};
    QList<QWidget*> widgets =
        form_->clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    widgets << form_->MainMenu;
    for (const QWidget* w : widgets) {
        const bool takesFocus = w->focusPolicy() != Qt::NoFocus;
        QVERIFY2(takesFocus == combos.contains(w),
                 qPrintable(QStringLiteral("%1 has focus policy %2")
                                .arg(w->objectName())
                                .arg(int(w->focusPolicy()))));
    }
}

void TestMainLayout::activatingWindowFocusesBracketSystemBox()
{
    showActive();
    QTRY_COMPARE(QApplication::focusWidget(), form_->cb_Waku);
}

void TestMainLayout::tabKeysCycleThroughTheChoices_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("visits");
    QTest::newRow("Tab") << int(Qt::NoModifier) << QStringList{"cb_Kaime", "cb_Jiku", "cb_Waku"};
    QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier)
                               << QStringList{"cb_Jiku", "cb_Kaime", "cb_Waku"};
}

void TestMainLayout::tabKeysCycleThroughTheChoices()
{
    QFETCH(int, modifiers);
    QFETCH(QStringList, visits);
    const auto focused = [] {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    };
    showActive();
    QTRY_COMPARE(focused(), QStringLiteral("cb_Waku"));
    for (const QString& next : visits) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QTRY_COMPARE(focused(), next);
    }
}

// ---- Minimize ----

void TestMainLayout::minimizeAndRestoreLeaveContentsUnchanged()
{
    showActive();
    const QImage before = form_->grab().toImage();
    const QRect frame = form_->geometry();
    form_->showMinimized();
    QTRY_VERIFY(form_->isMinimized());
    form_->showNormal();
    QTRY_VERIFY(!form_->isMinimized());
    showActive();
    QCOMPARE(form_->geometry(), frame);
    QCOMPARE(form_->grab().toImage(), before);
}

TRV3_GUI_TEST_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
