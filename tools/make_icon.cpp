// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Makes the program icon from its one source, resources/icon.svg (kept by
// hand): a golden crown set with green, red and cyan jewels, "TRV" in black
// capitals across its band.
//
//  - icon-16.png … icon-256.png but 32: the SVG rendered by QSvgRenderer at
//    each size a desktop's icon theme or Windows asks for.
//  - icon-32.png: pixel art in the 16 VGA colours, every pixel fully opaque
//    or fully clear, drawn from the SVG's shapes (found by their ids) by the
//    rules below: each pixel decided at its centre, outlined and shaded by
//    rule, the letters from a hand-drawn bitmap because no outline stays
//    legible at seven pixels. It is the window icon and the icon theme's 32.
//  - trv3.ico, by icotool (icoutils): every size Windows asks for at 100 to
//    200 % (16, 20, 24, 32, 40, 48, 64, 256); the 32×32 as a 4-bit bitmap with
//    an AND mask (icotool picks 4 bits for the 16 VGA colours), which every
//    Windows version reads, the 256×256 as an embedded PNG, the others as
//    32-bit bitmaps with alpha.
//  - icon-32.cpp: the 32×32's pixels for the program.
//
// Usage: make_icon DIR   (reads DIR/icon.svg, writes beside it)

#include "pixel_data.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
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
// The sizes rendered smoothly: the icon theme's (16 22 24 48 64 128 256) and Windows' at 125 to
// 200 % (20 40).
constexpr std::array SmoothSizes{16, 20, 22, 24, 40, 48, 64, 128, 256};
// The sizes in trv3.ico, in its order.
constexpr std::array IcoSizes{16, 20, 24, 32, 40, 48, 64, 256};

// ---------------------------------------------------------------- the shapes, from the SVG
// All in its 32 units, y down.

struct Ball {
    QPointF centre;
    double r;
};

struct Jewel {
    QPointF centre;
    double rx, ry;
    Vga dark, light;
};

struct Shapes {
    QPainterPath crown;
    QRectF band;
    std::vector<Ball> balls;
    std::vector<Jewel> jewels;
};

// A coordinate computed from the SVG's numbers, held to the thousandths they are written in, so
// that a shape's edge through a pixel's centre stays exactly there.
double thousandths(double v)
{
    return std::round(v * 1000) / 1000;
}

double number(const QXmlStreamAttributes& element, const char* name)
{
    bool ok = false;
    const double v = element.value(QLatin1String(name)).toDouble(&ok);
    if (!ok) throw std::runtime_error(std::string("icon.svg: a shape lacks its ") + name);
    return v;
}

// The crown's outline: straight lines only (M, L, H, V, Z, absolute or relative), since the
// pixel art samples it as a polygon.
QPainterPath polygon(const QString& data)
{
    static const QRegularExpression token(
        QStringLiteral("[A-Za-z]|-?[0-9]*\\.?[0-9]+(?:e-?[0-9]+)?"));
    QPainterPath path;
    QChar command;
    QPointF at;
    std::vector<double> args;
    auto apply = [&] {
        const bool relative = command.isLower();
        const QChar c = command.toUpper();
        const std::size_t need = c == u'H' || c == u'V' ? 1 : 2;
        if (c == u'Z') {
            path.closeSubpath();
            at = path.currentPosition();
            return;
        }
        if (args.size() != need)
            throw std::runtime_error("icon.svg: the crown must be straight lines (M, L, H, V, Z)");
        QPointF to = at;
        if (c == u'H')
            to.setX(args[0] + (relative ? at.x() : 0));
        else if (c == u'V')
            to.setY(args[0] + (relative ? at.y() : 0));
        else
            to = QPointF(args[0], args[1]) + (relative ? at : QPointF());
        if (c == u'M')
            path.moveTo(to);
        else if (c == u'L' || c == u'H' || c == u'V')
            path.lineTo(to);
        else
            throw std::runtime_error("icon.svg: the crown must be straight lines (M, L, H, V, Z)");
        at = to;
        args.clear();
        // Further pairs after M are lines.
        if (c == u'M') command = relative ? u'l' : u'L';
    };
    auto matches = token.globalMatch(data);
    while (matches.hasNext()) {
        const QString t = matches.next().captured();
        if (t.front().isLetter()) {
            if (!command.isNull() && !args.empty()) apply();
            command = t.front();
            if (command.toUpper() == u'Z') apply();
        } else {
            args.push_back(t.toDouble());
            const QChar c = command.toUpper();
            if (args.size() == (c == u'H' || c == u'V' ? 1u : 2u)) apply();
        }
    }
    if (path.isEmpty()) throw std::runtime_error("icon.svg: the crown has no outline");
    return path;
}

