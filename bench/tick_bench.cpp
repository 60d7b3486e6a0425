// The Qt side of one tick of a level window: the three balloons moved up and
// the window repainted, against the 55 ms the timer allows for a tick.
#include "level/level_design.h"
#include "platform/qt/qt_embedded_pictures.h"
#include "platform/qt/qt_window_system.h"
#include "platform/services.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <array>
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

void reportAgainstPeriod(benchmark::State &state)
{
    // The share of the timer period one tick takes: time per tick / 55 ms.
    state.counters["of_55ms_period"] = benchmark::Counter(
        platform::kTimerGranularityMs * 1e-3,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    for (auto _ : state) {
        riseOneStep(*level.window);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    reportAgainstPeriod(state);
}
BENCHMARK(BM_LevelWindowTick)->Unit(benchmark::kMicrosecond);

// The same with the whole window painted at once, every control included.
void BM_LevelWindowTickFullRepaint(benchmark::State &state)
{
    LevelWindow level;
    for (auto _ : state) {
        riseOneStep(*level.window);
        level.window->widget().repaint();
    }
    reportAgainstPeriod(state);
}
BENCHMARK(BM_LevelWindowTickFullRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
