// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The metafile player's costs: one row per record family (the family
// samples the asset writer makes) and per crafted worst case, each decoded
// and drawn into a 49 x 33 balloon as a pop shows it.
#include "offscreen_run.h"
#include "platform/qt/picture/picture_render.h"
#include "platform/qt/picture/qt_picture.h"
#include "wmf_worst_cases.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace nubario;

// Registers a benchmark for each sample metafile and each crafted worst case at run time, through
// a callback handed to the offscreen runner. Each benchmark receives its bytes at registration, so
// reading files and building cases stay out of the timed loops. Accepted input is decoded and
// painted, while cases marked as refusals are only decoded.
QByteArray asQByteArray(const testing::Bytes &bytes)
{
    // Copies the bytes, so the result does not depend on the vector-like argument staying alive.
    return {reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())};
}

void decodeAndDraw(benchmark::State &state, const QByteArray &bytes)
{
    // Allocated once outside the loop, so the timings leave the allocation out.
    QImage image(49, 33, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const platform::PictureLoad load =
            platform::decodePicture(bytes, platform::PictureFormat::Metafile);
        // A picture that fails to decode ends this benchmark with an error instead of timing an
        // empty draw.
        if (!load) {
            state.SkipWithError(load.error().message().c_str());
            return;
        }
        // Wipes the previous iteration's drawing, so each one paints onto the same transparent
        // ground; the wipe is timed too.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        load.value()->paint(painter, QRectF(0, 0, 49, 33));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bytes"] = double(bytes.size());
}

// Refused files cost their check alone.
void decodeRefused(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        // Consuming the result keeps the optimiser from dropping the decode.
        benchmark::DoNotOptimize(
            platform::decodePicture(bytes, platform::PictureFormat::Metafile).ok());
    }
    state.counters["bytes"] = double(bytes.size());
    state.SetLabel("refused");
}

void registerAll()
{
    const QDir samples(QStringLiteral(NUBARIO_BENCH_SAMPLES_DIR));
    for (const QString &name : samples.entryList({QStringLiteral("*.wmf")}, QDir::Files)) {
        QFile file(samples.filePath(name));
        // A sample that cannot be opened gets no row; the rest still run.
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        benchmark::RegisterBenchmark(("BM_MetafileFamily/" + name.toStdString()).c_str(),
                                     decodeAndDraw, file.readAll())
            ->Unit(benchmark::kMicrosecond);
    }
    for (const auto &table : {testing::worstCases(), testing::textWorstCases()}) {
        for (const testing::WmfWorstCase &worst : table) {
            benchmark::RegisterBenchmark(
                (std::string("BM_MetafileWorstCase/") + worst.name).c_str(),
                worst.refusal ? decodeRefused : decodeAndDraw, asQByteArray(worst.build()))
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    return nubario::bench::runOffscreenBenchmarks(argc, argv, registerAll);
}
