// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Draws the eight bracket pictures resources/number-1.png … number-8.png:
// a heavy serif numeral on the bracket's colour, 64×64 RGB, with edges
// smoothed by exactly three tones between background and numeral; then
// writes their pixels for the program (resources/number-pictures.cpp).
//
// The numeral comes from URW C059 Bold through QRawFont. Each glyph outline
// is scaled and placed so that, after its coverage is quantised to quarters,
// the non-background pixels fill exactly the box the layout asks for; the
// placement is found by search because where a curved extreme tips a pixel
// over the 1/8 threshold depends on the glyph's shape.
//
// Usage: make_number_pictures [--font FILE] OUTDIR

#include "art_font.h"
#include "pixel_data.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>

namespace {

constexpr int Size = 64;
// 96 dpi in the unit PNG's pHYs chunk uses.
constexpr int DotsPerMeter96 = 3780;

struct Rgb {
    int r, g, b;
};

struct Bracket {
    int number;
    Rgb background;
    Rgb numeral;
    int left, right, top, bottom;  // inclusive pixel box of the numeral
};

constexpr std::array<Bracket, 8> Brackets{{
    {1, {255, 255, 255}, {0, 0, 0}, 14, 46, 3, 59},
    {2, {0, 0, 0}, {255, 255, 255}, 11, 49, 5, 60},
    {3, {255, 0, 0}, {255, 255, 255}, 11, 48, 4, 60},
    {4, {0, 0, 255}, {255, 255, 255}, 10, 51, 4, 59},
    {5, {255, 255, 0}, {0, 0, 0}, 11, 49, 5, 60},
    {6, {0, 255, 0}, {0, 0, 0}, 11, 50, 4, 60},
    {7, {255, 153, 0}, {0, 0, 0}, 13, 51, 5, 60},
    {8, {255, 204, 255}, {0, 0, 0}, 11, 50, 5, 60},
}};

// Tone k of 4 between background and numeral, each channel rounded down.
// bg*4 + (fg-bg)*k is never negative, so integer division is the floor.
Rgb tone(const Rgb& bg, const Rgb& fg, int k)
{
    auto mix = [k](int b, int f) { return (b * 4 + (f - b) * k) / 4; };
    return {mix(bg.r, fg.r), mix(bg.g, fg.g), mix(bg.b, fg.b)};
}

// Where the outline's bounding box lands, in pixel units from the image's
// top-left corner (y down).
struct Placement {
    std::array<double, 4> edge;  // left, right, top, bottom
};

enum Edge { Left, Right, Top, Bottom };

using Levels = std::array<std::array<unsigned char, Size>, Size>;  // [row][col], 0..4

class GlyphRenderer {
public:
    explicit GlyphRenderer(QPainterPath outline)
        : outline_(std::move(outline)), box_(outline_.boundingRect())
    {
    }

    double fontWidth() const { return box_.width(); }
    double fontHeight() const { return box_.height(); }

