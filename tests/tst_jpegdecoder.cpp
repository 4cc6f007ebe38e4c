/*
 * Checks the JPEG decoder against inputs that libjpeg's own compressor builds at run time, so the
 * expected pixels are exactly the gradients fed in. The helpers can write baseline, progressive,
 * restart-marker and many-scan streams. They find header segments by walking the segments' length
 * fields, so single bytes can be overwritten to cause one chosen fault. A good stream must decode
 * to the right size with every channel near its source value. A broken stream must make decode
 * throw a JpegError whose message starts with "JPEG: " and names the fault.
 */
#include "JpegDecoder.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace {

// How a fixture is compressed; the default is a plain baseline JFIF.
struct EncodeOptions {
    // Passed to jpeg_set_quality with baseline forced; 95 keeps smooth gradients close enough for
    // the tolerance in decodesGoodJpeg.
    int quality = 95;
    bool progressive = false;
    // Becomes restart_in_rows: 0 writes no restart markers, and 1 writes one after every row of
    // blocks.
    int restartRows = 0;
    // Replaces the compressor's scan script; only the vector's data pointer is stored, so the
    // vector must outlive the encodeJpeg call.
    const std::vector<jpeg_scan_info>* scans = nullptr;
};

// Fixtures are made here with libjpeg's own compressor, so every test input is known exactly.
QByteArray encodeJpeg(const std::vector<std::uint8_t>& pixels, int width, int height,
                      int components, J_COLOR_SPACE space, const EncodeOptions& options = {})
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The standard error manager's error exit ends the process, so a fixture that cannot be
    // compressed stops the whole run instead of returning an empty array.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    // jpeg_mem_dest allocates and grows the output buffer itself with malloc, which is why it is
    // copied out and released with std::free at the end.
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);

    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // jpeg_set_defaults picks the stream's colour space and sampling from in_color_space, so the
    // four fields above must be set first, and every option below must follow it or the defaults
    // would overwrite them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.progressive) jpeg_simple_progression(&cinfo);
    if (options.scans) {
        cinfo.scan_info = options.scans->data();
        cinfo.num_scans = int(options.scans->size());
    }
    cinfo.restart_in_rows = options.restartRows;

    jpeg_start_compress(&cinfo, TRUE);
    // Bytes per input row; pixels must hold height such rows, packed with no padding.
    const std::size_t stride = std::size_t(width) * std::size_t(components);
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines takes a non-const row pointer, hence the cast; the row is chosen by
        // next_scanline, which each call advances by one.
        auto* row = const_cast<JSAMPLE*>(pixels.data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);

    QByteArray out(reinterpret_cast<const char*>(buffer), qsizetype(bufferSize));
    std::free(buffer);
    return out;
}

// Red runs along x and green down y, so swapped channels or flipped rows land far off.
std::vector<std::uint8_t> rgbGradient(int width, int height)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For width 17, x = 8 gives 8 * 255 / 16 = 127 and x = 16 gives 255; the max keeps a
            // 1-pixel-wide image from dividing by zero.
            pixels.push_back(std::uint8_t(x * 255 / std::max(width - 1, 1)));
            pixels.push_back(std::uint8_t(y * 255 / std::max(height - 1, 1)));
            // Blue falls from 200 at the top-left to 100 at the bottom-right, since the divisor is
            // the largest x + y.
            pixels.push_back(std::uint8_t(200 - (x + y) * 100 / std::max(width + height - 2, 1)));
        }
    }
    return pixels;
}

// The largest x + 2y is (width - 1) + 2 * (height - 1), which is exactly the divisor, so values
// run from 20 to 220 and never clip.
std::vector<std::uint8_t> grayGradient(int width, int height)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(
                std::uint8_t(20 + (x + 2 * y) * 200 / std::max(width + 2 * height - 3, 1)));
    return pixels;
}

// Three interleaved bytes per pixel; decodesGoodJpeg calls the same generator again for its
// expected values.
QByteArray colourJpeg(int width, int height, const EncodeOptions& options = {})
{
    return encodeJpeg(rgbGradient(width, height), width, height, 3, JCS_RGB, options);
}