Shapes readShapes(const QString& svgPath)
{
    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + svgPath.toStdString());
    QHash<QString, QXmlStreamAttributes> byId;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.attributes().hasAttribute(QLatin1String("id")))
            byId.insert(xml.attributes().value(QLatin1String("id")).toString(), xml.attributes());
    }
    if (xml.hasError()) throw std::runtime_error("icon.svg: " + xml.errorString().toStdString());
    auto element = [&](const char* id) {
        const auto found = byId.constFind(QLatin1String(id));
        if (found == byId.cend()) throw std::runtime_error(std::string("icon.svg has no ") + id);
        return *found;
    };
    // Where a shape is outlined, its edge is the outline's outer edge.
    auto halfStroke = [](const QXmlStreamAttributes& e) {
        return e.hasAttribute(QLatin1String("stroke-width")) ? number(e, "stroke-width") / 2 : 0.0;
    };

    Shapes shapes;
    shapes.crown = polygon(element("crown").value(QLatin1String("d")).toString());
    const QXmlStreamAttributes band = element("band");
    const double h = halfStroke(band);
    const double left = thousandths(number(band, "x") - h),
                 top = thousandths(number(band, "y") - h);
    shapes.band =
        QRectF(QPointF(left, top), QPointF(thousandths(left + number(band, "width") + 2 * h),
                                           thousandths(top + number(band, "height") + 2 * h)));
    for (const char* id : {"ball-left", "ball-middle", "ball-right"}) {
        const QXmlStreamAttributes b = element(id);
        shapes.balls.push_back(
            {{number(b, "cx"), number(b, "cy")}, thousandths(number(b, "r") + halfStroke(b))});
    }
    // Each stone its dark and light VGA shade.
    const std::array<std::tuple<const char*, Vga, Vga>, 3> jewels{{
        {"jewel-green", Green, LightGreen},
        {"jewel-red", Red, LightRed},
        {"jewel-cyan", Cyan, LightCyan},
    }};
    for (const auto& [id, dark, light] : jewels) {
        const QXmlStreamAttributes j = element(id);
        shapes.jewels.push_back(
            {{number(j, "cx"), number(j, "cy")}, number(j, "rx"), number(j, "ry"), dark, light});
    }
    return shapes;
}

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

Pixels drawSmall(const Shapes& shapes)
{
    std::array<std::array<Region, Small>, Small> region{};
    for (int y = 0; y < Small; ++y)
        for (int x = 0; x < Small; ++x) {
            const QPointF c(x + 0.5, y + 0.5);
            Region r = None;
            if (shapes.crown.contains(c)) r = Body;
            if (shapes.band.contains(c)) r = BandRegion;
            for (const Ball& b : shapes.balls)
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
    for (const Ball& b : shapes.balls) {
        const int x = int(b.centre.x()), y = int(b.centre.y());
        shaded[y - 1][x - 1] = White;
        shaded[y][x] = Brown;
    }
    px = shaded;

    for (const Jewel& j : shapes.jewels) {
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
    const int top = int(shapes.band.center().y()) - 3;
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

// ---------------------------------------------------------------- the other sizes

QImage render(QSvgRenderer& svg, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void save(const QImage& image, const QString& path)
{
    if (!image.save(path, "PNG")) throw std::runtime_error("cannot write " + path.toStdString());
}

QString pngName(int size)
{
    return QStringLiteral("icon-%1.png").arg(size);
}

// ---------------------------------------------------------------- ICO

QString icotool(const QString& dir, const QStringList& arguments)
{
    QProcess tool;
    tool.setWorkingDirectory(dir);
    tool.start(QStringLiteral("icotool"), arguments);
    if (!tool.waitForFinished() || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        throw std::runtime_error(
            "icotool " + arguments.join(u' ').toStdString() +
            " failed (is "
            "icoutils installed?): " +
            (tool.errorString() + u' ' + tool.readAllStandardError()).toStdString());
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

void writeIco(const QString& dir)
{
    QStringList arguments{QStringLiteral("--create"), QStringLiteral("--output=trv3.ico")};
    for (int size : IcoSizes) {
        // The largest stays a PNG inside the file, as Windows reads it from Vista on.
        if (size == 256)
            arguments << QStringLiteral("--raw=") + pngName(size);
        else
            arguments << pngName(size);
    }
    icotool(dir, arguments);
    // icotool picks each bitmap's depth from its colours: the pixel art must come out as 4 bits
    // and the smooth sizes with their alpha.
    QStringList want;
    for (int size : IcoSizes)
        want << QStringLiteral("--width=%1 --height=%1 --bit-depth=%2")
                    .arg(size)
                    .arg(size == Small ? 4 : 32);
    const QString listed = icotool(dir, {QStringLiteral("--list"), QStringLiteral("trv3.ico")});
    QStringList got;
    static const QRegularExpression entry(
        QStringLiteral("--width=\\d+ --height=\\d+ --bit-depth=\\d+"));
    for (auto m = entry.globalMatch(listed); m.hasNext();)
        got << m.next().captured();
    if (got != want)
        throw std::runtime_error("trv3.ico came out as\n" + listed.toStdString() + "expected " +
                                 want.join(u'\n').toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    try {
        const QString source = dir + QStringLiteral("/icon.svg");
        QSvgRenderer svg(source);
        if (!svg.isValid()) throw std::runtime_error("cannot render " + source.toStdString());
        for (int size : SmoothSizes)
            save(render(svg, size), dir + u'/' + pngName(size));
        save(smallImage(drawSmall(readShapes(source))), dir + u'/' + pngName(Small));
        writeIco(dir);
        art::writePixelData(dir, QStringLiteral("icon-32.cpp"), art::iconData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_icon: %s\n", e.what());
        return 1;
    }
    return 0;
}