    // Area coverage from Qt's anti-aliasing rasteriser, at the final
    // resolution, quantised to quarters.
    Levels render(const Placement& p) const
    {
        QTransform t;
        t.translate(p.edge[Left], p.edge[Top]);
        t.scale((p.edge[Right] - p.edge[Left]) / fontWidth(),
                (p.edge[Bottom] - p.edge[Top]) / fontHeight());
        t.translate(-box_.left(), -box_.top());
        QImage coverage(Size, Size, QImage::Format_Alpha8);
        coverage.fill(Qt::transparent);
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(t.map(outline_), Qt::black);
        painter.end();
        Levels levels{};
        for (int row = 0; row < Size; ++row) {
            const uchar* line = coverage.constScanLine(row);
            for (int col = 0; col < Size; ++col)
                levels[row][col] = (line[col] * 4 + 127) / 255;
        }
        return levels;
    }

private:
    QPainterPath outline_;
    QRectF box_;
};

// Bounding box of the non-background pixels, in the order of Edge;
// all -1 when the picture is empty.
std::array<int, 4> inkBox(const Levels& levels)
{
    std::array<int, 4> box{Size, -1, Size, -1};
    for (int row = 0; row < Size; ++row)
        for (int col = 0; col < Size; ++col)
            if (levels[row][col]) {
                box[Left] = std::min(box[Left], col);
                box[Right] = std::max(box[Right], col);
                box[Top] = std::min(box[Top], row);
                box[Bottom] = std::max(box[Bottom], row);
            }
    if (box[Right] < 0) box = {-1, -1, -1, -1};
    return box;
}

// Finds a placement whose quantised ink box is exactly the bracket's box.
// Each edge is tuned in turn with the others held: scanning its position in
// steps of the rasteriser's 1/64 pixel and taking the middle of the longest
// run that lands on the wanted pixel keeps the fit away from the thresholds.
// Moving one edge rescales the glyph slightly, so the rounds repeat until no
// edge moves.
Placement fit(const GlyphRenderer& glyph, const Bracket& b)
{
    const std::array<int, 4> want{b.left, b.right, b.top, b.bottom};
    // Start with the outline's box on the pixel box's centres.
    Placement p{{b.left + 0.5, b.right + 0.5, b.top + 0.5, b.bottom + 0.5}};
    for (int round = 0; round < 20; ++round) {
        bool moved = false;
        for (int e = 0; e < 4; ++e) {
            const double base = want[e] + 0.5;
            int bestStart = -1, bestLen = 0, runStart = -1;
            constexpr int Steps = 3 * 64;  // ±1.5 pixels
            for (int i = -Steps; i <= Steps + 1; ++i) {
                bool hit = false;
                if (i <= Steps) {
                    Placement q = p;
                    q.edge[e] = base + i / 64.0;
                    hit = inkBox(glyph.render(q))[e] == want[e];
                }
                if (hit && runStart < 0) runStart = i;
                if (!hit && runStart >= 0) {
                    if (i - runStart > bestLen) {
                        bestLen = i - runStart;
                        bestStart = runStart;
                    }
                    runStart = -1;
                }
            }
            if (bestLen == 0)
                throw std::runtime_error("no fit for edge " + std::to_string(e) + " of numeral " +
                                         std::to_string(b.number));
            const double pos = base + (bestStart + (bestLen - 1) / 2) / 64.0;
            if (std::abs(pos - p.edge[e]) > 1e-9) {
                p.edge[e] = pos;
                moved = true;
            }
        }
        if (!moved && inkBox(glyph.render(p)) == want) return p;
    }
    throw std::runtime_error("fit of numeral " + std::to_string(b.number) + " does not settle");
}

QImage paint(const Levels& levels, const Bracket& b)
{
    std::array<Rgb, 5> colours;
    for (int k = 0; k <= 4; ++k)
        colours[k] = tone(b.background, b.numeral, k);
    QImage image(Size, Size, QImage::Format_RGB888);
    image.setDotsPerMeterX(DotsPerMeter96);
    image.setDotsPerMeterY(DotsPerMeter96);
    for (int row = 0; row < Size; ++row) {
        uchar* line = image.scanLine(row);
        for (int col = 0; col < Size; ++col) {
            const Rgb& c = colours[levels[row][col]];
            line[col * 3] = uchar(c.r);
            line[col * 3 + 1] = uchar(c.g);
            line[col * 3 + 2] = uchar(c.b);
        }
    }
    return image;
}

void checkAllTonesUsed(const Levels& levels, int number)
{
    std::set<int> used;
    for (const auto& row : levels)
        used.insert(row.begin(), row.end());
    if (used.size() != 5)
        throw std::runtime_error("numeral " + std::to_string(number) + " uses " +
                                 std::to_string(used.size()) + " of the 5 tones");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString fontFile, outDir;
    if (!art::parseArguments(argc, argv, fontFile, outDir)) return 2;
    try {
        const QRawFont font = art::openFace(fontFile, QStringLiteral("C059"), QStringLiteral("Bold"));
        for (const Bracket& b : Brackets) {
            const GlyphRenderer glyph(art::glyphPath(font, U'0' + b.number));
            const Placement p = fit(glyph, b);
            const Levels levels = glyph.render(p);
            checkAllTonesUsed(levels, b.number);
            const QString path = outDir + QStringLiteral("/number-%1.png").arg(b.number);
            if (!paint(levels, b).save(path, "PNG"))
                throw std::runtime_error("cannot write " + path.toStdString());
            // How far the fit strays from the glyph's own proportions.
            const double sx = (p.edge[Right] - p.edge[Left]) / glyph.fontWidth();
            const double sy = (p.edge[Bottom] - p.edge[Top]) / glyph.fontHeight();
            std::printf("%s: outline box x %.3f..%.3f y %.3f..%.3f, width/height scale %.3f\n",
                        qPrintable(path), p.edge[Left], p.edge[Right], p.edge[Top],
                        p.edge[Bottom], sx / sy);
        }
        art::writePixelData(outDir, QStringLiteral("number-pictures.cpp"),
                            art::numberPicturesData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_number_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
