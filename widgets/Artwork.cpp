// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/Artwork.h"

#include "widgets/BuiltInPicture.h"

#include <bitset>

const QIcon& Artwork::programIcon()
{
    static const QIcon icon(QPixmap::fromImage(BuiltInPictures::icon.image()));
    return icon;
}

const QPixmap& Artwork::numberPicture(int bracket)
{
    if (bracket < 1 || bracket > int(BuiltInPictures::numbers.size()))
        throw ArtworkError("no number picture for that bracket");
    static std::array<QPixmap, BuiltInPictures::numbers.size()> pictures;
    static std::bitset<BuiltInPictures::numbers.size()> made;
    const auto i = std::size_t(bracket - 1);
    if (!made[i]) {
        pictures[i] = QPixmap::fromImage(BuiltInPictures::numbers[i].image());
        made[i] = true;
    }
    return pictures[i];
}

const QPixmap& Artwork::logo()
{
    static const QPixmap picture = QPixmap::fromImage(BuiltInPictures::logo.image());
    return picture;
}
