// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// FreeType outlines as Qt painter paths, for art drawn with QPainter.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QPainterPath>

namespace art {

// The outline in font units, y flipped so that it points down as in Qt.
QPainterPath outlinePath(const FT_Outline& outline);

// The run of characters `text` laid out on one baseline at y = 0 by the
// glyphs' advances (no kerning), in font units, y down.
QPainterPath textPath(FT_Face face, const std::u32string& text);

}  // namespace art
