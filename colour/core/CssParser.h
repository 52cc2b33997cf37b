#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/Result.h"
#include "colour/core/ColourSpaces.h"
#include "colour/core/LegacyRgb.h"

namespace colour {

// A colour as CSS computes it: the space it is written in, its three channels in that space's
// own units (rgb() and the named colours hold 0..1 in Srgb), which are missing ("none"), and
// alpha 0..1.
struct CssColour {
    ColourSpace Space = ColourSpace::Srgb;
    Triple C{};
    std::array<bool, 3> None{};
    double Alpha = 1;
    bool AlphaNone = false;
    // Hex, names, rgb(), hsl() and hwb(): the notations serialized as rgb() or rgba().
    bool Legacy = false;
    // For those, the 8-bit components rounded from the exact value of what was written.
    std::optional<Rgb8> Exact8;
};

// What was expected where the reading stopped, e.g. "oklch(): expected a number or 'none' for
// chroma".
struct CssParseError {
    std::string Expected;
};

// Every colour of CSS Color 4, color-mix() and relative colours ("from"), plus this program's
// own bare "rrggbb" and "$rrggbb". What a browser refuses is refused. Nesting of color-mix(),
// relative colours and calc() is limited to kCssNestingLimit levels.
inline constexpr int kCssNestingLimit = 8;
base::Result<CssColour, CssParseError> ParseCss(std::string_view text);

// The colour as CSS Color 4 serializes a computed value: "rgb(51, 102, 153)",
// "rgba(0, 0, 0, 0.5)", "oklch(0.6 0.15 250)", "color(display-p3 1 0 0)".
std::string SerializeCss(const CssColour& c);

// The channels with "none" read as 0, in the colour's own space.
Triple ResolvedChannels(const CssColour& c);
// In sRGB 0..1 by the gamut-mapping algorithm; Exact8 where the colour has it.
Rgb8 ToSrgb8(const CssColour& c);
// True where the colour lies outside sRGB (beyond rounding noise).
bool OutsideSrgb(const CssColour& c);

// A number as CSS serializes it: at most six significant digits, no trailing zeros, an exponent
// only from a million up.
std::string CssNumber(double v);

}  // namespace colour