QByteArray grayJpeg(int width, int height, const EncodeOptions& options = {})
{
    return encodeJpeg(grayGradient(width, height), width, height, 1, JCS_GRAYSCALE, options);
}

// Offset of the 0xFF of the first header segment with this marker, walking segment lengths so
// that table bytes are never mistaken for markers; -1 if it does not come before the scan.
qsizetype segmentOffset(const QByteArray& jpeg, uchar marker)
{
    // Starts after the two-byte SOI marker, and needs four bytes for a marker and its length
    // before reading a segment.
    qsizetype pos = 2;
    // Any byte other than 0xFF where a marker should be ends the walk, so junk between segments
    // gives -1.
    while (pos + 4 <= jpeg.size() && uchar(jpeg[pos]) == 0xFF) {
        const uchar found = uchar(jpeg[pos + 1]);
        // Tested before the stop at 0xDA, so a search for 0xDA itself returns the scan header's
        // offset.
        if (found == marker) return pos;
        if (found == 0xDA) break;
        // The big-endian length counts its own two bytes but not the marker's, hence the extra 2.
        pos += 2 + (uchar(jpeg[pos + 2]) << 8 | uchar(jpeg[pos + 3]));
    }
    return -1;
}

qsizetype scanDataOffset(const QByteArray& jpeg)
{
    const qsizetype sos = segmentOffset(jpeg, 0xDA);
    // The scan header's offset plus its marker and length lands on the first entropy-coded byte.
    return sos < 0 ? -1 : sos + 2 + (uchar(jpeg[sos + 2]) << 8 | uchar(jpeg[sos + 3]));
}

QByteArray patched(QByteArray jpeg, qsizetype offset, const QByteArray& bytes)
{
    // Overwrites bytes.size() bytes in place, so the stream keeps its length; the by-value
    // parameter leaves the caller's stream untouched.
    return jpeg.replace(offset, bytes.size(), bytes);
}

QByteArray withDimensions(const QByteArray& jpeg, int width, int height)
{
    // SOF: FF Cn, length(2), precision(1), height(2), width(2)
    const qsizetype sof = segmentOffset(jpeg, 0xC0);
    // Big-endian, with height before width as the segment stores them; only the low 16 bits of
    // each value are kept.
    const char bytes[] = {char(height >> 8), char(height), char(width >> 8), char(width)};
    // sof + 5 passes the marker, the length and the precision byte. Only a baseline SOF0 is looked
    // for, which is what the default options write.
    return patched(jpeg, sof + 5, QByteArray(bytes, 4));
}

// A legal progression of 1 + 63 + 63 * 8 single-coefficient scans for one component.
std::vector<jpeg_scan_info> manyScans()
{
    std::vector<jpeg_scan_info> scans;
    // The fields follow libjpeg's order: component count, component indexes, Ss, Se, Ah, Al. This
    // first scan carries the DC coefficient alone.
    scans.push_back({1, {0, 0, 0, 0}, 0, 0, 0, 0});
    for (int k = 1; k < 64; ++k)
        scans.push_back({1, {0, 0, 0, 0}, k, k, 0, 8});
    for (int al = 7; al >= 0; --al)
        for (int k = 1; k < 64; ++k)
            scans.push_back({1, {0, 0, 0, 0}, k, k, al + 1, al});
    return scans;
}

}  // namespace

class TestJpegDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesGoodJpeg_data();
    void decodesGoodJpeg();
    void rejectsBrokenInput_data();
    void rejectsBrokenInput();
    void decodesCommittedLogo();
};

void TestJpegDecoder::decodesGoodJpeg_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<int>("restartRows");

    // 17 and 9 are not multiples of the block size, so the decoder has to crop partial blocks on
    // the right and bottom.
    QTest::newRow("colour 17x9") << 17 << 9 << true << false << 0;
    QTest::newRow("grayscale 17x9") << 17 << 9 << false << false << 0;
    QTest::newRow("colour 1x1") << 1 << 1 << true << false << 0;
    // The same size as the committed logo checked in decodesCommittedLogo.
    QTest::newRow("colour 170x43 progressive") << 170 << 43 << true << true << 0;
    // With 8-pixel blocks, 20 rows make 3 block rows, so restart markers fall between them.
    QTest::newRow("grayscale 33x20 with restart markers") << 33 << 20 << false << false << 1;
}

