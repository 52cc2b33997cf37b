#include "colour/core/RainbowStrip.h"

#include <algorithm>

namespace colour {

namespace {

// Components never go below 0: on strips only a few columns wide the offset e can be negative.
int Clamp(int v) { return std::clamp(v, 0, 255); }

}  // namespace

std::optional<TColor> SpectrumColumnColour(int i, int width) {
    if (width <= 0 || i < 0 || i >= width) return std::nullopt;
    const int s = width / 6;
    const int rem = width % 6;
    const int e = s - rem;
    if (i >= 6 * s) {
        if (rem < 2) return std::nullopt;
        return RGB(255, 0, 0);
    }
    const int k = i / s;      // segment 0 to 5
    const int t = i - k * s;  // place in the segment, 0 to s - 1
    const bool last = t == s - 1;
    auto rising = [&](int step) { return last ? 255 : Clamp(std::min(255, step * t + e)); };
    auto falling = [&] { return last ? 0 : Clamp(std::min(255, 255 - (255 / s) * t + rem)); };
    switch (k) {
    case 0: {
        // The first column is fixed at 0 and the last at 255; a segment of one column is all
        // end and so yellow.
        int g = 0;
        if (last) g = 255;
        else if (t > 0) g = Clamp(std::min(255, (255 / (s - 1)) * t + e));
        return RGB(255, g, 0);
    }
    case 1: return RGB(falling(), 255, 0);
    case 2: return RGB(0, 255, rising(255 / s));
    case 3: return RGB(0, falling(), 255);
    case 4: return RGB(rising(255 / s), 0, 255);
    default: return RGB(255, 0, falling());
    }
}

void DrawSpectrumStrip(gfx::Canvas& canvas, int top, int width, int height) {
    const gfx::TBrush saved = canvas.Brush;
    for (int i = 0; i < width; ++i) {
        const std::optional<TColor> colour = SpectrumColumnColour(i, width);
        if (!colour) continue;
        canvas.Brush.Color = *colour;
        canvas.Brush.Style = gfx::BrushStyle::Solid;
        canvas.FillRect(i, top, i + 1, top + height);
    }
    canvas.Brush = saved;
}

}  // namespace colour
