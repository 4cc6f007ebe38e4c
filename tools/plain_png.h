// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Writing the pictures that the program shows in its first frame as plain PNG files: 8 bits per
// channel, RGB (or RGBA for a picture with an alpha channel), every row stored unfiltered, and
// only the header, resolution, data and end chunks. The program reads such a file itself, with
// no more work than inflating it (widgets/PlainPng); Qt's writer would filter the rows.
#pragma once

#include <QImage>

#include <string>

namespace art {

// Writes `image` to `path` with the image's resolution. Throws std::runtime_error on failure.
void writePlainPng(const QImage& image, const std::string& path);

}  // namespace art
