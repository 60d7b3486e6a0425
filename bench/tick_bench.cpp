// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The Qt side of one tick of a level window: the three balloons moved up and
// the window repainted, against the 55 ms the timer allows for a tick.
#include "level/level_design.h"
#include "platform/qt/windows/qt_embedded_pictures.h"
#include "platform/qt/windows/qt_window_system.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>

namespace {

using namespace nubario;

class QuietEvents final : public platform::WindowEvents {
public:
    void timerTick() override {}
    void imagePressed(std::size_t, const platform::MousePress &) override {}
    void closeRequested() override {}
};

constexpr std::array kBalloons{level::kGlobo1, level::kGlobo2, level::kGlobo3};
constexpr double kRise = 100; // the starting velocidad, twips per tick

// Moves every balloon up one step, back to the bottom once it has left.
void riseOneStep(platform::Window &window)
{
    for (const std::size_t index : kBalloons) {
        platform::ImageControl &balloon = window.image(index);
        const double top = balloon.top() - kRise;
        balloon.setTop(top < -495 ? 5670 : top);
    }
}

// Runs `tick` once per iteration and reports how many such ticks fit in one
// timer period (55 ms / time per tick).
template <typename Tick> void runTicks(benchmark::State &state, Tick tick)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        tick();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (state.iterations() == 0 || elapsed.count() <= 0) {
        return;
    }
    const double secondsPerTick = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["ticks_per_55ms"] = platform::kTimerGranularityMs * 1e-3 / secondsPerTick;
}

struct LevelWindow {
    platform::QtEmbeddedPictures embedded;
    platform::QtWindowSystem windows{embedded};
    QuietEvents events;
    std::unique_ptr<platform::QtWindow> window;

    // The benchmark drives the moves, so the window gets no timer of its own.
    LevelWindow()
    {
        platform::WindowDesign design = level::windowDesign(level::Level::One);
        design.timerPeriodMs = 0;
        window = windows.createQtWindow(design, events);
        window->show();
        QCoreApplication::processEvents();
    }
};

// As the event loop runs it: moves, then the posted repaint is flushed.
void BM_LevelWindowTick(benchmark::State &state)
{
    LevelWindow level;
    runTicks(state, [&] {
        riseOneStep(*level.window);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    });
}
BENCHMARK(BM_LevelWindowTick)->Unit(benchmark::kMicrosecond);

// The same with the whole window painted at once, every control included.
void BM_LevelWindowTickFullRepaint(benchmark::State &state)
{
    LevelWindow level;
    runTicks(state, [&] {
        riseOneStep(*level.window);
        level.window->widget().repaint();
    });
}
BENCHMARK(BM_LevelWindowTickFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace
