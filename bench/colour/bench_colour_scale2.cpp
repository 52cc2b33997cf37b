// The painted colour screens at a device pixel ratio of 2 (QT_SCALE_FACTOR=2): a full paint of
// the 24-bit colour screen and of the names screen, each drawn on the plain surface and again
// at device resolution for the display. Target: under 4 ms.
#include <cstdlib>

#include "bench/colour/PaintedScreens.h"
#include "common/Screens.h"
#include "platform/App.h"

namespace {

PaintableAll* all = nullptr;
PaintableNames* names = nullptr;

template <typename Screen>
void Paint(benchmark::State& state, Screen* screen) {
    screen->Show();
    Settle();
    if (screen->DeviceScale() != 2) {
        state.SkipWithError("the screen is not at a device pixel ratio of 2");
        return;
    }
    TimePaints(state, screen);
    screen->Hide();
}

void BM_AllFormPaintScale2(benchmark::State& state) { Paint(state, all); }
BENCHMARK(BM_AllFormPaintScale2)->Unit(benchmark::kMillisecond);

void BM_NamesFormPaintScale2(benchmark::State& state) { Paint(state, names); }
BENCHMARK(BM_NamesFormPaintScale2)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_SCALE_FACTOR", "2", 1);
    platform::App::Initialize(argc, argv);
    all = &common::CreateScreen<PaintableAll>();
    names = &common::CreateScreen<PaintableNames>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
