// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The main window's layout as the user first sees it: where every component sits, in what order
// the client area paints them, and the pixels of the frames, bars and pictures. The window's own
// frame, the choices, the menu and the focus are tst_mainwindow's.

#include "ShownMainForm.h"
#include "TestMain.h"
#include "main/MainUnit.h"
#include "main/Prediction.h"
#include "widgets/ClickLabel.h"
#include "widgets/ClientArea.h"
#include "widgets/MessageBox.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QImage>

#include <memory>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

// Formats a colour for failure messages as six lower-case hex digits with the alpha byte dropped,
// e.g. 0xFF00FF00 gives "#00ff00".
QString hex(QRgb c)
{
    return QStringLiteral("#%1").arg(c & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

QRgb rgbOf(std::uint32_t bgrValue)
{
    // Red is read from the low byte and blue from bits 16 to 23, so 0x0000FF gives qRgb(255, 0,
    // 0); every penColor comparison goes through this.
    return qRgb(int(bgrValue & 0xFF), int((bgrValue >> 8) & 0xFF), int((bgrValue >> 16) & 0xFF));
}

// Both have alpha 255, which is why each grabbed pixel is ORed with 0xFF000000 before it is
// compared with them.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

}  // namespace

// Each test function works on a freshly shown main form held by shown_. The helpers take boxes
// from the client area's direct children and colours from a grab of it.
class TestMainLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void componentSitsInItsBox_data();
    void componentSitsInItsBox();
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

private:
    static void addFrames();
    QImage grabClient() const;
    QObject* component(const char* name) const;
    QRect boxOf(const char* name) const;
    bool underBar(const QPoint& p) const;
    QRgb buttonFace() const;

    ShownMainForm shown_;
};

void TestMainLayout::init()
{
    // Qt Test calls init before every test function and cleanup after it, so no test sees a form
    // another test changed.
    shown_.init();
}

void TestMainLayout::cleanup()
{
    shown_.cleanup();
}

QImage TestMainLayout::grabClient() const
{
    // Converted to RGB32 so pixel() gives plain 0xAARRGGBB values whatever format the grab had.
    return shown_.form->clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A control painted by the client area or a widget of its own.
QObject* TestMainLayout::component(const char* name) const
{
    // Only direct children are searched by object name; a component placed deeper counts as
    // missing.
    return shown_.form->clientArea()->findChild<QObject*>(QLatin1String(name),
                                                          Qt::FindDirectChildrenOnly);
}

QRect TestMainLayout::boxOf(const char* name) const
{
    // Painted components are tried before widgets, the name being looked up again for each cast; a
    // name that is neither gives an empty QRect, which fails any box comparison.
    if (const auto* control = qobject_cast<const GraphicControl*>(component(name)))
        return control->geometry();
    if (const auto* widget = qobject_cast<const QWidget*>(component(name)))
        return widget->geometry();
    return QRect();
}

bool TestMainLayout::underBar(const QPoint& p) const
{
    // These bars cross frame outlines and paint black over them; a hidden bar paints nothing and
    // so covers nothing.
    for (const Shape* bar : {shown_.form->Line_H, shown_.form->Line_V, shown_.form->Shape2,
                             shown_.form->Shape3, shown_.form->Shape4})
        if (bar->isVisible() && bar->geometry().contains(p)) return true;
    return false;
}

QRgb TestMainLayout::buttonFace() const
{
    // Where nothing is painted, the client area shows its palette's button colour.
    return shown_.form->clientArea()->palette().color(QPalette::Button).rgb();
}

// ---- Geometry ----

void TestMainLayout::componentSitsInItsBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    const auto row = [](const char* name, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h);
    };
    // The frames are 80 across and 96 apart: 12, 108, 204 and 300.
    row("shp_Sel", 108, 10, 80, 80);
    row("shp_w1", 12, 142, 80, 80);
    row("shp_w2", 108, 142, 80, 80);
    row("shp_w3", 204, 142, 80, 80);
    row("shp_w4", 300, 142, 80, 80);
    // 293 wide from x 50, so it covers x 50 to 342 on rows 114 to 117.
    row("Line_H", 50, 114, 293, 4);
    // Each upright bar sits 38 in from its frame's left edge, e.g. 12 + 38 = 50 for Shape2 and 300
    // + 38 = 338 for Line_V, so the 4-pixel bar straddles the frame's centre.
    row("Line_V", 338, 112, 4, 32);
    row("Shape2", 50, 112, 4, 32);
    // From y 88, two rows inside the axis frame's bottom edge at 89, down to 143, the second row
    // of the partner frames that start at 142.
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
    // Presence is checked first so a missing child fails with its name, not with an empty
    // rectangle.
    QVERIFY2(component(qPrintable(name)),
             qPrintable(name + QStringLiteral(" is not a child of the client area")));
    QCOMPARE(boxOf(qPrintable(name)), box);
}

