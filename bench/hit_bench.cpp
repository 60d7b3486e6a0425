// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The nubario developers
// The game's own tick and pop, run by the game's rules on the Qt platform
// (offscreen): what a player's machine spends on them.
#include "app/game_forms.h"
#include "flow/window_flow.h"
#include "level/level_design.h"
#include "level/level_form.h"
#include "paint_counter.h"
#include "platform/picture_files.h"
#include "platform/qt/qt_picture_files.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/recording_windows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace nubario;
using Clock = std::chrono::steady_clock;

// Notes when the burst picture has been read, which is when the hit shows it,
// and tells `loaded` of every file read.
class TimedPictures final : public platform::PictureFiles {
public:
    explicit TimedPictures(platform::PictureFiles &inner) : inner_(inner) {}
    platform::PictureRef load(std::string_view fileName) override
    {
        auto picture = inner_.load(fileName);
        if (fileName == platform::kBurstPictureFile && !burstLoaded) {
            burstLoaded = Clock::now();
        }
        if (loaded) {
            loaded(fileName);
        }
        return picture;
    }
    std::optional<Clock::time_point> burstLoaded;
    std::function<void(std::string_view)> loaded;

private:
    platform::PictureFiles &inner_;
};

// A steady clock that can be moved ahead, and an event loop that handles what
// is pending and then moves it to the deadline: the real hit, minus its wait.
class SkippingClock final : public platform::Clock {
public:
    explicit SkippingClock(platform::Clock &inner) : inner_(inner) {}
    std::uint64_t timeOfDay() const override { return inner_.timeOfDay(); }
    double steadySeconds() const override { return inner_.steadySeconds() + ahead; }
    double ahead = 0;

private:
    platform::Clock &inner_;
};

class SkippingEvents final : public platform::EventLoop {
public:
    SkippingEvents(platform::EventLoop &inner, SkippingClock &clock) : inner_(inner), clock_(clock)
    {
    }
    void processEventsUntil(double deadline) override
    {
        if (!skip) {
            inner_.processEventsUntil(deadline);
            return;
        }
        QCoreApplication::processEvents();
        const double left = deadline - clock_.steadySeconds();
        if (left > 0) {
            clock_.ahead += left;
        }
    }
    void quit() override { inner_.quit(); }
    void endProcess() override { inner_.endProcess(); }
    bool skip = false;

private:
    platform::EventLoop &inner_;
    SkippingClock &clock_;
};

struct Game {
    platform::QtPlatform qt{*qApp};
    platform::Platform base = qt.services();
    // Reaches the level window, so the benchmark can keep its score and lives
    // where no level change or lost game interrupts it.
    testing::RecordingWindows windows{qt.windows()};
    platform::QtPictureFiles files{qt.messages(), NUBARIO_BENCH_RUNTIME_DIR};
    TimedPictures pictures{files};
    SkippingClock clock{base.clock};
    SkippingEvents events{base.events, clock};
    platform::Platform services{windows, base.messages, events, clock, base.random, pictures};
    flow::WindowFlow flow{services, app::createGameForm};
    std::shared_ptr<level::LevelForm> form;

    Game()
    {
        flow.showForm(flow::FormId::Form1);
        form = std::dynamic_pointer_cast<level::LevelForm>(flow.instance(flow::FormId::Form1));
        QCoreApplication::processEvents();
    }

    // Far from the goal and from the last life, so no box ever opens.
    void keepPlaying()
    {
        windows.latest->label(level::kPuntaje).setText("0");
        windows.latest->label(level::kVidas).setText("1000000");
    }
};

// One real tick, then the repaint it posted, as the event loop delivers it.
void BM_GameTick(benchmark::State &state)
{
    Game game;
    game.keepPlaying();
    for (auto _ : state) {
        game.form->Timer1_Timer();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_GameTick)->Unit(benchmark::kMicrosecond);

// A pop's own work through the press entry point, on globo1 lifted into view
// (untimed): the burst picture read and painted on the balloon, then the
// balloon picture read, the balloon sent to the bottom, where it left painted
// over, and the score written, with the 0.2 s wait in between skipped. A pop
// not seen on the screen stops the run: the figure is of a pop the player sees.
void BM_PopShown(benchmark::State &state)
{
    Game game;
    game.events.skip = true;
    platform::QtImage &globo1 = game.windows.latest->widget().image(level::kGlobo1);
    globo1.setLeft(2160);
    globo1.setTop(2400);
    // The window paints the balloon: paints that reach its place show it.
    bench::PaintCounter balloon(game.windows.latest->widget(), globo1.geometry());
    bench::PaintCounter vacated(game.windows.latest->widget());
    int burstPaints = 0;
    int windowPaints = 0;
    game.pictures.loaded = [&](std::string_view fileName) {
        if (fileName == platform::kBalloonPictureFile) {
            burstPaints = balloon.paints;
            windowPaints = vacated.paints;
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        game.keepPlaying();
        globo1.setLeft(2160);
        globo1.setTop(2400);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        balloon.paints = 0;
        burstPaints = -1;
        state.ResumeTiming();
        game.form->imagePressed(level::kGlobo1, {});
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (burstPaints < 1 || vacated.paints <= windowPaints) {
            state.SkipWithError("a pop did not paint the burst and the place it left");
            return;
        }
    }
}
BENCHMARK(BM_PopShown)->Unit(benchmark::kMicrosecond);

// One whole burst through the press entry point, the real 0.2 s wait with
// the window's ticks running included. CPU time is the process's, so the
// wait counts only for what it really spends.
void BM_BurstCpu(benchmark::State &state)
{
    Game game;
    const std::clock_t cpuStart = std::clock();
    const Clock::time_point wallStart = Clock::now();
    for (auto _ : state) {
        game.keepPlaying();
        game.form->imagePressed(level::kGlobo1, {});
    }
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const std::chrono::duration<double> wall = Clock::now() - wallStart;
    // The share of one core the process used while the bursts ran.
    state.counters["cpu_percent_of_core"] = 100.0 * cpu / wall.count();
}
BENCHMARK(BM_BurstCpu)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(10);

// From the press to the burst picture being read and set on the balloon.
void BM_PressToBurstPicture(benchmark::State &state)
{
    Game game;
    for (auto _ : state) {
        game.keepPlaying();
        game.pictures.burstLoaded.reset();
        const Clock::time_point pressed = Clock::now();
        game.form->imagePressed(level::kGlobo1, {});
        const std::chrono::duration<double> elapsed = *game.pictures.burstLoaded - pressed;
        state.SetIterationTime(elapsed.count());
    }
}
BENCHMARK(BM_PressToBurstPicture)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(10);

} // namespace
