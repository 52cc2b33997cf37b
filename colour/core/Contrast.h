#pragma once

#include <array>
#include <string>
#include <string_view>

#include "colour/core/ColourHex.h"

namespace colour {

// WCAG 2.2 relative luminance: sRGB components linearised with the 0.04045 threshold, then
// weighted 0.2126, 0.7152, 0.0722.
double RelativeLuminance(const ColourValue& c);
// (lighter + 0.05) / (darker + 0.05), 1 to 21, whichever colour is the lighter.
double ContrastRatio(const ColourValue& a, const ColourValue& b);
// "N.NN:1", truncated to two decimals: a pair just short of a limit never shows the limit.
std::string ContrastRatioText(double ratio);

struct ContrastCheck {
    std::string_view Name;
    double Limit;
};
// Success criteria 1.4.3, 1.4.6 and 1.4.11, judged on the unrounded ratio.
inline constexpr std::array<ContrastCheck, 5> kContrastChecks = {{
    {"AA normal", 4.5},
    {"AA large", 3.0},
    {"AAA normal", 7.0},
    {"AAA large", 4.5},
    {"non-text", 3.0},
}};
// The two levels for normal text, which advice and suggestions aim at.
inline constexpr std::array<ContrastCheck, 2> kNormalTextChecks = {kContrastChecks[0], kContrastChecks[2]};

// The best level normal text reaches: "AAA", "AA", "AA large" or "fail".
std::string_view ContrastVerdict(double ratio);

}  // namespace colour
