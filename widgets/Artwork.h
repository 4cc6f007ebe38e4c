// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's artwork, built into it as pixels (widgets/BuiltInPicture): the icon, the eight
// number pictures and the logo. Each becomes a pixmap once, on first use (a number picture when it
// is first shown), shared by every window after that.

#include <QIcon>
#include <QPixmap>

#include <stdexcept>

// A picture asked for that the program does not have.
class ArtworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Artwork {
public:
    // The 32 x 32 picture only: the title bar and task bar need no more, desktops take the large
    // rendition from the installed icon theme, and more here would delay the first frame.
    static const QIcon& programIcon();
    // The number picture of bracket 1 to 8; throws ArtworkError for any other bracket.
    static const QPixmap& numberPicture(int bracket);
    // The logo of the About window.
    static const QPixmap& logo();
};
