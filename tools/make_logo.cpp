// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Draws the About box logo, resources/logo.jpg: "Torvane" in bold lettering,
// each letter its own bright colour with a dark rim and a soft shadow, on
// white, 170×43. Lettering from URW Bookman Demi through QRawFont, painted
// with QPainter, encoded with libjpeg as a baseline JFIF file; then the
// pixels as Qt decodes that file, for the program (resources/logo.cpp).
//
// Usage: make_logo [--font FILE] OUTDIR

#include "art_font.h"
#include "pixel_data.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// jpeglib.h expects size_t and FILE to be declared before it.
#include <jpeglib.h>

namespace {

constexpr int Width = 170;
constexpr int Height = 43;
constexpr int Quality = 92;
constexpr double Tracking = 0.03;  // of the em


constexpr std::u32string_view Name = U"Torvane";

// One bright colour a letter, running round the colour wheel; the yellow is
// deepened to gold so it still stands out from the white.
const QColor LetterColours[] = {
    QColor(230, 20, 30),   // T red
    QColor(255, 130, 0),   // o orange
    QColor(240, 190, 0),   // r gold
    QColor(30, 175, 40),   // v green
    QColor(0, 150, 230),   // a sky blue
    QColor(60, 60, 220),   // n blue
    QColor(190, 40, 200),  // e violet
};
static_assert(std::size(LetterColours) == Name.size());

QImage drawLogo(const QRawFont& font)
{
    // Lay the letters out in font units, each its own path.
    std::vector<QPainterPath> letters;
    QPainterPath all;
    double pen = 0;
    for (char32_t ch : Name) {
        QPainterPath letter = art::glyphPath(font, ch).translated(pen, 0);
        // A little air between letters keeps their rims from running together.
        pen += art::glyphAdvance(font, ch) + Tracking * font.unitsPerEm();
        all.addPath(letter);
        letters.push_back(letter);
    }

    // Fit the word into the picture with a margin that leaves room for
    // the rim and the shadow.
    const QRectF box = all.boundingRect();
    const double margin = 4.0;
    const double scale =
        std::min((Width - 2 * margin) / box.width(), (Height - 2 * margin) / box.height());
    QTransform t;
    t.translate((Width - box.width() * scale) / 2 - 0.5, (Height - box.height() * scale) / 2 - 0.5);
    t.scale(scale, scale);
    t.translate(-box.left(), -box.top());

    QImage image(Width, Height, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPainterPath word = t.map(all);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(word.translated(1.6, 1.6));

    p.setPen(QPen(QColor(40, 30, 50), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (size_t i = 0; i < letters.size(); ++i) {
        p.setBrush(LetterColours[i]);
        p.drawPath(t.map(letters[i]));
    }
    p.end();
    return image;
}

void writeJpeg(const QImage& rgb888, const std::string& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);  // prints and exits on error
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = JDIMENSION(rgb888.width());
    cinfo.image_height = JDIMENSION(rgb888.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);  // baseline, with the JFIF header
    jpeg_set_quality(&cinfo, Quality, TRUE);
    // Full-resolution colour: halving the chroma smears the edges of small,
    // saturated letters.
    for (int c = 0; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.density_unit = 1;  // dots per inch
    cinfo.X_density = 96;
    cinfo.Y_density = 96;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb888.constScanLine(int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString fontFile, outDir;
    if (!art::parseArguments(argc, argv, fontFile, outDir)) return 2;
    try {
        const QRawFont font =
            art::openFace(fontFile, QStringLiteral("URW Bookman"), QStringLiteral("Demi"));
        writeJpeg(drawLogo(font), (outDir + QStringLiteral("/logo.jpg")).toStdString());
        art::writePixelData(outDir, QStringLiteral("logo.cpp"), art::logoData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_logo: %s\n", e.what());
        return 1;
    }
    return 0;
}
