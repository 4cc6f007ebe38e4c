// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Draws the program icon: a golden crown set with red, cyan and green jewels,
// "TRV" in black capitals across its band.
//
// One geometry, in a 32-unit square, feeds both renditions:
//  - icon-32.png: pixel art in the 16 VGA colours, every pixel fully opaque
//    or fully clear, decided at pixel centres, outlined and shaded by rule;
//    the letters come from a hand-drawn bitmap because no outline font stays
//    legible at seven pixels.
//  - icon-256.png: the same shapes drawn smoothly with gradients, the letters
//    from URW Nimbus Sans Bold; the same at the other sizes a desktop's icon
//    theme asks for (icon-16.png … icon-128.png), and as SVG (icon.svg).
// trv3.ico holds the 32×32 as a 4-bit bitmap with an AND mask (the form every
// Windows version reads), the smooth 16×16 and 48×48 as 32-bit bitmaps with
// alpha (a window's caption and Explorer's lists and medium icons) and the
// 256×256 as an embedded PNG.
//
// Usage: make_icon [--font FILE] OUTDIR

#include "fontfile.h"
#include "outline_path.h"
#include "plain_png.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QTextStream>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The classic 16-colour VGA palette, in its usual index order.
enum Vga {
    Black,
    Blue,
    Green,
    Cyan,
    Red,
    Magenta,
    Brown,
    LightGray,
    DarkGray,
    LightBlue,
    LightGreen,
    LightCyan,
    LightRed,
    LightMagenta,
    Yellow,
    White,
    Clear = -1,
};

constexpr std::array<QRgb, 16> VgaRgb{
    0xff000000, 0xff0000aa, 0xff00aa00, 0xff00aaaa, 0xffaa0000, 0xffaa00aa, 0xffaa5500, 0xffaaaaaa,
    0xff555555, 0xff5555ff, 0xff55ff55, 0xff55ffff, 0xffff5555, 0xffff55ff, 0xffffff55, 0xffffffff,
};

constexpr int Small = 32;
constexpr int Large = 256;

// ---------------------------------------------------------------- geometry
// All in 32 units, y down, symmetric about x = 16.

struct Jewel {
    QPointF centre;
    double rx, ry;
    Vga dark, light;
    QColor deep, bright;  // for the smooth rendition
};

const std::array<Jewel, 3> Jewels{{
    {{5.5, 15.0}, 1.9, 2.5, Green, LightGreen, QColor(0, 110, 30), QColor(120, 255, 140)},
    {{16.0, 13.0}, 2.3, 2.8, Red, LightRed, QColor(140, 0, 10), QColor(255, 110, 110)},
    {{26.5, 15.0}, 1.9, 2.5, Cyan, LightCyan, QColor(0, 110, 130), QColor(130, 255, 255)},
}};

const QRectF Band(1.5, 19.5, 29.0, 10.0);

QPainterPath bodyPath()
{
    // Three points: the outer two rise straight from the band's ends, the
    // middle one is taller; they meet in valleys just above the band.
    QPainterPath p;
    p.moveTo(1.4, 25.0);
    p.lineTo(1.4, 9.6);
    p.lineTo(4.6, 9.6);
    p.lineTo(10.5, 17.0);
    p.lineTo(14.6, 6.1);
    p.lineTo(17.4, 6.1);
    p.lineTo(21.5, 17.0);
    p.lineTo(27.4, 9.6);
    p.lineTo(30.6, 9.6);
    p.lineTo(30.6, 25.0);
    p.closeSubpath();
    return p;
}

struct Ball {
    QPointF centre;
    double r;
};

const std::array<Ball, 3> Balls{{
    {{3.0, 8.0}, 2.05},
    {{16.0, 4.0}, 2.05},
    {{29.0, 8.0}, 2.05},
}};

