// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The built-in artwork: the logo read whole or refused, and every picture decoded only once.

#include "widgets/Artwork.h"

#include <QFile>
#include <QtTest>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

QByteArray committedLogo()
{
    QFile file(QStringLiteral(TRV3_RESOURCE_DIR "/logo.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Where the entropy-coded data of the scan begins.
qsizetype scanData(const QByteArray& jpeg)
{
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && uchar(jpeg[pos]) == 0xFF) {
        const qsizetype length = uchar(jpeg[pos + 2]) << 8 | uchar(jpeg[pos + 3]);
        if (uchar(jpeg[pos + 1]) == 0xDA) return pos + 2 + length;
        pos += 2 + length;
    }
    return -1;
}

}  // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void logoIsTheCommittedJpegWhole();
    void damagedJpegIsAnError_data();
    void damagedJpegIsAnError();
    void picturesAreDecodedOnceAndShared();
};

void TestArtwork::logoIsTheCommittedJpegWhole()
{
    const QByteArray bytes = committedLogo();
    QVERIFY(!bytes.isEmpty());
    const QImage image = Artwork::decodeJpeg(bytes);
    QCOMPARE(image.size(), QSize(170, 43));
    QCOMPARE(Artwork::logo().toImage().convertToFormat(QImage::Format_RGB32), image);
    // The generator's white background reaches the corners: nothing grey or padded.
    for (const QPoint corner : {QPoint(0, 0), QPoint(169, 0), QPoint(0, 42), QPoint(169, 42)})
        QVERIFY2(qGray(image.pixel(corner)) > 240,
                 qPrintable(QStringLiteral("corner %1,%2 is #%3")
                                .arg(corner.x())
                                .arg(corner.y())
                                .arg(image.pixel(corner), 8, 16)));
}

void TestArtwork::damagedJpegIsAnError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = committedLogo();
    const qsizetype scan = scanData(good);
    QVERIFY(scan > 0 && scan < good.size() - 100);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("GIF89a\x01\x00\x01\x00", 10);
    QTest::newRow("header only") << good.left(scan);
    QTest::newRow("cut in the middle of the scan") << good.left(scan + (good.size() - scan) / 2);
    QTest::newRow("end marker missing") << good.left(good.size() - 2);
    QByteArray marker = good;
    marker[scan + 40] = char(0xFF);
    marker[scan + 41] = char(0xD0 + 5);  // a restart marker the stream never announced
    QTest::newRow("stray marker in the scan") << marker;
}

void TestArtwork::damagedJpegIsAnError()
{
    QFETCH(QByteArray, bytes);
    try {
        const QImage image = Artwork::decodeJpeg(bytes);
        QFAIL(qPrintable(
            QStringLiteral("decoded to a %1x%2 picture").arg(image.width()).arg(image.height())));
    } catch (const ArtworkError& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.startsWith(QLatin1String("JPEG: ")) && message.size() > 6,
                 qPrintable(message));
    }
}

void TestArtwork::picturesAreDecodedOnceAndShared()
{
    // The same pixmap object, and so the same pixels, whoever asks.
    QCOMPARE(&Artwork::logo(), &Artwork::logo());
    QCOMPARE(Artwork::logo().cacheKey(), Artwork::logo().cacheKey());
    for (int bracket = 1; bracket <= 8; ++bracket) {
        QCOMPARE(Artwork::numberPicture(bracket).cacheKey(),
                 Artwork::numberPicture(bracket).cacheKey());
        QCOMPARE(Artwork::numberPicture(bracket).size(), QSize(64, 64));
    }
    QVERIFY_THROWS_EXCEPTION(ArtworkError, Artwork::numberPicture(0));
    QVERIFY_THROWS_EXCEPTION(ArtworkError, Artwork::numberPicture(9));
    QVERIFY(!Artwork::programIcon().isNull());
    QCOMPARE(Artwork::programIcon().cacheKey(), Artwork::programIcon().cacheKey());
}

QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
