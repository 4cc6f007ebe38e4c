// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "fontfile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace art {

bool parseArguments(int argc, char** argv, std::string& fontFile, std::string& outDir)
{
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--font") && i + 1 < argc) {
            fontFile = argv[++i];
        } else if (outDir.empty() && argv[i][0] != '-') {
            outDir = argv[i];
        } else {
            outDir.clear();
            break;
        }
    }
    if (outDir.empty()) std::fprintf(stderr, "usage: %s [--font FILE] OUTDIR\n", argv[0]);
    return !outDir.empty();
}

std::string matchFontFile(const std::string& pattern)
{
    // The pattern is ours (a literal in the generators), never user text, so
    // handing it to the shell in single quotes is safe.
    const std::string cmd = "fc-match -f '%{file}' '" + pattern + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, pipe.get()))
        out.append(buf, n);
    return out;
}

Font::Font(const std::string& file, const std::string& pattern, const std::string& family,
           const std::string& style)
    : file_(file.empty() ? matchFontFile(pattern) : file)
{
    if (file_.empty())
        throw std::runtime_error("no font file found for '" + pattern + "'; pass one with --font");
    if (FT_Init_FreeType(&lib_)) throw std::runtime_error("cannot initialise FreeType");
    if (FT_New_Face(lib_, file_.c_str(), 0, &face_)) {
        FT_Done_FreeType(lib_);
        throw std::runtime_error("cannot open font " + file_);
    }
    const std::string gotFamily = face_->family_name ? face_->family_name : "";
    const std::string gotStyle = face_->style_name ? face_->style_name : "";
    if (gotFamily != family || gotStyle != style) {
        FT_Done_Face(face_);
        FT_Done_FreeType(lib_);
        throw std::runtime_error(file_ + " is " + gotFamily + " " + gotStyle + ", expected " +
                                 family + " " + style);
    }
}

Font::~Font()
{
    FT_Done_Face(face_);
    FT_Done_FreeType(lib_);
}

const FT_Outline& Font::loadOutline(char32_t ch) const
{
    const FT_UInt index = FT_Get_Char_Index(face_, ch);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        throw std::runtime_error("font " + file_ + " has no outline for U+" +
                                 std::to_string(unsigned(ch)));
    return face_->glyph->outline;
}

}  // namespace art
