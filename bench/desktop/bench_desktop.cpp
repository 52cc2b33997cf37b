// One picker sample (read 11 x 11 pixels from the X server, enlarge, draw both views, the
// swatch and the edit): target under 2 ms, so the views keep up with a 120 Hz mouse. And the
// screen copy's whole-screen grab of a 1920 x 1080 desktop (read and copy into the bitmap).
// The desktop must be 1920 x 1080: on any other display this re-runs itself on an X server of
// that size. And the search for a window in a 1920 x 1080 screenshot that a Wayland drag makes
// before the window's place is known: target well under 15 ms, press included.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QPainter>

#include "bench/desktop/PickerDrag.h"
#include "common/Screens.h"
#include "gfx/FindPicture.h"
#include "images/screens/ScreenGrab.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/Desktop.h"

namespace {

void BM_PickerSample(benchmark::State& state) {
    common::Screen<Tfo6Picker>()->Show();
    Settle();
    common::Screen<Tfo6Picker>()->FormMouseDown(platform::MouseButton::Left, 30, 30);
    DragPicker(state, false);
    common::Screen<Tfo6Picker>()->FormMouseUp(platform::MouseButton::Left, 30, 30);
    common::Screen<Tfo6Picker>()->Hide();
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
    common::Screen<Tfo6Picker>()->Show();
    Settle();
    common::Screen<Tfo6Picker>()->FormMouseDown(platform::MouseButton::Left, 30, 30);
    DragPicker(state, true);
    common::Screen<Tfo6Picker>()->FormMouseUp(platform::MouseButton::Left, 30, 30);
    common::Screen<Tfo6Picker>()->Hide();
}
BENCHMARK(BM_PickerSampleShown)->Unit(benchmark::kMillisecond);

void BM_WholeScreenGrab(benchmark::State& state) {
    common::Screen<Tfo9ScreenCopy>()->Model.FirstCorner = {0, 0};
    common::Screen<Tfo9ScreenCopy>()->Model.SecondCorner = {platform::Desktop::Width(), platform::Desktop::Height()};
    for (auto _ : state) {
        common::Screen<Tfo9ScreenCopy>()->GetImage();
        benchmark::DoNotOptimize(common::Screen<Tfo9ScreenCopy>()->CapturedImage->Image().constBits());
        common::Screen<Tfo9ScreenCopy>()->ReleaseImage();
    }
    state.SetLabel(std::to_string(platform::Desktop::Width()) + "x" + std::to_string(platform::Desktop::Height()));
}
BENCHMARK(BM_WholeScreenGrab)->Unit(benchmark::kMillisecond);

// The picker as it draws itself, at k device pixels to its own, and a desktop of w x h device
// pixels changing at every pixel, with the picker in it (or not) near the bottom right.
struct WindowInShot {
    QImage Window;
    QImage Shot;

    WindowInShot(int k, bool present) {
        common::Screen<Tfo6Picker>()->Show();
        Settle();
        Window = common::Screen<Tfo6Picker>()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (k != 1) Window = Window.scaled(Window.size() * k).convertToFormat(QImage::Format_RGB32);
        Shot = QImage(1920 * k, 1080 * k, QImage::Format_RGB32);
        for (int y = 0; y < Shot.height(); ++y)
            for (int x = 0; x < Shot.width(); ++x)
                Shot.setPixel(x, y, qRgb((x * 7 + 3) & 0xFF, (y * 5 + 11) & 0xFF, 0x80 | ((x + y) & 0x7F)));
        if (present) QPainter(&Shot).drawImage(1211 * k, 633 * k, Window);
        common::Screen<Tfo6Picker>()->Hide();
    }
};

void FindWindow(benchmark::State& state, int k, bool present) {
    const WindowInShot w(k, present);
    for (auto _ : state) {
        const auto found = gfx::FindPicture(platform::PixelsOf(w.Shot), platform::PixelsOf(w.Window));
        if (found.has_value() != present) state.SkipWithError("wrong answer");
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(std::to_string(w.Window.width()) + "x" + std::to_string(w.Window.height()) + " in " +
                   std::to_string(w.Shot.width()) + "x" + std::to_string(w.Shot.height()));
}
BENCHMARK_CAPTURE(FindWindow, BM_FindWindowInShot, 1, true)->Unit(benchmark::kMillisecond);
// Not there: every probe scans the whole shot and nothing is checked.
BENCHMARK_CAPTURE(FindWindow, BM_FindWindowNotInShot, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FindWindow, BM_FindWindowInShotAtScale2, 2, true)->Unit(benchmark::kMillisecond);

// What the press adds: the window drawn afresh, as the search takes it, and the search.
void BM_FindWindowWithGrab(benchmark::State& state) {
    const WindowInShot w(1, true);
    common::Screen<Tfo6Picker>()->Show();
    Settle();
    for (auto _ : state) {
        const QImage own = common::Screen<Tfo6Picker>()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const auto found = gfx::FindPicture(platform::PixelsOf(w.Shot), platform::PixelsOf(own));
        if (!found) state.SkipWithError("not found");
        benchmark::DoNotOptimize(found);
    }
    common::Screen<Tfo6Picker>()->Hide();
}
BENCHMARK(BM_FindWindowWithGrab)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::App::Initialize(argc, argv);
    if (platform::Desktop::Size() != QSize(1920, 1080)) {
        if (std::getenv("TINTMILL_BENCH_DESKTOP")) {
            std::fprintf(stderr, "bench_desktop: the desktop is not 1920 x 1080\n");
            return 1;
        }
        setenv("TINTMILL_BENCH_DESKTOP", "1", 1);
        return RerunOnFullHd(argc, argv);
    }
    common::CreateScreen<Tfo6Picker>();
    common::CreateScreen<Tfo9ScreenCopy>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
