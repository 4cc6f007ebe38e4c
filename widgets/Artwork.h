// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's artwork, built into it: the icon, the eight number pictures and the logo. Each is
// decoded once, on first use (a number picture when it is first shown), and shared by every
// window after that.

#include <QIcon>
#include <QPixmap>

#include <stdexcept>

// A picture of the program's own that cannot be read whole.
class ArtworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Artwork {
public:
    // Registers the built-in pictures; the program's windows call it, and so may tests.
    static void load();

    // The 32 x 32 picture only: the title bar and task bar need no more, desktops take the large
    // rendition from the installed icon theme, and decoding more here would delay the first frame.
    static const QIcon& programIcon();
    // The number picture of bracket 1 to 8, decoded on the first call for that bracket.
    static const QPixmap& numberPicture(int bracket);
    // The logo of the About window. Throws ArtworkError when the built-in JPEG is damaged: a
    // picture cut short or garbled is never shown padded or grey.
    static const QPixmap& logo();

    // Decodes a JPEG held in memory to a 32-bit image, or throws ArtworkError saying what is
    // wrong; the logo goes through it.
    static QImage decodeJpeg(const QByteArray& bytes);
};