void TestMainLayout::componentsArePaintedInCreationOrder()
{
    const QStringList creationOrder = {
        "shp_Sel", "shp_w1", "shp_w2", "shp_w3", "shp_w4", "Line_H",  "Line_V",   "Shape2",
        "Shape3",  "Shape4", "Label1", "Label2", "Label3", "img_N2",  "img_N3",   "img_N4",
        "img_N5",  "img_N6", "img_N7", "img_N8", "img_N1", "cb_Waku", "cb_Kaime", "cb_Jiku"};
    QStringList made;
    // children() lists children in the order they were added, which is taken as creation order;
    // unnamed children are left out.
    for (const QObject* child : shown_.form->clientArea()->children())
        if (!child->objectName().isEmpty()) made << child->objectName();
    QCOMPARE(made, creationOrder);

    QStringList painted;  // bottom first
    // Painted components come first, bottom first; the child widgets follow because they are drawn
    // over what the client area paints itself.
    for (const GraphicControl* control : shown_.form->clientArea()->controls())
        painted << control->objectName();
    for (const QObject* child : shown_.form->clientArea()->children())
        if (child->isWidgetType()) painted << child->objectName();
    QStringList paintedInCreationOrder = creationOrder;
    // Each label goes just before cb_Waku in turn, so the three keep their order and follow
    // img_N1: created before the pictures, they must be painted above them and below the lists.
    for (const char* label : {"Label1", "Label2", "Label3"}) {
        paintedInCreationOrder.removeOne(QLatin1String(label));
        paintedInCreationOrder.insert(paintedInCreationOrder.indexOf("cb_Waku"), label);
    }
    QCOMPARE(painted, paintedInCreationOrder);

    QList<QRect> pictureBoxes;
    for (int frame = 0; frame < Prediction::kFrames; ++frame)
        pictureBoxes << shown_.form->picturePlace(frame);
    for (const Picture* picture : shown_.form->findChildren<Picture*>())
        pictureBoxes << picture->geometry();  // where the start-up left each
    // Every frame's picture place and every picture's current box is tested, so a label overlaps
    // no place a picture can stand in.
    for (const ClickLabel* label : {shown_.form->Label1, shown_.form->Label2, shown_.form->Label3})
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
    // Shared by two tests: the red axis frame and a black partner frame.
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
    // The 64x64 middle, 8 in from each side, where the picture stands; it is left out of the
    // checks below.
    const QRect picture = box.adjusted(8, 8, -8, -8);

    // Along the straight part of each side: 4 outline pixels from the edge in, then white.
    const QPoint corner = box.topLeft();
    // Offsets 12 to 67 stay clear of the rounded corners, which bend inward near the ends of each
    // side.
    for (int t = 12; t <= 67; ++t) {
        for (int depth = 0; depth < 8; ++depth) {
            const QRgb want = depth < 4 ? pen : kWhite;
            // The same offset and depth are read on all four sides; 79 - depth counts from the far
            // edge of the 80-pixel box.
            for (const QPoint& d : {QPoint(t, depth), QPoint(t, 79 - depth), QPoint(depth, t),
                                    QPoint(79 - depth, t)}) {
                const QPoint p = corner + d;
                // Where a bar lies over the outline, such as Shape3 on the axis frame's bottom,
                // the pixel is black and is skipped.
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
            // Any colour blended by smoothing fails here; background is allowed because it shows
            // outside the rounded corners.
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
    // Offsets from the box's top-left corner: Back is background outside the rounding, Pen the
    // outline, White the inside. On the top row (7, 0) is still background while (8, 0) is already
    // outline.
    const Probe probes[] = {
        {0, 0, Back}, {2, 2, Back}, {7, 0, Back},  {0, 7, Back},  {5, 1, Back},
        {1, 5, Back}, {8, 0, Pen},  {0, 8, Pen},   {3, 3, Pen},   {5, 5, Pen},
        {8, 4, Pen},  {4, 8, Pen},  {6, 6, White}, {9, 4, White}, {4, 9, White},
    };
    const char* corners[] = {"top-left", "top-right", "bottom-left", "bottom-right"};
    for (int corner = 0; corner < 4; ++corner) {
        for (const Probe& probe : probes) {
            // Bit 0 of corner mirrors x and bit 1 mirrors y, matching the order of the names:
            // corner 3 reads (79 - x, 79 - y), the bottom-right.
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
    // The axis frame's outline covers box rows 86 to 89, and Shape3, starting at y 88, lies over
    // the outer two of them at x 146 to 149.
    QTest::newRow("axis frame bottom") << QStringLiteral("shp_Sel") << QRect(146, 88, 4, 2);
    // The upright bars end at y 143, so on each partner frame they cover its top rows 142 and 143,
    // at the frame's left edge plus 38.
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
        // One column beyond the patch on each side, which must still show the outline's colour.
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
    // The bar's full box: x 50 to 50 + 293 - 1 = 342 on rows 114 to 117, all black.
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
    for (const Picture* picture : shown_.form->findChildren<Picture*>()) {
        QCOMPARE(picture->size(), QSize(64, 64));
        if (picture->isVisible()) ++shown;
    }
    QCOMPARE(shown_.form->findChildren<Picture*>().size(), 8);
    QCOMPARE(shown, 5);
    // The stored places overlap in the top-left corner; nothing may show there.
    const QImage img = grabClient();
    const QRgb face = buttonFace();
    // x below 108 and y below 110 stay left of the axis frame and above the bars, and take in the
    // stored places of img_N5, img_N7 and img_N8 given in componentSitsInItsBox.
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
    // Sizes first for a clearer failure; both images are then compared as RGB32, so only colours
    // count, not the stored format.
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
    for (const Picture* picture : shown_.form->findChildren<Picture*>())
        if (picture->isVisible() && box.intersects(picture->geometry())) inFrame = picture;
    QVERIFY2(inFrame, "start-up left the frame empty");
    // 80 - 2 * 8 = 64, the picture's own size, so it stands centred with no scaling.
    QCOMPARE(inFrame->geometry(), box.adjusted(8, 8, -8, -8));

    const QImage img = grabClient();
    const QImage pixels = inFrame->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    // The grab of that box must equal the pixmap pixel for pixel: drawn 1:1 and on top of the
    // frame's white inside.
    QCOMPARE(img.copy(inFrame->geometry()), pixels);

    const QRgb pen = rgbOf(shape->penColor());
    // Across the middle of each side, away from any bar: outline, band, picture edge.
    struct Side {
        const char* what;
        QPoint start;
        QPoint step;
    };
    // 30 in from the corner stays clear of the rounded corners and of the bars, which meet the
    // frames 38 to 41 in.
    const Side sides[] = {
        {"left", box.topLeft() + QPoint(0, 30), {1, 0}},
        {"right", box.topRight() + QPoint(0, 30), {-1, 0}},
        {"top", box.topLeft() + QPoint(30, 0), {0, 1}},
        {"bottom", box.bottomLeft() + QPoint(30, 0), {0, -1}},
    };
    for (const Side& side : sides) {
        for (int depth = 0; depth <= 8; ++depth) {
            const QPoint p = side.start + side.step * depth;
            // Depths 0 to 3 are outline, 4 to 7 the white band, and 8 the picture's first pixel,
            // read at p minus the picture's position; on the left side that is pixel (0, 22),
            // since the picture starts 8 below the box's top.
            const QRgb want = depth < 4   ? pen
                              : depth < 8 ? kWhite
                                          : pixels.pixel(p - inFrame->pos());
            const QRgb got = img.pixel(p) | 0xFF000000u;
            // The pixmap's colour is given alpha 255 too, so both sides compare as opaque.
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

TRV3_GUI_TEST_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
