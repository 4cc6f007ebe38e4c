// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The program's own reader of plain PNG files: the committed pictures of the first frame are of
// that kind and read to exactly what Qt's reader gives, and any file it cannot read exactly is
// left to Qt's reader rather than read wrong.

#include "widgets/Artwork.h"
#include "widgets/PlainPng.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

QByteArray committed(const QString& name)
{
    QFile file(QStringLiteral(TRV3_RESOURCE_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the chunk of `type` starts (its length field), or -1.
qsizetype chunkAt(const QByteArray& png, const char* type)
{
    qsizetype at = 8;
    while (at + 12 <= png.size()) {
        if (png.mid(at + 4, 4) == type) return at;
        at += 12 + qsizetype(qFromBigEndian<quint32>(png.constData() + at));
    }
    return -1;
}

// `png` with a chunk of `type` and `body` put before its data (the checksum is not checked).
QByteArray withChunk(QByteArray png, const char* type, const QByteArray& body)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), chunk.data());
    chunk += QByteArray(type, 4) + body + QByteArray(4, '\0');
    return png.insert(chunkAt(png, "IDAT"), chunk);
}

// `png` with one byte of its header changed.
QByteArray withHeaderByte(QByteArray png, int offset, char value)
{
    png[chunkAt(png, "IHDR") + 8 + offset] = value;
    return png;
}

}  // namespace

class TestPlainPng : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstFramePicturesReadAsQtReadsThem_data();
    void firstFramePicturesReadAsQtReadsThem();
    void othersAreLeftToQt_data();
    void othersAreLeftToQt();
    void builtInPicturesAreTheCommittedOnes();
};

void TestPlainPng::firstFramePicturesReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("name");
    for (int n = 1; n <= 8; ++n)
        QTest::addRow("number-%d", n) << QStringLiteral("number-%1.png").arg(n);
    QTest::newRow("icon-32") << QStringLiteral("icon-32.png");
}

void TestPlainPng::firstFramePicturesReadAsQtReadsThem()
{
    QFETCH(QString, name);
    const QByteArray png = committed(name);
    QVERIFY2(!png.isEmpty(), qPrintable(name));
    const QImage qt = QImage::fromData(png, "PNG");
    QVERIFY(!qt.isNull());
    const QImage ours = PlainPng::read(png);
    QVERIFY2(!ours.isNull(), "not a plain PNG: the generator must write it with PlainPng's rules");
    QCOMPARE(ours.format(), qt.format());
    QCOMPARE(ours.size(), qt.size());
    QCOMPARE(ours.dotsPerMeterX(), qt.dotsPerMeterX());
    QCOMPARE(ours.dotsPerMeterY(), qt.dotsPerMeterY());
    QCOMPARE(ours, qt);
}

void TestPlainPng::othersAreLeftToQt_data()
{
    QTest::addColumn<QByteArray>("png");
    const QByteArray plain = committed(QStringLiteral("number-3.png"));
    QVERIFY(!plain.isEmpty());

    // A gradient as Qt writes it: libpng filters its rows.
    QImage gradient(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            gradient.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    QByteArray filtered;
    QBuffer buffer(&filtered);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(gradient.save(&buffer, "PNG"));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a PNG") << QByteArray("GIF89a\x01\x00\x01\x00", 10);
    QTest::newRow("rows filtered") << filtered;
    QTest::newRow("cut in its data") << plain.left(chunkAt(plain, "IDAT") + 20);
    QTest::newRow("end chunk missing") << plain.left(chunkAt(plain, "IEND"));
    QTest::newRow("a text chunk") << withChunk(plain, "tEXt", QByteArray("Comment\0x", 9));
    QTest::newRow("a gamma chunk") << withChunk(plain, "gAMA", QByteArray("\0\0\xB1\x8F", 4));
    QTest::newRow("16 bits per channel") << withHeaderByte(plain, 8, 16);
    QTest::newRow("a palette") << withHeaderByte(plain, 9, 3);
    QTest::newRow("interlaced") << withHeaderByte(plain, 12, 1);
    QTest::newRow("a larger size than its data") << withHeaderByte(plain, 3, 65);
}

void TestPlainPng::othersAreLeftToQt()
{
    QFETCH(QByteArray, png);
    QVERIFY(PlainPng::read(png).isNull());
}

void TestPlainPng::builtInPicturesAreTheCommittedOnes()
{
    // What the windows show, read by way of the plain reader, pixel for pixel the committed file.
    for (int bracket = 1; bracket <= 8; ++bracket) {
        const QImage want =
            QImage::fromData(committed(QStringLiteral("number-%1.png").arg(bracket)), "PNG");
        QCOMPARE(Artwork::numberPicture(bracket).toImage(), want);
    }
    const QImage icon = QImage::fromData(committed(QStringLiteral("icon-32.png")), "PNG");
    QCOMPARE(Artwork::programIcon().pixmap(QSize(32, 32)).toImage(),
             icon.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestPlainPng)
#include "tst_plainpng.moc"
