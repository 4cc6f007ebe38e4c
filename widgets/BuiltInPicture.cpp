// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/BuiltInPicture.h"

QImage BuiltInPicture::image() const
{
    if (colours) {
        QImage image(static_cast<const uchar*>(pixels), width, height, (width + 3) & ~3,
                     QImage::Format_Indexed8);
        image.setColorTable(QList<QRgb>(colours, colours + colourCount));
        return image;
    }
    return QImage(static_cast<const uchar*>(pixels), width, height, width * qsizetype(sizeof(QRgb)),
                  alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}
