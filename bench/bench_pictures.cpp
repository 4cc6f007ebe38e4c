// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// What a pick that shows a number picture for the first time pays to make its pixmap: from the
// pixels built into the program, beside Qt's image reader on the same picture's PNG file. Both
// must give the same pixels, or the comparison means nothing.
#include "widgets/BuiltInPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdio>

#ifndef TRV3_RESOURCE_DIR
#error "TRV3_RESOURCE_DIR must name the folder holding the committed pictures"
#endif

namespace {

constexpr int kBracket = 8;  // the largest of the eight PNG files
QByteArray png;              // its bytes

void BM_QtImageReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmap::fromImage(QImage::fromData(png, "PNG")));
}

void BM_BuiltIn(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            QPixmap::fromImage(BuiltInPictures::numbers[kBracket - 1].image()));
}

}  // namespace

BENCHMARK(BM_QtImageReader);
BENCHMARK(BM_BuiltIn);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QFile file(QStringLiteral(TRV3_RESOURCE_DIR "/number-%1.png").arg(kBracket));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_pictures: cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    png = file.readAll();
    const QImage built = BuiltInPictures::numbers[kBracket - 1].image();
    if (built.convertToFormat(QImage::Format_RGB32) !=
        QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32)) {
        std::fprintf(stderr, "bench_pictures: the built-in pixels are not the PNG file's\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
