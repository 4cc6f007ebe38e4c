// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Checks the bracket pictures number-1.png … number-8.png, both as committed
// in resources/ and as built into the program: size, plain 24-bit RGB in the
// file and five indexed colours built in, background to the edges, the
// numeral's exact extent and exactly the five colours of the quarter-tone
// smoothing.

#include "widgets/BuiltInPicture.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtTest>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

struct Span {
    int first;
    int last;
};

struct Expected {
    QRgb background;
    QRgb numeral;
    QList<QRgb> tones;  // 1/4, 2/4 and 3/4 of the way to the numeral, floored
    Span columns;
    Span rows;
};

}  // namespace

Q_DECLARE_METATYPE(Expected)

class TestNumberPictures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void committedFile_data() { addBrackets(); }
    void committedFile();
    void builtIn_data() { addBrackets(); }
    void builtIn();

private:
    static void addBrackets();
    static void checkPixels(const QImage& image, const Expected& want);
};

void TestNumberPictures::addBrackets()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<Expected>("want");

    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    // The tones are spelt out rather than computed so that a rounding slip in
    // the generator cannot hide behind the same slip here.
    QTest::newRow("1 white") << 1
                             << Expected{
                                    white,
                                    black,
                                    {qRgb(191, 191, 191), qRgb(127, 127, 127), qRgb(63, 63, 63)},
                                    {14, 46},
                                    {3, 59}};
    QTest::newRow("2 black") << 2
                             << Expected{
                                    black,
                                    white,
                                    {qRgb(63, 63, 63), qRgb(127, 127, 127), qRgb(191, 191, 191)},
                                    {11, 49},
                                    {5, 60}};
    QTest::newRow("3 red") << 3
                           << Expected{
                                  qRgb(255, 0, 0),
                                  white,
                                  {qRgb(255, 63, 63), qRgb(255, 127, 127), qRgb(255, 191, 191)},
                                  {11, 48},
                                  {4, 60}};
    QTest::newRow("4 blue") << 4
                            << Expected{
                                   qRgb(0, 0, 255),
                                   white,
                                   {qRgb(63, 63, 255), qRgb(127, 127, 255), qRgb(191, 191, 255)},
                                   {10, 51},
                                   {4, 59}};
    QTest::newRow("5 yellow") << 5
                              << Expected{qRgb(255, 255, 0),
                                          black,
                                          {qRgb(191, 191, 0), qRgb(127, 127, 0), qRgb(63, 63, 0)},
                                          {11, 49},
                                          {5, 60}};
    QTest::newRow("6 green") << 6
                             << Expected{qRgb(0, 255, 0),
                                         black,
                                         {qRgb(0, 191, 0), qRgb(0, 127, 0), qRgb(0, 63, 0)},
                                         {11, 50},
                                         {4, 60}};
    QTest::newRow("7 orange") << 7
                              << Expected{qRgb(255, 153, 0),
                                          black,
                                          {qRgb(191, 114, 0), qRgb(127, 76, 0), qRgb(63, 38, 0)},
                                          {13, 51},
                                          {5, 60}};
    QTest::newRow("8 pink") << 8
                            << Expected{
                                   qRgb(255, 204, 255),
                                   black,
                                   {qRgb(191, 153, 191), qRgb(127, 102, 127), qRgb(63, 51, 63)},
                                   {11, 50},
                                   {5, 60}};
}

void TestNumberPictures::checkPixels(const QImage& loaded, const Expected& want)
{
    QCOMPARE(loaded.size(), QSize(64, 64));
    QVERIFY(!loaded.hasAlphaChannel());
    const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    int left = 64, right = -1, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QRgb c = image.pixel(x, y) | 0xff000000u;
            colours.insert(c);
            if (x == 0 || y == 0 || x == 63 || y == 63)
                QVERIFY2(
                    c == want.background,
                    qPrintable(
                        QStringLiteral("edge pixel (%1,%2) is %3").arg(x).arg(y).arg(c, 8, 16)));
            if (c != want.background) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }

    QSet<QRgb> palette{want.background, want.numeral};
    for (QRgb tone : want.tones)
        palette.insert(tone);
    QCOMPARE(palette.size(), 5);
    QCOMPARE(colours, palette);

    QCOMPARE(left, want.columns.first);
    QCOMPARE(right, want.columns.last);
    QCOMPARE(top, want.rows.first);
    QCOMPARE(bottom, want.rows.last);
}

void TestNumberPictures::committedFile()
{
    QFETCH(int, number);
    QFETCH(Expected, want);
    QFile file(QStringLiteral(TRV3_RESOURCE_DIR "/number-%1.png").arg(number));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray png = file.readAll();
    // The file's own header: QImage would happily hand back a palette or an
    // RGBA file as RGB32, so ask the PNG itself for 8-bit RGB (colour type 2).
    QVERIFY2(png.size() > 33, "no PNG data");
    QCOMPARE(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
    QCOMPARE(png.mid(12, 4), QByteArray("IHDR"));
    QCOMPARE(int(quint8(png[24])), 8);  // bits per channel
    QCOMPARE(int(quint8(png[25])), 2);  // truecolour, no alpha

    const QImage loaded = QImage::fromData(png, "PNG");
    QVERIFY(!loaded.isNull());
    QCOMPARE(qRound(loaded.dotsPerMeterX() * 0.0254), 96);
    QCOMPARE(qRound(loaded.dotsPerMeterY() * 0.0254), 96);
    checkPixels(loaded, want);
}

void TestNumberPictures::builtIn()
{
    QFETCH(int, number);
    QFETCH(Expected, want);
    // One byte a pixel and a table of the five colours, nothing to decode.
    const QImage image = BuiltInPictures::numbers[std::size_t(number - 1)].image();
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.colorCount(), 5);
    checkPixels(image, want);
}

QTEST_MAIN(TestNumberPictures)
#include "tst_numberpictures.moc"