bool inEllipse(QPointF p, QPointF c, double rx, double ry)
{
    const double dx = (p.x() - c.x()) / rx, dy = (p.y() - c.y()) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// ---------------------------------------------------------------- 32×32

// Seven-row capitals with two-pixel strokes.
const char* const LetterT[7] = {"######", "######", "..##..", "..##..",
                                "..##..", "..##..", "..##.."};
const char* const LetterR[7] = {"#####.", "##..##", "##..##", "#####.",
                                "##.##.", "##..##", "##..##"};
const char* const LetterV[7] = {"##..##", "##..##", "##..##", "##..##",
                                ".####.", ".####.", "..##.."};

enum Region { None, Body, BandRegion, BallRegion };

using Pixels = std::array<std::array<int, Small>, Small>;  // [y][x], Vga or Clear

Pixels drawSmall()
{
    const QPainterPath body = bodyPath();
    std::array<std::array<Region, Small>, Small> region{};
    for (int y = 0; y < Small; ++y)
        for (int x = 0; x < Small; ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            Region r = None;
            if (body.contains(c)) r = Body;
            if (Band.contains(c)) r = BandRegion;
            for (const Ball& b : Balls)
                if (inEllipse(c, b.centre, b.r, b.r)) r = BallRegion;
            region[y][x] = r;
        }
    auto at = [&](int x, int y) {
        return x < 0 || y < 0 || x >= Small || y >= Small ? None : region[y][x];
    };

    Pixels px;
    for (int y = 0; y < Small; ++y)
        for (int x = 0; x < Small; ++x) {
            const Region r = region[y][x];
            if (r == None) {
                px[y][x] = Clear;
                continue;
            }
            // Black where the shape meets the outside, and where the band or
            // a ball lies over the points, so the parts read apart.
            bool edge = false;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const Region n = at(x + dx, y + dy);
                edge |= n == None || (n == Body && r != Body);
            }
            px[y][x] = edge ? Black : Yellow;
        }
    // Light from the top left: dark gold along the lower and right inner
    // edges of the points and the band; on each ball, whose inside is only
    // 2×2, a white glint and one dark pixel opposite.
    Pixels shaded = px;
    for (int y = 1; y < Small - 1; ++y)
        for (int x = 1; x < Small - 1; ++x)
            if (px[y][x] == Yellow && region[y][x] != BallRegion &&
                (px[y][x + 1] == Black || px[y + 1][x] == Black))
                shaded[y][x] = Brown;
    for (const Ball& b : Balls) {
        const int x = int(b.centre.x()), y = int(b.centre.y());
        shaded[y - 1][x - 1] = White;
        shaded[y][x] = Brown;
    }
    px = shaded;

    for (const Jewel& j : Jewels) {
        std::array<std::array<bool, Small>, Small> in{};
        for (int y = 0; y < Small; ++y)
            for (int x = 0; x < Small; ++x)
                in[y][x] = inEllipse(QPointF(x + 0.5, y + 0.5), j.centre, j.rx, j.ry);
        for (int y = 1; y < Small - 1; ++y)
            for (int x = 1; x < Small - 1; ++x) {
                if (!in[y][x]) continue;
                // The stone's rim is its dark shade, the inside its light one.
                const bool rim = !in[y - 1][x] || !in[y + 1][x] || !in[y][x - 1] || !in[y][x + 1];
                px[y][x] = rim ? j.dark : j.light;
            }
        const int gx = int(j.centre.x() - j.rx * 0.35), gy = int(j.centre.y() - j.ry * 0.45);
        px[gy][gx] = White;
    }

    // "TRV" centred on the band, two clear columns between letters.
    const int top = int(Band.center().y()) - 3;
    int left = 5;
    for (const char* const* letter : {LetterT, LetterR, LetterV}) {
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 6; ++col)
                if (letter[row][col] == '#') px[top + row][left + col] = Black;
        left += 8;
    }
    return px;
}

QImage smallImage(const Pixels& px)
{
    QImage image(Small, Small, QImage::Format_ARGB32);
    for (int y = 0; y < Small; ++y)
        for (int x = 0; x < Small; ++x)
            image.setPixel(x, y, px[y][x] == Clear ? 0u : VgaRgb[px[y][x]]);
    return image;
}

// ---------------------------------------------------------------- 256×256

// The letters: cap height 7 units on the band, as in the pixel version.
QPainterPath letters(const art::Font& textFont)
{
    QPainterPath text = art::textPath(textFont.face(), U"TRV");
    const QRectF box = text.boundingRect();
    const double scale = 7.0 / box.height();
    QTransform t;
    t.translate(16.0 - box.width() * scale / 2, Band.center().y() - 3.5);
    t.scale(scale, scale);
    t.translate(-box.left(), -box.top());
    return t.map(text);
}

