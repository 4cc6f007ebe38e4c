// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "widgets/PlainPng.h"

#include <QByteArrayView>
#include <QtEndian>

#include <cstring>

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr qsizetype kSignatureSize = 8;
// Larger pictures are left to Qt's reader; ours are at most 64 pixels a side.
constexpr quint32 kMaxSide = 1024;
enum ColourType : quint8 { kRgb = 2, kRgba = 6 };

quint32 bigEndian32(const char* at)
{
    return qFromBigEndian<quint32>(at);
}

}  // namespace

QImage PlainPng::read(const QByteArray& file)
{
    if (!file.startsWith(QByteArrayView(kSignature, kSignatureSize))) return {};
    quint32 width = 0, height = 0;
    quint8 colourType = 0;
    int dotsPerMeterX = 0, dotsPerMeterY = 0;
    QByteArray stream;  // the zlib stream, with the length that qUncompress reads first
    const char* const data = file.constData();
    qsizetype at = kSignatureSize;
    bool header = false, end = false;
    while (!end && file.size() - at >= 12) {
        const quint32 length = bigEndian32(data + at);
        const QByteArrayView type(data + at + 4, 4);
        const char* body = data + at + 8;
        if (length > quint32(file.size() - at - 12)) return {};
        if (!header) {
            // The header comes first: the size and a pixel layout of the plain kind.
            if (type != "IHDR" || length != 13) return {};
            width = bigEndian32(body);
            height = bigEndian32(body + 4);
            colourType = quint8(body[9]);
            const bool plain = quint8(body[8]) == 8 &&
                               (colourType == kRgb || colourType == kRgba) && body[10] == 0 &&
                               body[11] == 0 && body[12] == 0;
            if (!plain || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
                return {};
            header = true;
            stream = QByteArray(4, Qt::Uninitialized);
        } else if (type == "IDAT") {
            stream.append(body, length);
        } else if (type == "pHYs" && length == 9 && body[8] == 1) {  // dots per metre
            dotsPerMeterX = int(bigEndian32(body));
            dotsPerMeterY = int(bigEndian32(body + 4));
        } else if (type == "IEND") {
            end = true;
        } else {
            return {};  // text, colour space, gamma...: Qt's reader knows what to make of them
        }
        at += 12 + qsizetype(length);
    }
    if (!end) return {};

    const int channels = colourType == kRgb ? 3 : 4;
    const qsizetype stride = 1 + qsizetype(width) * channels;  // the filter byte, then the pixels
    qToBigEndian<quint32>(quint32(stride * height), stream.data());
    const QByteArray rows = qUncompress(stream);
    if (rows.size() != stride * qsizetype(height)) return {};
    for (quint32 y = 0; y < height; ++y)
        if (rows[stride * y] != 0) return {};  // a filtered row: not of the plain kind

    // The rows as they are, each past its filter byte, converted to what Qt's reader gives.
    QImage stored(int(width), int(height),
                  colourType == kRgb ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
    for (quint32 y = 0; y < height; ++y)
        std::memcpy(stored.scanLine(int(y)), rows.constData() + stride * y + 1, stride - 1);
    QImage image =
        stored.convertToFormat(colourType == kRgb ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    if (dotsPerMeterX > 0 && dotsPerMeterY > 0) {
        image.setDotsPerMeterX(dotsPerMeterX);
        image.setDotsPerMeterY(dotsPerMeterY);
    }
    return image;
}
