// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// A frame or a connector bar of the main window, a windowless control: a rounded-rectangle
// outline with a white inside, or a solid box. Drawn pixel for pixel, without smoothing, in a
// settable pen colour.

#include "widgets/GraphicControl.h"

#include <QColor>
#include <QImage>

#include <cstdint>

// Colour values are 24-bit numbers in blue-green-red order: 0x0000FF is red, 0xFF0000 blue.
constexpr std::uint32_t clBlack = 0x000000;
constexpr std::uint32_t clRed = 0x0000FF;
constexpr std::uint32_t clBlue = 0xFF0000;

QColor colorFromValue(std::uint32_t bgr);
std::uint32_t valueFromColor(const QColor& color);

class Shape : public GraphicControl {
    Q_OBJECT

public:
    enum class Kind { RoundFrame, Bar };

    // The outline of a frame and the thickness its corners are computed for.
    static constexpr int kPenWidth = 4;

    Shape(Kind kind, ClientArea* area);

    Kind kind() const { return kind_; }
    void setPenColor(std::uint32_t colorValue);
    std::uint32_t penColor() const { return penColor_; }
    // Sets the width in pixels and keeps the left edge where it is.
    void setWidth(int width) { resize(width, height()); }

private:
    void paint(QPainter& painter) override;

    Kind kind_;
    std::uint32_t penColor_ = clBlack;
    QImage frame_;  // the frame's pixels at 1:1 once painted; null until then and after a change
};
