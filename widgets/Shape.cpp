// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/Shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

QColor colorFromValue(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t valueFromColor(const QColor& color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
           std::uint32_t(color.blue()) << 16;
}

Shape::Shape(Kind kind, ClientArea* area) : GraphicControl(area), kind_(kind) {}

namespace {

// What a pixel of a frame is: outside it, on its outline, or on its white inside.
enum Part : std::uint8_t { kOutside, kOutline, kInside };

// The outline's centre line is a rounded rectangle running half the pen width inside the box,
// with corners a quarter circle 19 pixels across. A pixel belongs to the outline when its centre
// lies within half the pen width of that line, and to the white inside when it lies further in.
// The box is symmetric about its middle, and so are the distances worked out below (every value
// is a whole number of half pixels, exact in a double): one quarter is computed and mirrored.
std::vector<Part> frameParts(int w, int h)
{
    std::vector<Part> parts(std::size_t(w) * std::size_t(h), kOutside);
    const double half = Shape::kPenWidth / 2.0;
    const double midX = w / 2.0, midY = h / 2.0;
    const double halfW = w / 2.0 - half, halfH = h / 2.0 - half;
    const double radius = 19.0 / 2.0;
    for (int y = 0; y < (h + 1) / 2; ++y) {
        for (int x = 0; x < (w + 1) / 2; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Signed distance to the centre line: negative inside, positive outside. Only in a
            // corner are both offsets positive; elsewhere the length is the one that is.
            const double qx = std::abs(px - midX) - (halfW - radius);
            const double qy = std::abs(py - midY) - (halfH - radius);
            const double ax = std::max(qx, 0.0), ay = std::max(qy, 0.0);
            const double length = ax > 0 && ay > 0 ? std::hypot(ax, ay) : ax + ay;
            const double d = length + std::min(std::max(qx, qy), 0.0) - radius;
            const Part part = std::abs(d) <= half ? kOutline : d < 0 ? kInside : kOutside;
            for (const int row : {y, h - 1 - y})
                for (const int column : {x, w - 1 - x})
                    parts[std::size_t(row) * std::size_t(w) + std::size_t(column)] = part;
        }
    }
    return parts;
}

// Kept for the few sizes and colours that a window has, the latest last.
constexpr std::size_t kKept = 8;

const std::vector<Part>& framePartsOfSize(QSize size)
{
    static std::vector<std::pair<QSize, std::vector<Part>>> made;
    for (const auto& [madeSize, parts] : made)
        if (madeSize == size) return parts;
    if (made.size() == kKept) made.erase(made.begin());
    made.emplace_back(size, frameParts(size.width(), size.height()));
    return made.back().second;
}

// A frame's pixels at 1:1, transparent outside the outline: made when first painted, and shared
// by every frame of the same size and colour.
QImage frameImage(QSize size, std::uint32_t penColor)
{
    struct Made {
        QSize size;
        std::uint32_t pen;
        QImage image;
    };
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.size == size && m.pen == penColor) return m.image;

    const std::vector<Part>& parts = framePartsOfSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QRgb colours[] = {0, colorFromValue(penColor).rgb(), qRgb(255, 255, 255)};
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const Part* part = parts.data() + std::size_t(y) * std::size_t(size.width());
        for (int x = 0; x < size.width(); ++x)
            line[x] = colours[part[x]];
    }
    if (made.size() == kKept) made.erase(made.begin());
    made.push_back({size, penColor, image});
    return image;
}

}  // namespace

void Shape::setPenColor(std::uint32_t colorValue)
{
    if (colorValue == penColor_) return;
    penColor_ = colorValue;
    frame_ = QImage();
    update();
}

void Shape::paint(QPainter& painter)
{
    const QRect box = geometry();
    if (kind_ == Kind::Bar) {
        painter.fillRect(box, colorFromValue(penColor_));
        return;
    }
    if (box.isEmpty()) return;
    if (frame_.size() != box.size()) frame_ = frameImage(box.size(), penColor_);
    painter.drawImage(box.topLeft(), frame_);
}
