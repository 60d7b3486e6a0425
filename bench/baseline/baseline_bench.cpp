// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The baseline's side of the report: the same figures the game's benchmarks
// give, measured on a bare window with three images and Qt's own image reader.
#include "bench/baseline/baseline_pictures.h"
#include "bench/baseline/baseline_sprite.h"
#include "bench/baseline/baseline_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using nubario::bench::BaselineWindow;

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

// What a pop does, with plain images: one read from disk for the burst, a
// second for the normal image, then back to the bottom and repainted.
void BM_BaselinePop(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("baseline.bmp"));
    if (!nubario::bench::writeBaselineBitmap(path, {49, 33})) {
        state.SkipWithError("cannot write the baseline bitmap");
        return;
    }
    BaselineWindow window;
    window.stopTimer();
    window.show();
    processPaint();
    for (auto _ : state) {
        window.sprite(0).setImage(QImage(path));
        processPaint();
        window.sprite(0).setImage(QImage(path));
        window.sendToBottom(0);
        processPaint();
    }
}
BENCHMARK(BM_BaselinePop)->Unit(benchmark::kMicrosecond);

void BM_BaselineLoadBitmap(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("baseline.bmp"));
    const QSize size(static_cast<int>(state.range(0)), 33);
    if (!nubario::bench::writeBaselineBitmap(path, size)) {
        state.SkipWithError("cannot write the baseline bitmap");
        return;
    }
    for (auto _ : state) {
        QImage image(path);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BaselineLoadBitmap)->Arg(49)->Arg(41)->Unit(benchmark::kMicrosecond);

// Drawing an image stretched to a balloon's rectangle.
void BM_BaselineRenderImage(benchmark::State &state)
{
    const QSize size(static_cast<int>(state.range(0)), 33);
    const QImage source = nubario::bench::baselineBalloonImage({64, 64});
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_BaselineRenderImage)->Arg(49)->Arg(41)->Unit(benchmark::kMicrosecond);

// A picture file to a balloon: read and decoded by Qt, drawn at its size;
// the baseline's side of a metafile decoded and played.
void BM_BaselineLoadAndDraw(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("baseline.bmp"));
    const QSize size(static_cast<int>(state.range(0)), 33);
    if (!nubario::bench::writeBaselineBitmap(path, size)) {
        state.SkipWithError("cannot write the baseline bitmap");
        return;
    }
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QImage source(path);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        painter.drawImage(QRect(QPoint(0, 0), size), source);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_BaselineLoadAndDraw)->Arg(49)->Unit(benchmark::kMicrosecond);

} // namespace
