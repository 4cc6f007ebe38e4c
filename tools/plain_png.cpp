// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#include "plain_png.h"

#include <QByteArray>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <zlib.h>

namespace art {

namespace {

void put32(QByteArray& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xFF));
}

void chunk(QByteArray& out, const char* type, const QByteArray& body)
{
    put32(out, uint32_t(body.size()));
    const QByteArray typed = QByteArray(type, 4) + body;
    out.append(typed);
    put32(out, uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(typed.constData()),
                                uInt(typed.size()))));
}

}  // namespace

void writePlainPng(const QImage& image, const std::string& path)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int rowBytes = pixels.width() * (alpha ? 4 : 3);

    QByteArray header;
    put32(header, uint32_t(pixels.width()));
    put32(header, uint32_t(pixels.height()));
    header.append(char(8));              // bits per channel
    header.append(char(alpha ? 6 : 2));  // colour type: RGBA or RGB
    header.append(3, char(0));           // deflate, adaptive filtering method, not interlaced

    QByteArray resolution;
    put32(resolution, uint32_t(image.dotsPerMeterX()));
    put32(resolution, uint32_t(image.dotsPerMeterY()));
    resolution.append(char(1));  // the unit is the metre

    QByteArray rows;
    for (int y = 0; y < pixels.height(); ++y) {
        rows.append(char(0));  // filter type None
        rows.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    }
    // qCompress puts the uncompressed length before the zlib stream that PNG wants.
    const QByteArray stream = qCompress(rows, 9).mid(4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "pHYs", resolution);
    chunk(png, "IDAT", stream);
    chunk(png, "IEND", {});

    std::ofstream file(path, std::ios::binary);
    file.write(png.constData(), png.size());
    if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace art
