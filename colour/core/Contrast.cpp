#include "colour/core/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace colour {

namespace {
double Linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
}  // namespace

double RelativeLuminance(const ColourValue& c) {
    return 0.2126 * Linear(c.Red) + 0.7152 * Linear(c.Green) + 0.0722 * Linear(c.Blue);
}

double ContrastRatio(const ColourValue& a, const ColourValue& b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ContrastRatioText(double ratio) {
    // The small allowance keeps a ratio of exactly 4.5, computed as 4.4999999999, at 4.50.
    const double truncated = std::floor(ratio * 100 + 1e-9) / 100;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f:1", truncated);
    return buffer;
}

std::string_view ContrastVerdict(double ratio) {
    if (ratio >= 7) return "AAA";
    if (ratio >= 4.5) return "AA";
    if (ratio >= 3) return "AA large";
    return "fail";
}

}  // namespace colour
