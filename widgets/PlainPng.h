// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The PNG files that the program's own art generators write, read without Qt's image reader:
// 8 bits per channel, RGB or RGBA, not interlaced, every row stored unfiltered, and no chunks but
// the header, the resolution, the data and the end. Such a file needs no more than its zlib stream
// inflated to give its pixels. Qt's reader would load every
// image format plugin the first time it runs and take each pixel through libpng's transforms,
// which is most of what the pictures of the first frame cost.

#include <QByteArray>
#include <QImage>

class PlainPng {
public:
    // The picture in `file`: Format_RGB32 for RGB, Format_ARGB32 for RGBA, as Qt's reader gives
    // them, with the file's resolution. A null image for any PNG that is not of this plain kind
    // and for damaged data: Qt's reader is then the one to ask.
    static QImage read(const QByteArray& file);
};
