// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Draws the eight bracket pictures resources/number-1.png … number-8.png:
// a heavy serif numeral on the bracket's colour, 64×64 RGB, with edges
// smoothed by exactly three tones between background and numeral.
//
// The numeral comes from URW C059 Bold through FreeType. Each glyph outline
// is scaled and placed so that, after its coverage is quantised to quarters,
// the non-background pixels fill exactly the box the layout asks for; the
// placement is found by search because where a curved extreme tips a pixel
// over the 1/8 threshold depends on the glyph's shape.
//
// Usage: make_number_pictures [--font FILE] OUTDIR

#include "fontfile.h"
#include "plain_png.h"

#include FT_OUTLINE_H
#include FT_BBOX_H

#include <QImage>

#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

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
    GlyphRenderer(FT_Library lib, const FT_Outline& src) : lib_(lib)
    {
        if (FT_Outline_New(lib_, src.n_points, src.n_contours, &work_))
            throw std::runtime_error("out of memory");
        FT_Outline_Copy(&src, &work_);
        original_.assign(src.points, src.points + src.n_points);
        FT_BBox box;
        FT_Outline_Get_BBox(const_cast<FT_Outline*>(&src), &box);
        bbox_ = box;
    }
    ~GlyphRenderer() { FT_Outline_Done(lib_, &work_); }
    GlyphRenderer(const GlyphRenderer&) = delete;
    GlyphRenderer& operator=(const GlyphRenderer&) = delete;

    double fontWidth() const { return double(bbox_.xMax - bbox_.xMin); }
    double fontHeight() const { return double(bbox_.yMax - bbox_.yMin); }

    // Exact area coverage from FreeType's anti-aliasing rasteriser, at the
    // final resolution, quantised to quarters.
    Levels render(const Placement& p)
    {
        const double sx = (p.edge[Right] - p.edge[Left]) / fontWidth();
        const double sy = (p.edge[Bottom] - p.edge[Top]) / fontHeight();
        for (size_t i = 0; i < original_.size(); ++i) {
            // FreeType's pixel space has y up from the bitmap's bottom edge.
            const double x = p.edge[Left] + (original_[i].x - bbox_.xMin) * sx;
            const double y = Size - (p.edge[Top] + (bbox_.yMax - original_[i].y) * sy);
            work_.points[i].x = std::lround(x * 64);
            work_.points[i].y = std::lround(y * 64);
        }
        std::vector<unsigned char> gray(Size * Size, 0);
        FT_Bitmap bitmap{};
        bitmap.rows = Size;
        bitmap.width = Size;
        bitmap.pitch = Size;  // positive pitch: first row in memory is the top
        bitmap.buffer = gray.data();
        bitmap.num_grays = 256;
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        if (FT_Outline_Get_Bitmap(lib_, &work_, &bitmap))
            throw std::runtime_error("FreeType could not render the outline");
        Levels levels{};
        for (int row = 0; row < Size; ++row)
            for (int col = 0; col < Size; ++col)
                levels[row][col] = (gray[row * Size + col] * 4 + 127) / 255;
        return levels;
    }

private:
    FT_Library lib_;
    FT_Outline work_{};
    std::vector<FT_Vector> original_;
    FT_BBox bbox_{};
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
Placement fit(GlyphRenderer& glyph, const Bracket& b)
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
    std::string fontFile, outDir;
    if (!art::parseArguments(argc, argv, fontFile, outDir)) return 2;
    try {
        const art::Font font(fontFile, "C059:bold", "C059", "Bold");
        for (const Bracket& b : Brackets) {
            GlyphRenderer glyph(font.library(), font.loadOutline(U'0' + b.number));
            const Placement p = fit(glyph, b);
            const Levels levels = glyph.render(p);
            checkAllTonesUsed(levels, b.number);
            const std::string path = outDir + "/number-" + std::to_string(b.number) + ".png";
            art::writePlainPng(paint(levels, b), path);
            // How far the fit strays from the glyph's own proportions.
            const double sx = (p.edge[Right] - p.edge[Left]) / glyph.fontWidth();
            const double sy = (p.edge[Bottom] - p.edge[Top]) / glyph.fontHeight();
            std::printf("%s: outline box x %.3f..%.3f y %.3f..%.3f, width/height scale %.3f\n",
                        path.c_str(), p.edge[Left], p.edge[Right], p.edge[Top], p.edge[Bottom],
                        sx / sy);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_number_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
