// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The artwork built into the program: the pixels compiled in are, pixel for pixel, the picture
// files in resources/ they are generated from, wrapped without a copy and shown as they are; the
// Windows icon holds every size, each the picture of that size; and every picture is made once
// and shared.

#include "widgets/Artwork.h"
#include "widgets/BuiltInPicture.h"

#include <QFileInfo>
#include <QImageReader>
#include <QtTest>

#include <functional>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

using Shown = std::function<QImage()>;
Q_DECLARE_METATYPE(const BuiltInPicture*)

namespace {

QImage committed(const QString& name)
{
    QImageReader reader(QStringLiteral(TRV3_RESOURCE_DIR "/") + name);
    reader.setAutoTransform(false);
    return reader.read();
}

// Where two pictures first differ, or an empty string when they do not.
QString difference(const QImage& got, const QImage& want)
{
    if (got.size() != want.size())
        return QStringLiteral("%1x%2, the file %3x%4")
            .arg(got.width())
            .arg(got.height())
            .arg(want.width())
            .arg(want.height());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is #%3, the file's #%4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(want.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

}  // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void builtInPixelsAreTheCommittedFile_data();
    void builtInPixelsAreTheCommittedFile();
    void windowsIconHoldsEverySize();
    void picturesAreMadeOnceAndShared();
};

void TestArtwork::builtInPixelsAreTheCommittedFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<const BuiltInPicture*>("picture");
    QTest::addColumn<Shown>("shown");  // what the windows are given to show
    for (int bracket = 1; bracket <= 8; ++bracket)
        QTest::addRow("number-%d", bracket)
            << QStringLiteral("number-%1.png").arg(bracket)
            << &BuiltInPictures::numbers[std::size_t(bracket - 1)]
            << Shown([bracket] { return Artwork::numberPicture(bracket).toImage(); });
    QTest::newRow("icon-32") << QStringLiteral("icon-32.png") << &BuiltInPictures::icon
                             << Shown([] {
                                    return Artwork::programIcon().pixmap(QSize(32, 32)).toImage();
                                });
    QTest::newRow("logo") << QStringLiteral("logo.jpg") << &BuiltInPictures::logo
                          << Shown([] { return Artwork::logo().toImage(); });
}

void TestArtwork::builtInPixelsAreTheCommittedFile()
{
    QFETCH(QString, file);
    QFETCH(const BuiltInPicture*, picture);
    QFETCH(Shown, shown);
    // The Qt for Windows reads no JPEG file (the logo is built in); the Linux build checks it.
    if (!QImageReader::supportedImageFormats().contains(QFileInfo(file).suffix().toLatin1()))
        QSKIP("this Qt cannot read the committed file's format");
    const QImage want = committed(file).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!want.isNull(), qPrintable(file));

    const QImage built = picture->image();
    // Wrapped as compiled in: nothing decoded, nothing copied.
    QCOMPARE(static_cast<const void*>(built.constBits()), picture->pixels);
    QString wrong = difference(built.convertToFormat(QImage::Format_ARGB32), want);
    QVERIFY2(wrong.isEmpty(),
             qPrintable(file + QStringLiteral(" as built in: ") + wrong +
                        QStringLiteral("; write its pixels again (tools/README.md)")));
    wrong = difference(shown().convertToFormat(QImage::Format_ARGB32), want);
    QVERIFY2(wrong.isEmpty(), qPrintable(file + QStringLiteral(" as shown: ") + wrong));
}

void TestArtwork::windowsIconHoldsEverySize()
{
    // Windows picks the size for each place and scale (100 to 200 %) and scales none of these.
    if (!QImageReader::supportedImageFormats().contains("ico")) QSKIP("this Qt reads no ICO files");
    QImageReader ico(QStringLiteral(TRV3_RESOURCE_DIR "/trv3.ico"));
    QList<int> sizes;
    for (int i = 0; i < ico.imageCount(); ++i) {
        QVERIFY(ico.jumpToImage(i));
        const QImage entry = ico.read();
        QVERIFY2(!entry.isNull(), qPrintable(ico.errorString()));
        QCOMPARE(entry.width(), entry.height());
        sizes << entry.width();
        // The 32 x 32 too: its 4-bit colours and its mask are the pixel art's colours and alpha.
        const QString file = QStringLiteral("icon-%1.png").arg(entry.width());
        const QString wrong = difference(entry.convertToFormat(QImage::Format_ARGB32),
                                         committed(file).convertToFormat(QImage::Format_ARGB32));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("trv3.ico, ") + file + u' ' + wrong));
    }
    QCOMPARE(sizes, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

void TestArtwork::picturesAreMadeOnceAndShared()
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
