#include "colour/core/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace colour {

namespace {
// In extended precision: a ratio a hair below a limit stays below it through the division.
long double Linear(int component) {
    const long double c = component / 255.0L;
    return c <= 0.04045L ? c / 12.92L : std::pow((c + 0.055L) / 1.055L, 2.4L);
}
// Ten thousand times the luminance, so that the weights are whole numbers and black and white
// come out exact: their ratio is 21 and not 20.999999.
long double ScaledLuminance(const ColourValue& c) {
    return 2126 * Linear(c.Red) + 7152 * Linear(c.Green) + 722 * Linear(c.Blue);
}
}  // namespace

double RelativeLuminance(const ColourValue& c) { return static_cast<double>(ScaledLuminance(c) / 10000); }

double ContrastRatio(const ColourValue& a, const ColourValue& b) {
    const long double la = ScaledLuminance(a), lb = ScaledLuminance(b);
    const long double ratio = (std::max(la, lb) + 500) / (std::min(la, lb) + 500);
    // Rounded towards zero into a double, so that a ratio below a limit never rounds up onto it.
    double out = static_cast<double>(ratio);
    if (static_cast<long double>(out) > ratio) out = std::nextafter(out, 0.0);
    return out;
}

std::string ContrastRatioText(double ratio) {
    // Truncated, with no allowance: the hundredths shown never exceed the ratio.
    double hundredths = std::floor(ratio * 100);
    if (std::fma(ratio, 100, -hundredths) < 0) hundredths -= 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f:1", hundredths / 100);
    return buffer;
}

std::string_view ContrastVerdict(double ratio) {
    if (ratio >= 7) return "AAA";
    if (ratio >= 4.5) return "AA";
    if (ratio >= 3) return "AA large";
    return "fail";
}

}  // namespace colour
