#include <cstdlib>

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>

#include "icons/core/ButtonPaint.h"
#include "platform/Canvas.h"

namespace {

// A surface the size of the button creator's client area, in the screen colour.
struct Surface {
    QImage image{360, 253, QImage::Format_RGB32};
    platform::Canvas canvas{&image};
    Surface() { image.fill(platform::ToPixel(15781032)); }
};

// One full paint of an 80 x 40 button with bevel 5 and a line of text, as every repaint does.
void BM_PaintButton(benchmark::State& state) {
    Surface s;
    icons::ButtonDesign d;
    d.ButtonShape = static_cast<icons::Shape>(state.range(0));
    d.ButtonBevel = 5;
    d.Text = "Home page";
    for (auto _ : state) {
        d.ButtonRect = {100, 100, 180, 140};
        icons::PaintButton(s.canvas, d);
        benchmark::DoNotOptimize(s.image.constBits());
    }
}
BENCHMARK(BM_PaintButton)->DenseRange(0, 4)->ArgName("shape")->Unit(benchmark::kMicrosecond);

// One mouse move of a drag: the old outline inverted away and the new one inverted on.
void BM_DragMove(benchmark::State& state) {
    Surface s;
    s.canvas.Pen.Mode = platform::PenMode::Not;
    s.canvas.Brush.Style = platform::BrushStyle::Clear;
    icons::ButtonDesign d;
    d.ButtonShape = static_cast<icons::Shape>(state.range(0));
    d.ButtonRect = {100, 100, 180, 140};
    int x = 180;
    auto outline = [&] {
        const auto& r = d.ButtonRect;
        switch (d.ButtonShape) {
        case icons::Shape::Rectangle: s.canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
        case icons::Shape::RoundedRectangle:
            icons::ComputeCorner(d);
            s.canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, d.CornerSize, d.CornerSize);
            break;
        default: s.canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
        }
    };
    for (auto _ : state) {
        outline();
        x = x == 180 ? 181 : 180;
        d.ButtonRect.Right = x;
        outline();
        benchmark::DoNotOptimize(s.image.constBits());
    }
}
BENCHMARK(BM_DragMove)
    ->Arg(static_cast<int>(icons::Shape::Ellipse))
    ->Arg(static_cast<int>(icons::Shape::Rectangle))
    ->Arg(static_cast<int>(icons::Shape::RoundedRectangle))
    ->ArgName("shape")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Text needs a font database; no window is opened.
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
