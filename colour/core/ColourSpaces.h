#pragma once

#include <array>
#include <string_view>

namespace colour {

// The colour spaces a CSS colour can be written in or mixed in.
enum class ColourSpace {
    Srgb,
    SrgbLinear,
    DisplayP3,
    DisplayP3Linear,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Lab,
    Lch,
    Oklab,
    Oklch,
    Hsl,
    Hwb,
};

using Triple = std::array<double, 3>;

// Hsl keeps saturation and lightness, Hwb whiteness and blackness, as fractions of 1; hues are
// degrees; Lab L is 0..100, OKLab L 0..1; the RGB spaces are gamma-encoded 0..1 in gamut.
Triple ToXyzD65(ColourSpace space, const Triple& c);
Triple FromXyzD65(ColourSpace space, const Triple& xyz);
Triple Convert(ColourSpace from, ColourSpace to, const Triple& c);

// The name color() takes for a space ("srgb", "display-p3", "xyz-d65"...), or empty for the
// spaces with a function of their own.
std::string_view ColorFunctionName(ColourSpace space);
bool IsPolar(ColourSpace space);  // Lch, Oklch, Hsl, Hwb
int HueIndex(ColourSpace space);  // the hue's place in the triple, or -1

// Within the RGB cube of an RGB space, allowing for rounding noise.
bool InRgbGamut(const Triple& rgb, double epsilon = 1e-6);

// The distance in OKLab.
double DeltaEOk(const Triple& oklabA, const Triple& oklabB);

// Into the sRGB cube by the standard gamut-mapping algorithm: a binary search on OKLCH chroma,
// keeping lightness and hue, until clipping moves the colour by less than the just-noticeable
// difference of 0.02 in OKLab. A colour already in gamut comes back as it was (clamped).
Triple GamutMapToRgb(ColourSpace rgbSpace, ColourSpace from, const Triple& c);
inline Triple GamutMapToSrgb(ColourSpace from, const Triple& c) { return GamutMapToRgb(ColourSpace::Srgb, from, c); }

// The smallest of sRGB, display-p3 and rec2020 that holds the colour: "srgb", "p3", "rec2020",
// or "none".
std::string_view SmallestGamut(ColourSpace from, const Triple& c);

}  // namespace colour
