// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The baseline's side of the report: the same figures the game's benchmarks
// give, measured on a bare window with three images, its picture files of
// the game's kinds read by Qt's own readers (QImage for the bitmaps, QPicture
// for the vector balloon, since Qt reads no metafile).
#include "bench/baseline/baseline_pictures.h"
#include "bench/baseline/baseline_sprite.h"
#include "bench/baseline/baseline_window.h"
#include "paint_counter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using nubario::bench::BaselinePictureFiles;
using nubario::bench::BaselineWindow;

constexpr QSize kBalloon{49, 33};

void processPaint()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// One timer period: three images moved, the window repainted.
void BM_BaselineTick(benchmark::State &state)
{
    BaselineWindow window;
    window.stopTimer();
    window.show();
    processPaint();
    for (auto _ : state) {
        window.step();
        processPaint();
    }
}
BENCHMARK(BM_BaselineTick)->Unit(benchmark::kMicrosecond);

// What the game's pop does, the bare way: the image lifted into view
// (untimed), then the burst bitmap read and painted on it, the vector balloon
// read and played and the image sent to the bottom, where it left painted
// over; the 0.2 s between skipped as the game's benchmark skips it. A pop
// not seen on the screen stops the run.
void BM_BaselinePopShown(benchmark::State &state)
{
    BaselineWindow window;
    if (!window.files().ok()) {
        state.SkipWithError("cannot write the baseline's picture files");
        return;
    }
    window.stopTimer();
    window.show();
    processPaint();
    nubario::bench::PaintCounter balloon(window.sprite(0));
    nubario::bench::PaintCounter vacated(window);
    for (auto _ : state) {
        state.PauseTiming();
        window.moveTo(0, 2160, 2400);
        processPaint();
        balloon.paints = 0;
        state.ResumeTiming();
        window.showBurst(0);
        processPaint();
        const int windowPaints = vacated.paints;
        window.endBurst(0);
        processPaint();
        if (balloon.paints < 1 || vacated.paints <= windowPaints) {
            state.SkipWithError("a pop did not paint the burst and the place it left");
            return;
        }
    }
}
BENCHMARK(BM_BaselinePopShown)->Unit(benchmark::kMicrosecond);

enum class Kind { Burst, Balloon, Bonus };

QString pathOf(const BaselinePictureFiles &files, Kind kind)
{
    switch (kind) {
    case Kind::Burst:
        return files.burst();
    case Kind::Balloon:
        return files.balloon();
    case Kind::Bonus:
        return files.bonus();
    }
    return {};
}

// A file read and decoded by Qt's reader: QImage for a bitmap, QPicture's
// load for the vector picture (its parse; playing it is the render).
void BM_BaselineLoad(benchmark::State &state, Kind kind)
{
    const BaselinePictureFiles files;
    if (!files.ok()) {
        state.SkipWithError("cannot write the baseline's picture files");
        return;
    }
    const QString path = pathOf(files, kind);
    for (auto _ : state) {
        if (kind == Kind::Balloon) {
            QPicture picture;
            benchmark::DoNotOptimize(picture.load(path));
        } else {
            const QImage image(path);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}
BENCHMARK_CAPTURE(BM_BaselineLoad, burst_8bit_41x33, Kind::Burst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BaselineLoad, balloon_qpicture, Kind::Balloon)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BaselineLoad, bonus_24bit_49x33, Kind::Bonus)->Unit(benchmark::kMicrosecond);

// A file read again and found unchanged, as at every pop: the read and the
// comparison with the kept bytes, the kept decoding used.
void BM_BaselineLoadUnchanged(benchmark::State &state, Kind kind)
{
    const BaselinePictureFiles files;
    nubario::bench::BaselinePictureCache cache;
    const QString path = pathOf(files, kind);
    if (!files.ok() || !cache.refresh(path)) {
        state.SkipWithError("cannot write the baseline's picture files");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(cache.refresh(path));
    }
}
BENCHMARK_CAPTURE(BM_BaselineLoadUnchanged, burst_8bit_41x33, Kind::Burst)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BaselineLoadUnchanged, balloon_qpicture, Kind::Balloon)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BaselineLoadUnchanged, bonus_24bit_49x33, Kind::Bonus)
    ->Unit(benchmark::kMicrosecond);

// One paint of a loaded file into a balloon-sized transparent image: a
// bitmap stretched as the game stretches it, the vector picture played.
void BM_BaselineRender(benchmark::State &state, Kind kind)
{
    const BaselinePictureFiles files;
    if (!files.ok()) {
        state.SkipWithError("cannot write the baseline's picture files");
        return;
    }
    const QString path = pathOf(files, kind);
    const QImage bitmap(path);
    QPicture vector;
    if (kind == Kind::Balloon ? !vector.load(path) : bitmap.isNull()) {
        state.SkipWithError("cannot read the baseline's picture file");
        return;
    }
    const QRectF bounds = vector.boundingRect();
    QImage target(kBalloon, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        if (kind == Kind::Balloon) {
            painter.scale(kBalloon.width() / bounds.width(), kBalloon.height() / bounds.height());
            painter.translate(-bounds.topLeft());
            vector.play(&painter);
        } else {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRect(QPoint(0, 0), kBalloon), bitmap);
        }
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK_CAPTURE(BM_BaselineRender, burst_8bit_41x33, Kind::Burst)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BaselineRender, balloon_qpicture, Kind::Balloon)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BaselineRender, bonus_24bit_49x33, Kind::Bonus)->Unit(benchmark::kMicrosecond);

// The vector picture read and played into a balloon at once: the baseline's
// side of a metafile decoded and played.
void BM_BaselineLoadAndDraw(benchmark::State &state)
{
    const BaselinePictureFiles files;
    if (!files.ok()) {
        state.SkipWithError("cannot write the baseline's picture files");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            nubario::bench::loadBaselinePicture(files.balloon(), kBalloon).constBits());
    }
}
BENCHMARK(BM_BaselineLoadAndDraw)->Unit(benchmark::kMicrosecond);

} // namespace
