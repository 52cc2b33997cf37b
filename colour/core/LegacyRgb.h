#pragma once

#include <array>

#include "colour/core/ExactRational.h"

namespace colour {

// The sRGB notations' conversions to 8-bit components, on exact values where the inputs are
// exact: each component is the true value times 255, rounded half up and clamped to 0..255.
// Hue in degrees (any value), the rest as fractions of 1.
using Rgb8 = std::array<int, 3>;
Rgb8 HslToRgb8(const ExactNumber& hue, const ExactNumber& saturation, const ExactNumber& lightness);
Rgb8 HwbToRgb8(const ExactNumber& hue, const ExactNumber& whiteness, const ExactNumber& blackness);
// A component given as a fraction of 1 (a percentage over 100).
int UnitToByte(const ExactNumber& unit);

// The same conversions unrounded, each component as a fraction of 1.
std::array<ExactNumber, 3> HslToRgb(const ExactNumber& hue, const ExactNumber& saturation,
                                    const ExactNumber& lightness);
std::array<ExactNumber, 3> HwbToRgb(const ExactNumber& hue, const ExactNumber& whiteness, const ExactNumber& blackness);

}  // namespace colour
