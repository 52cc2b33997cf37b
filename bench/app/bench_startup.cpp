// Start-up to the main menu's first paint with all thirteen screens created, in process.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/Startform.h"
#include "app/Startup.h"
#include "common/Screens.h"
#include "platform/App.h"

// Each round measures creating the screens, showing the start form and pumping events, in slices
// of at most about 5 ms, until its PaintCount leaves zero.
static void BM_StartupToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        CreateScreens();
        common::Screen<Tfo1Start>()->Show();
        while (common::Screen<Tfo1Start>()->PaintCount() == 0) QApplication::processEvents(QEventLoop::AllEvents, 5);
        // Teardown happens with the clock stopped, and its pending events are handled before the
        // next round's timing begins.
        state.PauseTiming();
        platform::App::DestroyForms();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