QImage drawLarge(const art::Font& textFont, int size = Large)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / double(Small), size / double(Small));
    const QPen outline(QColor(30, 20, 0), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    QLinearGradient gold(0, 6, 0, Band.top());
    gold.setColorAt(0.0, QColor(255, 246, 150));
    gold.setColorAt(0.55, QColor(250, 205, 40));
    gold.setColorAt(1.0, QColor(200, 140, 0));
    p.setPen(outline);
    p.setBrush(gold);
    p.drawPath(bodyPath());

    for (const Ball& b : Balls) {
        QRadialGradient shine(b.centre - QPointF(b.r * 0.4, b.r * 0.4), b.r * 1.6);
        shine.setColorAt(0.0, QColor(255, 255, 235));
        shine.setColorAt(0.35, QColor(255, 220, 70));
        shine.setColorAt(1.0, QColor(190, 125, 0));
        p.setBrush(shine);
        p.drawEllipse(b.centre, b.r - 0.45, b.r - 0.45);
    }

    QLinearGradient bandGold(0, Band.top(), 0, Band.bottom());
    bandGold.setColorAt(0.0, QColor(255, 240, 130));
    bandGold.setColorAt(0.45, QColor(248, 200, 40));
    bandGold.setColorAt(1.0, QColor(185, 120, 0));
    p.setBrush(bandGold);
    p.drawRoundedRect(Band.adjusted(0.45, 0.45, -0.45, -0.45), 0.6, 0.6);

    for (const Jewel& j : Jewels) {
        QRadialGradient stone(j.centre - QPointF(j.rx * 0.3, j.ry * 0.35), j.ry * 1.2);
        stone.setColorAt(0.0, j.bright);
        stone.setColorAt(1.0, j.deep);
        p.setPen(QPen(QColor(40, 25, 0), 0.5));
        p.setBrush(stone);
        p.drawEllipse(j.centre, j.rx, j.ry);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(j.centre - QPointF(j.rx * 0.35, j.ry * 0.4), j.rx * 0.25, j.ry * 0.2);
    }

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(letters(textFont));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// ---------------------------------------------------------------- SVG
// The smooth rendition again, written out shape by shape in the same 32-unit
// square, so that a desktop can draw it at any size.

QString num(double v)
{
    QString s = QString::number(v, 'f', 3);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == u"-0" ? QStringLiteral("0") : s;
}

QString rgb(const QColor& c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'));
}

QString pathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            d += u'M' + num(e.x) + u',' + num(e.y);
        } else if (e.isLineTo()) {
            d += u'L' + num(e.x) + u',' + num(e.y);
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += u'C' + num(e.x) + u',' + num(e.y) + u' ' + num(c2.x) + u',' + num(c2.y) + u' ' +
                 num(end.x) + u',' + num(end.y);
            i += 2;
        }
    }
    return d + u'Z';
}

QString stops(std::initializer_list<std::pair<double, QColor>> list)
{
    QString s;
    for (const auto& [at, colour] : list)
        s += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"/>").arg(num(at), rgb(colour));
    return s;
}

