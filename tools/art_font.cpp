// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "art_font.h"

#include <QFont>
#include <QStringList>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace art {

bool parseArguments(int argc, char** argv, QString& fontFile, QString& outDir)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--font") && i + 1 < argc) {
            fontFile = QString::fromLocal8Bit(argv[++i]);
        } else if (outDir.isEmpty() && argv[i][0] != '-') {
            outDir = QString::fromLocal8Bit(argv[i]);
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.isEmpty()) std::fprintf(stderr, "usage: %s [--font FILE] OUTDIR\n", argv[0]);
    return !outDir.isEmpty();
}

QRawFont openFace(const QString& file, const QString& family, const QString& style)
{
    QRawFont font;
    if (!file.isEmpty()) {
        font.loadFromFile(file, 1, QFont::PreferNoHinting);
    } else {
        QFont wanted(family);
        wanted.setStyleName(style);
        wanted.setHintingPreference(QFont::PreferNoHinting);
        wanted.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::ForceOutline));
        font = QRawFont::fromFont(wanted);
    }
    if (!font.isValid())
        throw std::runtime_error("no font found for " + family.toStdString() + " " +
                                 style.toStdString() + "; pass one with --font");
    // Where two foundries have the face (the URW fonts come as OpenType and as Type 1), the
    // database names the family with its foundry, "C059 [UKWN]".
    const QString found = font.familyName().section(QStringLiteral(" ["), 0, 0);
    if (found != family || font.styleName() != style)
        throw std::runtime_error("the font found is " + font.familyName().toStdString() + " " +
                                 font.styleName().toStdString() + ", expected " +
                                 family.toStdString() + " " + style.toStdString());
    // One pixel a font unit: the outlines come out in the face's own units.
    font.setPixelSize(font.unitsPerEm());
    return font;
}

namespace {

quint32 glyphIndex(const QRawFont& font, char32_t ch)
{
    const QList<quint32> indexes = font.glyphIndexesForString(QString::fromUcs4(&ch, 1));
    if (indexes.size() != 1 || indexes.front() == 0)
        throw std::runtime_error(font.familyName().toStdString() + " has no glyph for U+" +
                                 std::to_string(unsigned(ch)));
    return indexes.front();
}

}  // namespace

QPainterPath glyphPath(const QRawFont& font, char32_t ch)
{
    QPainterPath path = font.pathForGlyph(glyphIndex(font, ch));
    if (path.isEmpty())
        throw std::runtime_error(font.familyName().toStdString() + " has no outline for U+" +
                                 std::to_string(unsigned(ch)));
    // Font outlines fill by the non-zero rule; overlapping contours of a glyph would otherwise
    // punch holes.
    path.setFillRule(Qt::WindingFill);
    return path;
}

double glyphAdvance(const QRawFont& font, char32_t ch)
{
    const QList<QPointF> advances = font.advancesForGlyphIndexes(
        QList<quint32>{glyphIndex(font, ch)}, QRawFont::UseDesignMetrics);
    return advances.front().x();
}

}  // namespace art
