// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// Picture files as the game uses them: read from disk at every use, decoded
// when the bytes changed, then drawn stretched into a balloon's rectangle
// (41 x 33 or 49 x 33 device-independent pixels).
#include "offscreen_run.h"
#include "platform/qt/picture/picture_cache.h"
#include "platform/qt/picture/picture_render.h"
#include "platform/qt/picture/qt_picture.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

using namespace nubario;

constexpr std::array kPictures{"Yinyang.wmf", "dibujo.bmp", "globobonus.bmp"};

QString picturePath(const char *name)
{
    return QStringLiteral(NUBARIO_BENCH_RUNTIME_DIR "/") + QString::fromUtf8(name);
}

// A load as a pop makes it: the file read again, found unchanged.
void loadPicture(benchmark::State &state, const char *name)
{
    const QString path = picturePath(name);
    platform::PictureCache cache;
    for (auto _ : state) {
        platform::PictureLoad load = cache.load(path);
        if (!load) {
            state.SkipWithError(load.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(load.value());
    }
}

// A first load, or one after the file was replaced: read and decoded.
void decodePictureFile(benchmark::State &state, const char *name)
{
    const QString path = picturePath(name);
    for (auto _ : state) {
        platform::PictureLoad load = platform::loadPictureFile(path);
        if (!load) {
            state.SkipWithError(load.error().message().c_str());
            return;
        }
        benchmark::DoNotOptimize(load.value());
    }
}

// One paint into a balloon-sized transparent image, as an image control
// paints it.
void renderPicture(benchmark::State &state, const char *name, int width, int height)
{
    const platform::PictureLoad load = platform::loadPictureFile(picturePath(name));
    if (!load) {
        state.SkipWithError(load.error().message().c_str());
        return;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        load.value()->paint(painter, QRectF(0, 0, width, height));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The cached rendering an image control keeps per size and pixel ratio.
void renderAtRatio(benchmark::State &state, const char *name, double ratio)
{
    const platform::PictureLoad load = platform::loadPictureFile(picturePath(name));
    if (!load) {
        state.SkipWithError(load.error().message().c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::renderPicture(*load.value(), QSize(49, 33), ratio));
    }
}

void registerAll()
{
    for (const char *name : kPictures) {
        const std::string stem(name);
        benchmark::RegisterBenchmark(("BM_LoadPicture/" + stem).c_str(), loadPicture, name)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_DecodePictureFile/" + stem).c_str(), decodePictureFile,
                                     name)
            ->Unit(benchmark::kMicrosecond);
        for (const auto &[width, height] : {std::pair{49, 33}, std::pair{41, 33}}) {
            const std::string size = std::to_string(width) + "x" + std::to_string(height);
            benchmark::RegisterBenchmark(("BM_RenderPicture/" + stem + "/" + size).c_str(),
                                         renderPicture, name, width, height)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    for (double ratio : {1.0, 2.0}) {
        benchmark::RegisterBenchmark(
            ("BM_RenderPictureAtRatio/Yinyang.wmf/49x33/" + std::to_string(int(ratio * 10)))
                .c_str(),
            renderAtRatio, "Yinyang.wmf", ratio)
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

int main(int argc, char **argv)
{
    return nubario::bench::runOffscreenBenchmarks(argc, argv, registerAll);
}
