/*
 * Turns HSL and HWB colours into RGB, with HWB built on the HSL conversion of a pure hue. All
 * arithmetic stays in ExactNumber, and rounding happens once, in UnitToByte, as the last step.
 */
#include "colour/core/LegacyRgb.h"

namespace colour {

// One half gives 127.5 and so 128; NaN becomes 0.
int UnitToByte(const ExactNumber& unit) {
    return static_cast<int>(RoundToInteger(unit * ExactNumber::Of(255), 0, 255));
}

std::array<ExactNumber, 3> HslToRgb(const ExactNumber& hue, const ExactNumber& saturation,
                                    const ExactNumber& lightness) {
    const ExactNumber h = Modulo(hue, ExactNumber::Of(360));
    const ExactNumber one = ExactNumber::Of(1);
    // The largest distance a component can lie from the lightness.
    const ExactNumber a = saturation * Min(lightness, one - lightness);
    // For pure red (hue 0, saturation 1, lightness 1/2) a is 1/2: f(0) has k = 0 and m = -3,
    // raised to -1, giving 1; f(8) and f(4) have m = 1, giving 0.
    auto f = [&](int n) {
        const ExactNumber k = Modulo(ExactNumber::Of(n) + h / ExactNumber::Of(30), ExactNumber::Of(12));
        const ExactNumber m = Min(Min(k - ExactNumber::Of(3), ExactNumber::Of(9) - k), one);
        return lightness - a * Max(ExactNumber::Of(-1), m);
    };
    return {f(0), f(8), f(4)};
}

std::array<ExactNumber, 3> HwbToRgb(const ExactNumber& hue, const ExactNumber& whiteness,
                                    const ExactNumber& blackness) {
    const ExactNumber sum = whiteness + blackness;
    // Whiteness and blackness that fill the colour leave no hue, only their ratio: 3/4 and 3/4
    // give 1/2.
    if (sum.R ? Compare(*sum.R, Rational::Of(1)) >= 0 : sum.D >= 1) {
        const ExactNumber grey = whiteness / sum;
        return {grey, grey, grey};
    }
    auto rgb = HslToRgb(hue, ExactNumber::Of(1), ExactNumber::Of(1, 2));
    const ExactNumber scale = ExactNumber::Of(1) - whiteness - blackness;
    // Maps 0 to whiteness and 1 to 1 - blackness.
    for (ExactNumber& c : rgb) c = c * scale + whiteness;
    return rgb;
}

Rgb8 HslToRgb8(const ExactNumber& hue, const ExactNumber& saturation, const ExactNumber& lightness) {
    const auto rgb = HslToRgb(hue, saturation, lightness);
    return {UnitToByte(rgb[0]), UnitToByte(rgb[1]), UnitToByte(rgb[2])};
}

Rgb8 HwbToRgb8(const ExactNumber& hue, const ExactNumber& whiteness, const ExactNumber& blackness) {
    const auto rgb = HwbToRgb(hue, whiteness, blackness);
    return {UnitToByte(rgb[0]), UnitToByte(rgb[1]), UnitToByte(rgb[2])};
}

}  // namespace colour
