// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The costliest valid bitmaps (tests/picture/worst_case_bitmaps.h): the
// game's decoder, beside Qt's own BMP reader on the same bytes, and a whole
// load and render at balloon size through the game's loader.
#include "offscreen_run.h"
#include "picture/bitmap_decoder.h"
#include "platform/qt/picture/picture_render.h"
#include "platform/qt/picture/qt_picture.h"
#include "worst_case_bitmaps.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace nubario;

// Times each worst-case bitmap three ways: the game's decoder and Qt's reader on bytes in memory,
// and the game's loader with one rendering from a file. main() writes the files first, then
// registers the cases in a callback that runOffscreenBenchmarks() calls before running them. The
// temporary directory belongs to main(), so the files last until the run is over.
void decodeOurs(benchmark::State &state, const testing::WorstCase &bitmap)
{
    for (auto _ : state) {
        auto decoded = picture::bmp::decodeBitmapFile(bitmap.bytes);
        benchmark::DoNotOptimize(decoded);
    }
    // Counts input bytes, not decoded pixels: 50 iterations over a 1000-byte file make 50000
    // bytes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bitmap.bytes.size()));
}

// Bare Qt: what its reader makes of the same file.
void decodeQt(benchmark::State &state, const testing::WorstCase &bitmap)
{
    // Copied once before the loop, so the copy is not timed.
    const QByteArray bytes(reinterpret_cast<const char *>(bitmap.bytes.data()),
                           qsizetype(bitmap.bytes.size()));
    for (auto _ : state) {
        QImage image;
        // The kept result is the success flag, so a file Qt refuses is timed like the rest.
        benchmark::DoNotOptimize(image.loadFromData(bytes, "BMP"));
    }
}

// As the game meets a new file: read, decode, render once at 49 x 33.
void loadAndRender(benchmark::State &state, const testing::WorstCase &bitmap, const QString &path)
{
    for (auto _ : state) {
        const platform::PictureLoad load = platform::loadPictureFile(path);
        // A refusal is a legitimate outcome here: its cost is measured and the run goes on.
        if (!load) {
            benchmark::DoNotOptimize(load.error());
            continue;
        }
        benchmark::DoNotOptimize(load.value()->rendering(QSize(49, 33), 1.0));
    }
    // A width of 0 marks a bitmap expected to be refused; otherwise the label reads like 640x480.
    state.SetLabel(bitmap.width ? std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height)
                                : "refused");
}

} // namespace

int main(int argc, char **argv)
{
    const QTemporaryDir dir;
    const std::vector<testing::WorstCase> cases = testing::worstCaseBitmaps();
    std::vector<QString> paths;
    for (const testing::WorstCase &bitmap : cases) {
        const QString path = dir.filePath(QString::fromUtf8(bitmap.name) + QStringLiteral(".bmp"));
        QFile file(path);
        // A short write counts as failure too, and ends the program before any benchmark could
        // read a truncated file.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char *>(bitmap.bytes.data()),
                       qint64(bitmap.bytes.size())) != qint64(bitmap.bytes.size())) {
            return 1;
        }
        // Pushed in the order of cases, so paths[i] is the file of cases[i]. The QFile closes at
        // the end of each pass, which flushes it before the benchmarks read it.
        paths.push_back(path);
    }
    return nubario::bench::runOffscreenBenchmarks(argc, argv, [&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const testing::WorstCase &bitmap = cases[i];
            const std::string name(bitmap.name);
            benchmark::RegisterBenchmark(("BM_DecodeWorstBitmap/" + name).c_str(), decodeOurs,
                                         bitmap)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_QtDecodeWorstBitmap/" + name).c_str(), decodeQt,
                                         bitmap)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_LoadRenderWorstBitmap/" + name).c_str(),
                                         loadAndRender, bitmap, paths[i])
                ->Unit(benchmark::kMillisecond);
        }
    });
}
