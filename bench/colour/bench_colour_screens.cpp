// A full paint of the 24-bit colour screen and of the names screen, and one scroll bar change
// (the handler and the sample repaint). Targets: a paint under 2 ms, a change under 0.5 ms, so
// that dragging a bar never lags. The *Shown variants add what the window system then does
// (the controls' own updates and putting the surface on the display), for comparison.
#include "bench/colour/PaintedScreens.h"
#include "common/Screens.h"
#include "platform/App.h"

namespace {

PaintableAll* all = nullptr;
PaintableNames* names = nullptr;

void BM_AllFormPaint(benchmark::State& state) {
    all->Show();
    Settle();
    TimePaints(state, all);
    all->Hide();
}
BENCHMARK(BM_AllFormPaint)->Unit(benchmark::kMillisecond);

void BM_NamesFormPaint(benchmark::State& state) {
    names->Show();
    Settle();
    TimePaints(state, names);
    names->Hide();
}
BENCHMARK(BM_NamesFormPaint)->Unit(benchmark::kMillisecond);

void BM_ScrollBarChange(benchmark::State& state) {
    all->Show();
    Settle();
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 256;
        all->sc2ForeRed->SetPosition(position);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    all->Hide();
}
BENCHMARK(BM_ScrollBarChange)->Unit(benchmark::kMicrosecond);

void BM_PaintSamples(benchmark::State& state) {
    all->Show();
    Settle();
    for (auto _ : state) {
        all->PaintSamples();
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    all->Hide();
}
BENCHMARK(BM_PaintSamples)->Unit(benchmark::kMicrosecond);

void BM_AllRefreshShown(benchmark::State& state) {
    all->Show();
    Settle();
    for (auto _ : state) {
        all->Refresh();
        QApplication::processEvents();
    }
    all->Hide();
}
BENCHMARK(BM_AllRefreshShown)->Unit(benchmark::kMillisecond);

void BM_ScrollBarChangeShown(benchmark::State& state) {
    all->Show();
    Settle();
    int position = 0;
    for (auto _ : state) {
        position = (position + 1) % 256;
        all->sc2ForeRed->SetPosition(position);
        QApplication::processEvents();
    }
    all->Hide();
}
BENCHMARK(BM_ScrollBarChangeShown)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    all = &common::CreateScreen<PaintableAll>();
    names = &common::CreateScreen<PaintableNames>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