void TestJpegDecoder::decodesGoodJpeg()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, colour);
    QFETCH(bool, progressive);
    QFETCH(int, restartRows);

    EncodeOptions options;
    options.progressive = progressive;
    options.restartRows = restartRows;
    const QByteArray jpeg =
        colour ? colourJpeg(width, height, options) : grayJpeg(width, height, options);
    const std::vector<std::uint8_t> source =
        colour ? rgbGradient(width, height) : grayGradient(width, height);

    const JpegImage image = JpegDecoder::decode(
        reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::size_t(jpeg.size()));

    QCOMPARE(image.width, width);
    QCOMPARE(image.height, height);
    // Three bytes per pixel are expected for grayscale input too.
    QCOMPARE(image.rgb.size(), std::size_t(width) * std::size_t(height) * 3);

    // Quality 95 keeps smooth gradients within a few levels; halved chroma costs up to ~16 on the
    // steep 17x9 one. A swapped channel or a row out of place is off by 30 or more.
    constexpr int tolerance = 24;
    for (int i = 0; i < width * height; ++i) {
        for (int c = 0; c < 3; ++c) {
            // A grayscale source has one byte per pixel, and the test expects the decoder to
            // repeat it in all three channels.
            const int expected = colour ? source[std::size_t(i) * 3 + c] : source[std::size_t(i)];
            const int got = image.rgb[std::size_t(i) * 3 + c];
            if (std::abs(got - expected) > tolerance)
                QFAIL(qPrintable(QStringLiteral("pixel (%1,%2) channel %3: got %4, expected %5")
                                     .arg(i % width)
                                     .arg(i / width)
                                     .arg(c)
                                     .arg(got)
                                     .arg(expected)));
        }
    }
}

