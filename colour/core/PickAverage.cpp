/*
 * Places a sampling square inside a picture and averages its pixels in linear light. A table holds
 * the linear value of all 256 byte values, so the summing loop does no power calculation, and
 * ToByte takes the three means back to sRGB bytes.
 */
#include "colour/core/PickAverage.h"

#include <algorithm>
#include <cmath>

namespace colour {

namespace {

double Decode(int byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Encode(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// Filled on the first call and kept for the rest of the run.
const std::array<double, 256>& Linear() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = Decode(i);
        return t;
    }();
    return table;
}

int ToByte(double linear) {
    // A tiny allowance so that a channel that was one value throughout comes back as itself.
    const double v = std::clamp(Encode(std::clamp(linear, 0.0, 1.0)) * 255, 0.0, 255.0);
    return static_cast<int>(std::floor(v + 0.5 + 1e-9));
}

}  // namespace

bool IsSampleSize(int size) { return std::find(kSampleSizes.begin(), kSampleSizes.end(), size) != kSampleSizes.end(); }

base::Rect SampleRect(int x, int y, int size, int width, int height) {
    auto place = [size](int at, int extent) {
        int low = at - size / 2;
        if (low + size > extent) low = extent - size;
        // Raising to 0 comes last, as a picture smaller than the square makes extent - size
        // negative. Size 5 at 99 of 100 starts at 97, then moves back to 95.
        return std::max(low, 0);
    };
    const int left = place(x, width), top = place(y, height);
    return {left, top, std::min(left + size, width), std::min(top + size, height)};
}

std::uint32_t AverageInLinearLight(gfx::ConstSurface pixels, const base::Rect& area) {
    // Cut to the picture first, so that the loop stays inside the rows and count matches the
    // pixels really summed.
    const base::Rect inside{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, pixels.Width),
                            std::min(area.Bottom, pixels.Height)};
    if (pixels.Empty() || inside.Right <= inside.Left || inside.Bottom <= inside.Top) return 0;
    const auto& linear = Linear();
    double sum[3] = {0, 0, 0};
    for (int y = inside.Top; y < inside.Bottom; ++y) {
        const std::uint32_t* row = pixels.Row(y);
        for (int x = inside.Left; x < inside.Right; ++x) {
            sum[0] += linear[(row[x] >> 16) & 0xFF];
            sum[1] += linear[(row[x] >> 8) & 0xFF];
            sum[2] += linear[row[x] & 0xFF];
        }
    }
    // The width becomes a double before the multiplication, so a large area cannot overflow int.
    const double count = double(inside.Right - inside.Left) * (inside.Bottom - inside.Top);
    return static_cast<std::uint32_t>(ToByte(sum[0] / count)) << 16 |
           static_cast<std::uint32_t>(ToByte(sum[1] / count)) << 8 | static_cast<std::uint32_t>(ToByte(sum[2] / count));
}

}  // namespace colour
