#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "colour/core/ColourSpaces.h"
#include "colour/core/LegacyRgb.h"

namespace colour {

// 8-bit sRGB components as 0..1 channels, and 0..1 channels (clamped) as the nearest 8-bit ones.
Triple ToUnit(const Rgb8& rgb);
Rgb8 ToBytes(const Triple& channels);

// WCAG 2.2 contrast of two sRGB colours given as 0..1 channels (already opaque).
double ContrastOfSrgb(const Triple& a, const Triple& b);

// A colour with alpha over an opaque backdrop, in gamma-encoded sRGB as browsers blend.
Triple Composite(const Triple& over, double alpha, const Triple& backdrop);

// The contrast of a foreground over a background that may both be translucent. A translucent
// background lies over an unknown page: the range is taken over black and white backdrops.
struct ContrastRange {
    double Low = 1, High = 1;
};
ContrastRange ContrastWithAlpha(const Triple& fg, double fgAlpha, const Triple& bg, double bgAlpha);

// The colour nearest to `colour` (deltaEOK) that keeps its OKLCH hue and chroma and changes only
// lightness, whose contrast against `other` reaches `limit`. Where the chroma does not fit in
// sRGB at that lightness it is reduced as little as possible. Empty where no lightness reaches
// the limit.
struct Suggestion {
    Triple Srgb{};  // 0..1, in gamut
    double DeltaEOk = 0;
};
std::optional<Suggestion> NearestPassing(const Triple& colour, const Triple& other, double limit);
// The same against every one of `others` at once: a translucent background shows as a different
// colour over each page it may lie on, and the suggestion must pass over all of them.
std::optional<Suggestion> NearestPassing(const Triple& colour, std::span<const Triple> others, double limit);
// The suggestion as the 8-bit colour that gets written down: rounded, then moved on a step at a
// time while the rounding loses the level. DeltaEOk is that of the unrounded suggestion.
struct Suggestion8 {
    Rgb8 Rgb{};
    double DeltaEOk = 0;
};
std::optional<Suggestion8> NearestPassing8(const Triple& colour, const Triple& other, double limit);
std::optional<Suggestion8> NearestPassing8(const Triple& colour, std::span<const Triple> others, double limit);
// The same colour at an OKLCH lightness, chroma reduced as little as needed to fit sRGB.
Triple AtLightness(const Triple& oklch, double lightness);

// Colour-vision deficiency as simulated on linear sRGB: Machado, Oliveira and Fernandes 2009 at
// severity 1.0 for protanopia and deuteranopia, Brettel, Viénot and Mollon 1997 for tritanopia,
// and the luminance alone for achromatopsia.
enum class Deficiency { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };
inline constexpr Deficiency kDeficiencies[] = {Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia,
                                               Deficiency::Achromatopsia};
std::string_view DeficiencyName(Deficiency d);
Triple SimulateLinear(Deficiency d, const Triple& linearRgb);
// On gamma-encoded sRGB 0..1, clipped back into the cube.
Triple Simulate(Deficiency d, const Triple& srgb);

}  // namespace colour
