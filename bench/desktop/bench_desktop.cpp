// One picker sample (read 11 x 11 pixels from the X server, enlarge, draw both views, the
// swatch and the edit): target under 2 ms, so the views keep up with a 120 Hz mouse. And the
// screen copy's whole-screen grab of a 1920 x 1080 desktop (read and copy into the bitmap).
// The desktop must be 1920 x 1080: on any other display this re-runs itself on an X server of
// that size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>

#include "colour/screens/Picker.h"
#include "images/screens/ScreenGrab.h"
#include "platform/App.h"
#include "platform/Desktop.h"

namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void BM_PickerSample(benchmark::State& state) {
    fo6Picker->Show();
    Settle();
    fo6Picker->FormMouseDown(platform::MouseButton::Left, 30, 30);
    int i = 0;
    for (auto _ : state) {
        // A new place each time, as a moving mouse gives.
        fo6Picker->FormMouseMove(300 + (i % 200), 200 + (i % 150));
        ++i;
    }
    fo6Picker->FormMouseUp(platform::MouseButton::Left, 30, 30);
    fo6Picker->Hide();
}
BENCHMARK(BM_PickerSample)->Unit(benchmark::kMillisecond);

// The read from the X server alone, the larger part of a sample.
void BM_DesktopRead11(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const QImage image = platform::Desktop::Grab(300 + (i % 200), 200 + (i % 150), 11, 11);
        benchmark::DoNotOptimize(image.constBits());
        ++i;
    }
}
BENCHMARK(BM_DesktopRead11)->Unit(benchmark::kMillisecond);

// The same with what the window system does next: the window's update put on the display.
void BM_PickerSampleShown(benchmark::State& state) {
    fo6Picker->Show();
    Settle();
    fo6Picker->FormMouseDown(platform::MouseButton::Left, 30, 30);
    int i = 0;
    for (auto _ : state) {
        fo6Picker->FormMouseMove(300 + (i % 200), 200 + (i % 150));
        QApplication::processEvents();
        ++i;
    }
    fo6Picker->FormMouseUp(platform::MouseButton::Left, 30, 30);
    fo6Picker->Hide();
}
BENCHMARK(BM_PickerSampleShown)->Unit(benchmark::kMillisecond);

void BM_WholeScreenGrab(benchmark::State& state) {
    ScreenGrab::FirstCorner = {0, 0};
    ScreenGrab::SecondCorner = {platform::Desktop::Width(), platform::Desktop::Height()};
    for (auto _ : state) {
        fo9ScreenCopy->GetImage();
        benchmark::DoNotOptimize(ScreenGrab::CapturedImage->Image().constBits());
        ScreenGrab::ReleaseImage();
    }
    state.SetLabel(std::to_string(platform::Desktop::Width()) + "x" + std::to_string(platform::Desktop::Height()));
}
BENCHMARK(BM_WholeScreenGrab)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    if (platform::Desktop::Size() != QSize(1920, 1080)) {
        if (std::getenv("TINTMILL_BENCH_DESKTOP")) {
            std::fprintf(stderr, "bench_desktop: the desktop is not 1920 x 1080\n");
            return 1;
        }
        setenv("TINTMILL_BENCH_DESKTOP", "1", 1);
        setenv("XVFB_SCREEN", "1920x1080x24", 1);
        const std::string script = std::string(TINTMILL_SOURCE_DIR) + "/tools/with-xvfb.sh";
        std::vector<char*> args{const_cast<char*>("bash"), const_cast<char*>(script.c_str())};
        for (int i = 0; i < argc; ++i) args.push_back(argv[i]);
        args.push_back(nullptr);
        execvp("bash", args.data());
        return 127;
    }
    platform::App::CreateForm(fo6Picker);
    platform::App::CreateForm(fo9ScreenCopy);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