void TestJpegDecoder::rejectsBrokenInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("nullPointer");
    QTest::addColumn<QString>("reason");  // part of the message that shows the right fault was seen

    const QByteArray good = colourJpeg(17, 9);
    const qsizetype sof = segmentOffset(good, 0xC0);
    const qsizetype dht = segmentOffset(good, 0xC4);
    const qsizetype scan = scanDataOffset(good);
    // The end bound keeps the midpoint between scan start and file end inside the scan data, which
    // the cut and EOI rows rely on.
    QVERIFY(sof > 0 && dht > 0 && scan > 0 && scan < good.size() - 8);

    QTest::newRow("empty") << QByteArray("") << false << "no data";
    // Both rows have size 0; only this one hands decode a null pointer.
    QTest::newRow("null pointer") << QByteArray() << true << "no data";
    QTest::newRow("not a JPEG") << QByteArray("GIF89a\x01\x00\x01\x00") << false
                                << "Not a JPEG file";
    QTest::newRow("only SOI") << good.left(2) << false << "Premature end";
    QTest::newRow("cut after the header") << good.left(scan) << false << "Premature end";
    QTest::newRow("cut inside the scan")
        << good.left((scan + good.size()) / 2) << false << "Premature end";
    // Drops the last byte of the closing EOI marker.
    QTest::newRow("one byte short") << good.left(good.size() - 1) << false << "Premature end";

    // A SOF length counts 8 bytes before its per-component entries, so a length of 5 cannot hold
    // even those.
    QTest::newRow("bad SOF length")
        << patched(good, sof + 2, QByteArray("\x00\x05", 2)) << false << "Bogus marker length";
    // 16 code counts of 0xFF add up to far more than the 256 symbols a table may hold.
    QTest::newRow("bad Huffman table")
        << patched(good, dht + 5, QByteArray(16, '\xFF')) << false << "Bogus Huffman table";
    // Tq of the first component points at a table the stream never defines.
    QTest::newRow("undefined quantisation table")
        << patched(good, sof + 12, QByteArray("\x03", 1)) << false << "Quantization table 0x03";
    // Four bytes without a leading 0xFF before the SOF; the row requires decode to fail on them,
    // not to skip past them.
    QTest::newRow("junk between segments")
        << good.left(sof) + "junk" + good.mid(sof) << false << "extraneous bytes";
    // An EOI marker written halfway through the scan data ends the image before all its blocks are
    // read.
    QTest::newRow("EOI inside the scan")
        << patched(good, (scan + good.size()) / 2, QByteArray("\xFF\xD9", 2)) << false
        << "Corrupt JPEG data";

    const QByteArray restarts = grayJpeg(33, 20, EncodeOptions{95, false, 1, nullptr});
    // The search starts at the scan data, where a data byte 0xFF is always followed by 0x00, so FF
    // D0 found there is the first restart marker.
    const qsizetype firstRestart =
        restarts.indexOf(QByteArray("\xFF\xD0", 2), scanDataOffset(restarts));
    QVERIFY(firstRestart > 0);
    // The marker's second byte now names restart 5 where restart 0 is due.
    QTest::newRow("restart marker out of order")
        << patched(restarts, firstRestart + 1, QByteArray("\xD5", 1)) << false
        << "Corrupt JPEG data";

    // Each keeps the 17x9 stream's tables and scan data; only the size the SOF claims differs.
    QTest::newRow("claims 60000x60000")
        << withDimensions(good, 60000, 60000) << false << "refusing";
    QTest::newRow("claims 5000x8") << withDimensions(good, 5000, 8) << false << "refusing";
    QTest::newRow("claims 4000x4000") << withDimensions(good, 4000, 4000) << false << "refusing";
    // The expected text is libjpeg's own message for a zero dimension in the header.
    QTest::newRow("claims width 0") << withDimensions(good, 0, 9) << false << "Empty JPEG image";

    // An 8x8 image with four components, every sample 100, written in the CMYK colour space.
    const std::vector<std::uint8_t> cmyk(std::size_t(8) * 8 * 4, 100);
    QTest::newRow("CMYK") << encodeJpeg(cmyk, 8, 8, 4, JCS_CMYK) << false << "CMYK";

    const std::vector<jpeg_scan_info> scans = manyScans();
    QTest::newRow("too many scans")
        << grayJpeg(16, 16, EncodeOptions{95, false, 0, &scans}) << false << "scans";
}

void TestJpegDecoder::rejectsBrokenInput()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, nullPointer);
    QFETCH(QString, reason);

    const auto* data =
        nullPointer ? nullptr : reinterpret_cast<const std::uint8_t*>(input.constData());
    try {
        // Any return counts as failure; only a JpegError passes, and an exception of any other
        // type leaves the catch.
        const JpegImage image = JpegDecoder::decode(data, std::size_t(input.size()));
        QFAIL(qPrintable(QStringLiteral("decoded to %1x%2 instead of failing")
                             .arg(image.width)
                             .arg(image.height)));
    } catch (const JpegError& error) {
        const QString message = QString::fromUtf8(error.what());
        // The message must carry the "JPEG: " prefix with text after it, and that text is matched
        // against the row's reason next.
        QVERIFY2(message.startsWith(QLatin1String("JPEG: ")) && message.size() > 6,
                 qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
    }
}

void TestJpegDecoder::decodesCommittedLogo()
{
#ifndef TRV3_RESOURCE_DIR
    QSKIP("TRV3_RESOURCE_DIR is not defined");
#else
    QFile file(QString::fromUtf8(TRV3_RESOURCE_DIR) + QStringLiteral("/logo.jpg"));
    if (!file.exists()) QSKIP("resources/logo.jpg is not there yet");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray jpeg = file.readAll();

    const JpegImage image = JpegDecoder::decode(
        reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::size_t(jpeg.size()));
    QCOMPARE(image.width, 170);
    QCOMPARE(image.height, 43);
    QCOMPARE(image.rgb.size(), std::size_t(170) * 43 * 3);
#endif
}

QTEST_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
