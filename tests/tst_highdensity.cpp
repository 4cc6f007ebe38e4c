// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The window on a display of twice the usual density: each picture pixel becomes a sharp 2 x 2
// block of device pixels, and every picture stays centred in its frame with the white band round
// it, exactly as at the usual density.

#include "application/Application.h"
#include "main/MainUnit.h"
#include "widgets/Picture.h"
#include "widgets/Shape.h"

#include <QtTest>

#include <memory>

class TestHighDensity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowRunsAtDoubleDensity();
    void picturesAreSharpAndCentredInTheirFrames();
};

void TestHighDensity::windowRunsAtDoubleDensity()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    QCOMPARE(form.clientArea()->size(), QSize(392, 235));  // the layout stays in its own pixels
}

void TestHighDensity::picturesAreSharpAndCentredInTheirFrames()
{
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), QSize(784, 470));

    const Shape* const frames[] = {form.shp_Sel, form.shp_w1, form.shp_w2, form.shp_w3,
                                   form.shp_w4};
    int checked = 0;
    for (int bracket = 1; bracket <= 8; ++bracket) {
        const Picture* picture = form.NumberImages[std::size_t(bracket - 1)];
        if (!picture->isVisible()) continue;
        const Shape* frame = nullptr;
        for (const Shape* f : frames)
            if (f->geometry().contains(picture->geometry())) frame = f;
        QVERIFY2(frame, qPrintable(picture->objectName() + " stands in no frame"));
        ++checked;

        // The committed picture, each pixel a 2 x 2 block, 16 device pixels in from the frame.
        const QImage source =
            QImage(QStringLiteral(TRV3_RESOURCE_DIR "/number-%1.png").arg(bracket))
                .convertToFormat(QImage::Format_RGB32);
        QVERIFY(!source.isNull());
        const QPoint origin = frame->pos() * 2 + QPoint(16, 16);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const QRgb want = source.pixel(x / 2, y / 2);
                const QRgb got = shot.pixel(origin + QPoint(x, y));
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("bracket %1: device pixel %2,%3 of the picture "
                                                    "is %4, the picture's pixel is %5")
                                         .arg(bracket)
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16)
                                         .arg(want, 8, 16)));
            }
        // The white band, 4 pixels of the layout wide, along the straight part of each side of
        // the picture (the frame's rounded corners come nearer at the ends).
        for (int i = 8; i < 120; ++i)
            for (int d = 1; d <= 8; ++d) {
                const QPoint around[] = {origin + QPoint(i, -d), origin + QPoint(i, 127 + d),
                                         origin + QPoint(-d, i), origin + QPoint(127 + d, i)};
                for (const QPoint& p : around)
                    QVERIFY2(shot.pixel(p) == qRgb(255, 255, 255),
                             qPrintable(QStringLiteral("bracket %1: device pixel %2,%3 beside the "
                                                       "picture is not white")
                                            .arg(bracket)
                                            .arg(p.x())
                                            .arg(p.y())));
            }
    }
    QCOMPARE(checked, 5);  // the axis and four partners of the first prediction
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    Application app(argc, argv);
    TestHighDensity tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_highdensity.moc"
