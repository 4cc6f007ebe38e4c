// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// Writes the pixels of every picture the program builds in (resources/number-pictures.cpp,
// icon-32.cpp, logo.cpp) again from the files beside them: for after a picture has been edited by
// hand rather than drawn again by its generator, which writes its own.
//
// Usage: embed_pictures DIR

#include "pixel_data.h"

#include <QGuiApplication>

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    try {
        art::writePixelData(dir, QStringLiteral("number-pictures.cpp"), art::numberPicturesData());
        art::writePixelData(dir, QStringLiteral("icon-32.cpp"), art::iconData());
        art::writePixelData(dir, QStringLiteral("logo.cpp"), art::logoData());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "embed_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
