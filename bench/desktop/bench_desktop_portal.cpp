// The desktop read through the portal: one picker sample over the frozen screenshot (target
// under 2 ms, as over X11), and, for comparison, the press that takes the screenshot (the call
// to the portal, the PNG read and the frozen picture shown). The portal is the project's own
// stand-in (tests/e2e/fake_portal.py) on a private session bus, answering with a 1920 x 1080
// PNG; this re-runs itself on an X server of that size inside that bus.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "bench/desktop/PickerDrag.h"
#include "common/Screens.h"
#include "platform/App.h"
#include "platform/Desktop.h"

namespace {

void BM_PortalPickerSample(benchmark::State& state) {
    common::Screen<Tfo6Picker>()->Show();
    Settle();
    common::Screen<Tfo6Picker>()->FormMouseDown(platform::MouseButton::Left, 30, 30);
    if (!platform::Desktop::FrozenWindow()) {
        state.SkipWithError("the portal gave no screenshot");
        return;
    }
    Settle();
    DragPicker(state, false);
    common::Screen<Tfo6Picker>()->FormMouseUp(platform::MouseButton::Left, 30, 30);
    common::Screen<Tfo6Picker>()->Hide();
}
BENCHMARK(BM_PortalPickerSample)->Unit(benchmark::kMillisecond);

// The same with the window system's part: the picker's update put on the display.
void BM_PortalPickerSampleShown(benchmark::State& state) {
    common::Screen<Tfo6Picker>()->Show();
    Settle();
    common::Screen<Tfo6Picker>()->FormMouseDown(platform::MouseButton::Left, 30, 30);
    Settle();
    DragPicker(state, true);
    common::Screen<Tfo6Picker>()->FormMouseUp(platform::MouseButton::Left, 30, 30);
    common::Screen<Tfo6Picker>()->Hide();
}
BENCHMARK(BM_PortalPickerSampleShown)->Unit(benchmark::kMillisecond);

void BM_PortalPress(benchmark::State& state) {
    common::Screen<Tfo6Picker>()->Show();
    Settle();
    for (auto _ : state) {
        common::Screen<Tfo6Picker>()->FormMouseDown(platform::MouseButton::Left, 30, 30);
        state.PauseTiming();
        common::Screen<Tfo6Picker>()->FormMouseUp(platform::MouseButton::Left, 30, 30);
        Settle();
        state.ResumeTiming();
    }
    common::Screen<Tfo6Picker>()->Hide();
}
BENCHMARK(BM_PortalPress)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("TINTMILL_BENCH_PORTAL")) {
        setenv("TINTMILL_BENCH_PORTAL", "1", 1);
        return RerunOnFullHd(argc, argv, {"dbus-run-session", "--"});
    }
    setenv("TINTMILL_DESKTOP", "portal", 1);
    platform::App::Initialize(argc, argv);

    QTemporaryDir dir;
    QImage shot(1920, 1080, QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) shot.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    const QString png = dir.filePath("shot.png");
    const QString control = dir.filePath("control.json");
    shot.save(png);
    QFile c(control);
    if (!c.open(QIODevice::WriteOnly)) return 1;
    c.write(QString(R"({"mode": "ok", "png": "%1"})").arg(png).toUtf8());
    c.close();
    QProcess portal;
    portal.start("/usr/bin/python3",
                 {QString(TINTMILL_SOURCE_DIR) + "/tests/e2e/fake_portal.py", control, dir.filePath("calls.jsonl")});
    if (!portal.waitForReadyRead(10000) || !portal.readLine().startsWith("ready")) {
        std::fprintf(stderr, "bench_desktop_portal: the stand-in portal did not start\n");
        return 1;
    }

    common::CreateScreen<Tfo6Picker>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    portal.terminate();
    portal.waitForFinished();
    return 0;
}
