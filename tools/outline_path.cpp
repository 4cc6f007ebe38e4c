// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "outline_path.h"

#include FT_OUTLINE_H

#include <stdexcept>

namespace art {

namespace {

QPointF toQt(const FT_Vector* v)
{
    return {double(v->x), -double(v->y)};
}

int moveTo(const FT_Vector* to, void* user)
{
    auto* path = static_cast<QPainterPath*>(user);
    path->closeSubpath();
    path->moveTo(toQt(to));
    return 0;
}

int lineTo(const FT_Vector* to, void* user)
{
    static_cast<QPainterPath*>(user)->lineTo(toQt(to));
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    static_cast<QPainterPath*>(user)->quadTo(toQt(control), toQt(to));
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    static_cast<QPainterPath*>(user)->cubicTo(toQt(c1), toQt(c2), toQt(to));
    return 0;
}

}  // namespace

QPainterPath outlinePath(const FT_Outline& outline)
{
    static const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    QPainterPath path;
    // Font outlines fill by the non-zero rule; overlapping contours of a
    // glyph would otherwise punch holes.
    path.setFillRule(Qt::WindingFill);
    FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &path);
    path.closeSubpath();
    return path;
}

QPainterPath textPath(FT_Face face, const std::u32string& text)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    double pen = 0;
    for (char32_t ch : text) {
        const FT_UInt index = FT_Get_Char_Index(face, ch);
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING))
            throw std::runtime_error("font lacks a glyph for the text");
        path.addPath(outlinePath(face->glyph->outline).translated(pen, 0));
        pen += face->glyph->advance.x;
    }
    return path;
}

}  // namespace art
