// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Locating and opening the Debian-shipped fonts the art is drawn from.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace art {

// Reads the generators' shared command line, `[--font FILE] OUTDIR`.
// Returns false (after printing the usage) when it does not fit.
bool parseArguments(int argc, char** argv, std::string& fontFile, std::string& outDir);

// Asks fontconfig (the fc-match tool) for the file of a pattern such as
// "C059:bold". Returns an empty string if nothing can be found.
std::string matchFontFile(const std::string& pattern);

// A FreeType library plus one face, released together.
class Font {
public:
    // Opens `file`, or when it is empty the file fontconfig gives for
    // `pattern`. Throws std::runtime_error unless the face's family and style
    // are the expected ones: fc-match falls back silently to whatever it has,
    // and art drawn from the wrong face must not slip through.
    Font(const std::string& file, const std::string& pattern, const std::string& family,
         const std::string& style);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    FT_Library library() const { return lib_; }
    FT_Face face() const { return face_; }
    const std::string& file() const { return file_; }

    // Loads the unscaled, unhinted outline of `ch` into the face's glyph slot.
    const FT_Outline& loadOutline(char32_t ch) const;

private:
    FT_Library lib_ = nullptr;
    FT_Face face_ = nullptr;
    std::string file_;
};

}  // namespace art
