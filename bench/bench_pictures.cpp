// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
// What a pick that shows a number picture for the first time pays for decoding it: the built-in
// PNG read by the program's own reader of plain PNG files, beside Qt's image reader on the same
// bytes, each to the pixmap that is painted. Both must give the same pixels, or the comparison
// means nothing.
#include "widgets/Artwork.h"
#include "widgets/PlainPng.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QByteArray picture;  // the bytes of a number picture as built in

void BM_QtImageReader(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmap::fromImage(QImage::fromData(picture, "PNG")));
}

void BM_PlainPng(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QPixmap::fromImage(PlainPng::read(picture)));
}

}  // namespace

BENCHMARK(BM_QtImageReader);
BENCHMARK(BM_PlainPng);

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    Artwork::load();
    QFile file(QStringLiteral(":/trv3/number-8.png"));  // the largest of the eight
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_pictures: no built-in number picture\n");
        return 1;
    }
    picture = file.readAll();
    const QImage ours = PlainPng::read(picture);
    if (ours.isNull() || ours != QImage::fromData(picture, "PNG")) {
        std::fprintf(stderr, "bench_pictures: the two readers disagree\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
