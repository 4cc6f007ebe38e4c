// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// The pictures' pixels as C++ source (resources/*.cpp), compiled into the program, which wraps
// them in a QImage as they are (widgets/BuiltInPicture). A picture of at most 256 colours is
// written as one byte a pixel with its colour table, any other as one QRgb a pixel.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace art {

// A picture file of resources/ read by Qt's own reader, as the program showed it when it read the
// file itself. Throws std::runtime_error when the file is missing or damaged.
QImage readPicture(const QString& path);

// What one generated source defines: either the array BuiltInPictures::numbers (several
// pictures) or one BuiltInPictures member (one picture).
struct PixelData {
    QString member;      // "numbers", "icon", "logo"
    QStringList files;   // the files in resources/ the pixels come from
    bool array = false;  // a std::array of pictures rather than one
};

// Reads `data.files` from `dir` and writes `dir`/`output`. Throws std::runtime_error on failure.
void writePixelData(const QString& dir, const QString& output, const PixelData& data);

// The three kinds, as the generators and embed_pictures write them.
PixelData numberPicturesData();
PixelData iconData();
PixelData logoData();

}  // namespace art
