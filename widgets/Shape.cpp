// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "Shape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

QColor colorFromValue(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

std::uint32_t valueFromColor(const QColor& color)
{
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 |
           std::uint32_t(color.blue()) << 16;
}

Shape::Shape(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::setPenColor(std::uint32_t colorValue)
{
    if (colorValue == penColor_) return;
    penColor_ = colorValue;
    if (kind_ == Kind::RoundFrame) renderFrame();
    update();
}

void Shape::setWidth(int width)
{
    resize(width, height());
}

void Shape::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (kind_ == Kind::RoundFrame) renderFrame();
}

// The outline's centre line is a rounded rectangle running half the pen width inside the box,
// with corners a quarter circle 19 pixels across. A pixel belongs to the outline when its centre
// lies within half the pen width of that line, and to the white inside when it lies further in.
void Shape::renderFrame()
{
    const int w = width();
    const int h = height();
    frame_ = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    frame_.fill(Qt::transparent);
    if (w <= 0 || h <= 0) return;

    const double half = kPenWidth / 2.0;
    const double midX = w / 2.0, midY = h / 2.0;
    const double halfW = w / 2.0 - half, halfH = h / 2.0 - half;
    const double radius = 19.0 / 2.0;
    const QRgb pen = colorFromValue(penColor_).rgb();
    const QRgb inside = qRgb(255, 255, 255);

    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame_.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Signed distance to the centre line: negative inside, positive outside.
            const double qx = std::abs(px - midX) - (halfW - radius);
            const double qy = std::abs(py - midY) - (halfH - radius);
            const double d = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) +
                             std::min(std::max(qx, qy), 0.0) - radius;
            if (std::abs(d) <= half)
                line[x] = pen;
            else if (d < 0)
                line[x] = inside;
        }
    }
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (kind_ == Kind::Bar)
        painter.fillRect(rect(), colorFromValue(penColor_));
    else
        painter.drawImage(0, 0, frame_);
}
