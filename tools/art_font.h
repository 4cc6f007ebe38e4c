// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The faces the art is drawn from, found by Qt's font database and read through QRawFont.
#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace art {

// Reads the generators' shared command line, `[--font FILE] OUTDIR`.
// Returns false (after printing the usage) when it does not fit.
bool parseArguments(int argc, char** argv, QString& fontFile, QString& outDir);

// The face `family` `style`: from `file` when one is given, else the one the font database has
// under that name. Throws std::runtime_error for any other face: the database falls back
// silently to whatever it has, and art drawn from the wrong face must not slip through.
QRawFont openFace(const QString& file, const QString& family, const QString& style);

// The outline of `ch` in font units (the face opened at one pixel a unit), y down.
QPainterPath glyphPath(const QRawFont& font, char32_t ch);

// Its advance, in the same units.
double glyphAdvance(const QRawFont& font, char32_t ch);

}  // namespace art