QString svgIcon(const art::Font& textFont)
{
    QString out;
    QTextStream svg(&out);
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!-- SPDX-FileCopyrightText: 2026 TRV3 developers -->\n"
        << "<!-- SPDX-License-Identifier: MIT -->\n"
        << "<!-- Made by tools/make_icon; draw it again there rather than edit it. -->\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 32 32\">\n<defs>\n";
    svg << "<linearGradient id=\"gold\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"6\" "
           "x2=\"0\" "
           "y2=\""
        << num(Band.top()) << "\">"
        << stops({{0.0, QColor(255, 246, 150)},
                  {0.55, QColor(250, 205, 40)},
                  {1.0, QColor(200, 140, 0)}})
        << "</linearGradient>\n";
    for (std::size_t i = 0; i < Balls.size(); ++i) {
        const Ball& b = Balls[i];
        const QPointF c = b.centre - QPointF(b.r * 0.4, b.r * 0.4);
        svg << "<radialGradient id=\"ball" << i << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
            << num(c.x()) << "\" cy=\"" << num(c.y()) << "\" r=\"" << num(b.r * 1.6) << "\">"
            << stops({{0.0, QColor(255, 255, 235)},
                      {0.35, QColor(255, 220, 70)},
                      {1.0, QColor(190, 125, 0)}})
            << "</radialGradient>\n";
    }
    svg << "<linearGradient id=\"band\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
        << num(Band.top()) << "\" x2=\"0\" y2=\"" << num(Band.bottom()) << "\">"
        << stops({{0.0, QColor(255, 240, 130)},
                  {0.45, QColor(248, 200, 40)},
                  {1.0, QColor(185, 120, 0)}})
        << "</linearGradient>\n";
    for (std::size_t i = 0; i < Jewels.size(); ++i) {
        const Jewel& j = Jewels[i];
        const QPointF c = j.centre - QPointF(j.rx * 0.3, j.ry * 0.35);
        svg << "<radialGradient id=\"jewel" << i << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
            << num(c.x()) << "\" cy=\"" << num(c.y()) << "\" r=\"" << num(j.ry * 1.2) << "\">"
            << stops({{0.0, j.bright}, {1.0, j.deep}}) << "</radialGradient>\n";
    }
    svg << "</defs>\n";
    const QString outline = QStringLiteral(" stroke=\"%1\" stroke-width=\"0.9\" "
                                           "stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                                .arg(rgb(QColor(30, 20, 0)));
    svg << "<path fill=\"url(#gold)\"" << outline << " d=\"" << pathData(bodyPath()) << "\"/>\n";
    for (std::size_t i = 0; i < Balls.size(); ++i) {
        const Ball& b = Balls[i];
        svg << "<circle fill=\"url(#ball" << i << ")\"" << outline << " cx=\"" << num(b.centre.x())
            << "\" cy=\"" << num(b.centre.y()) << "\" r=\"" << num(b.r - 0.45) << "\"/>\n";
    }
    const QRectF band = Band.adjusted(0.45, 0.45, -0.45, -0.45);
    svg << "<rect fill=\"url(#band)\"" << outline << " x=\"" << num(band.x()) << "\" y=\""
        << num(band.y()) << "\" width=\"" << num(band.width()) << "\" height=\""
        << num(band.height()) << "\" rx=\"0.6\" ry=\"0.6\"/>\n";
    for (std::size_t i = 0; i < Jewels.size(); ++i) {
        const Jewel& j = Jewels[i];
        svg << "<ellipse fill=\"url(#jewel" << i << ")\" stroke=\"" << rgb(QColor(40, 25, 0))
            << "\" stroke-width=\"0.5\" cx=\"" << num(j.centre.x()) << "\" cy=\""
            << num(j.centre.y()) << "\" rx=\"" << num(j.rx) << "\" ry=\"" << num(j.ry) << "\"/>\n";
        const QPointF g = j.centre - QPointF(j.rx * 0.35, j.ry * 0.4);
        svg << "<ellipse fill=\"#ffffff\" fill-opacity=\"" << num(220 / 255.0) << "\" cx=\""
            << num(g.x()) << "\" cy=\"" << num(g.y()) << "\" rx=\"" << num(j.rx * 0.25)
            << "\" ry=\"" << num(j.ry * 0.2) << "\"/>\n";
    }
    svg << "<path fill=\"#000000\" fill-rule=\"nonzero\" d=\"" << pathData(letters(textFont))
        << "\"/>\n</svg>\n";
    svg.flush();
    return out;
}

// ---------------------------------------------------------------- ICO

void put16(std::vector<uint8_t>& out, unsigned v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// The 32×32 as an icon bitmap: a BITMAPINFOHEADER whose height counts the
// colour rows and the mask rows together, the palette, the 4-bit colour rows
// and the 1-bit AND mask, both bottom row first with rows padded to 4 bytes.
std::vector<uint8_t> iconBitmap(const Pixels& px)
{
    constexpr int ColourRow = Small / 2;           // 4 bits a pixel
    constexpr int MaskRow = (Small / 8 + 3) & ~3;  // 1 bit a pixel, padded
    std::vector<uint8_t> out;
    put32(out, 40);
    put32(out, Small);
    put32(out, Small * 2);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, 0);  // BI_RGB
    put32(out, (ColourRow + MaskRow) * Small);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);  // colours used
    put32(out, 0);
    for (QRgb c : VgaRgb) {
        out.push_back(uint8_t(qBlue(c)));
        out.push_back(uint8_t(qGreen(c)));
        out.push_back(uint8_t(qRed(c)));
        out.push_back(0);
    }
    for (int y = Small - 1; y >= 0; --y)
        for (int x = 0; x < Small; x += 2) {
            // Clear pixels are black in the colour rows, so the AND/XOR pair
            // leaves the screen untouched there.
            const int a = px[y][x] == Clear ? Black : px[y][x];
            const int b = px[y][x + 1] == Clear ? Black : px[y][x + 1];
            out.push_back(uint8_t(a << 4 | b));
        }
    for (int y = Small - 1; y >= 0; --y) {
        std::vector<uint8_t> row(MaskRow, 0);
        for (int x = 0; x < Small; ++x)
            if (px[y][x] == Clear) row[x / 8] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// A smooth picture as an icon bitmap: 32-bit BGRA rows with their alpha, and
// the AND mask that older readers use, clear where the picture is.
std::vector<uint8_t> iconBitmap(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = image.width();
    const int maskRow = (size / 8 + 3) & ~3;
    std::vector<uint8_t> out;
    put32(out, 40);
    put32(out, uint32_t(size));
    put32(out, uint32_t(size * 2));
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, 0);   // BI_RGB
    put32(out, uint32_t((size * 4 + maskRow) * size));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            const QRgb c = image.pixel(x, y);
            out.push_back(uint8_t(qBlue(c)));
            out.push_back(uint8_t(qGreen(c)));
            out.push_back(uint8_t(qRed(c)));
            out.push_back(uint8_t(qAlpha(c)));
        }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<uint8_t> row(std::size_t(maskRow), 0);
        for (int x = 0; x < size; ++x)
            if (qAlpha(image.pixel(x, y)) == 0) row[std::size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<uint8_t> pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode PNG");
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> icoFile(const Pixels& small, const QImage& sixteen, const QImage& fortyEight,
                             const QImage& large)
{
    struct Entry {
        int size, bits, colours;
        std::vector<uint8_t> data;
    };
    const std::array<Entry, 4> entries{{
        {16, 32, 0, iconBitmap(sixteen)},
        {Small, 4, 16, iconBitmap(small)},
        {48, 32, 0, iconBitmap(fortyEight)},
        {Large, 32, 0, pngBytes(large)},
    }};
    std::vector<uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // icon, not cursor
    put16(out, entries.size());
    uint32_t offset = 6 + 16 * entries.size();
    for (const Entry& e : entries) {
        out.push_back(uint8_t(e.size == 256 ? 0 : e.size));  // 0 stands for 256
        out.push_back(uint8_t(e.size == 256 ? 0 : e.size));
        out.push_back(uint8_t(e.colours));
        out.push_back(0);
        put16(out, 1);  // planes
        put16(out, e.bits);
        put32(out, e.data.size());
        put32(out, offset);
        offset += e.data.size();
    }
    for (const Entry& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

void save(const QImage& image, const std::string& path)
{
    if (!image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv)
{
    std::string fontFile, outDir;
    if (!art::parseArguments(argc, argv, fontFile, outDir)) return 2;
    try {
        const art::Font font(fontFile, "Nimbus Sans:bold", "Nimbus Sans", "Bold");
        const Pixels small = drawSmall();
        const QImage large = drawLarge(font);
        art::writePlainPng(smallImage(small), outDir + "/icon-32.png");  // the window's icon
        save(large, outDir + "/icon-256.png");
        // The 16 and 48 pixel drawings go into trv3.ico too.
        QImage sixteen, fortyEight;
        for (int size : {16, 22, 24, 48, 64, 128}) {
            const QImage drawn = drawLarge(font, size);
            save(drawn, outDir + "/icon-" + std::to_string(size) + ".png");
            if (size == 16) sixteen = drawn;
            if (size == 48) fortyEight = drawn;
        }
        const std::string svgPath = outDir + "/icon.svg";
        std::ofstream svg(svgPath, std::ios::binary);
        svg << svgIcon(font).toStdString();
        if (!svg.flush()) throw std::runtime_error("cannot write " + svgPath);
        const std::vector<uint8_t> ico = icoFile(small, sixteen, fortyEight, large);
        const std::string icoPath = outDir + "/trv3.ico";
        std::ofstream f(icoPath, std::ios::binary);
        f.write(reinterpret_cast<const char*>(ico.data()), std::streamsize(ico.size()));
        if (!f.flush()) throw std::runtime_error("cannot write " + icoPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
