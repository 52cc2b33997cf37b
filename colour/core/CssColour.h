#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/core/ColourHex.h"
#include "colour/core/ColourSpaces.h"

namespace colour {

// Any CSS colour a web author pastes (see ParseCss), and this program's "rrggbb" and "$rrggbb",
// as the 8-bit sRGB colour it shows: mapped into sRGB where it lies outside, alpha left aside.
std::optional<ColourValue> ParseCssColour(std::string_view text);

// The colour in the notations of CSS Color 4. Hue and percentages are whole numbers.
std::string LowerHex(const ColourValue& c);                 // #rrggbb
std::optional<std::string> ShortHex(const ColourValue& c);  // #rgb when each pair is a doubled digit
std::string RgbText(const ColourValue& c);                  // rgb(R G B)
std::string HslText(const ColourValue& c);                  // hsl(H S% L%)
std::string HwbText(const ColourValue& c);                  // hwb(H W% B%)
std::string OklchText(const ColourValue& c);                // oklch(L% C H), L 2, C 4, H 2 decimals
// color(display-p3 r g b) with 4 decimals; a colour beyond display-p3 is gamut-mapped into it.
std::string P3Text(ColourSpace space, const Triple& channels);
std::string P3Text(const ColourValue& c);

// OKLab and OKLCH by CSS Color 4's conversion: sRGB to linear light, to XYZ (D65), to LMS, cube
// root, to OKLab. L is 0..1.
struct Oklab {
    double L = 0, A = 0, B = 0;
};
struct Oklch {
    double L = 0, C = 0, H = 0;
};
Oklab ToOklab(const ColourValue& c);
// H is in degrees 0..360, and 0 where C < 0.0001 (no hue to speak of).
Oklch ToOklch(const ColourValue& c);

// The name of exactly this colour among the 140 (the first in name order), if it has one.
std::optional<std::string_view> ExactColourName(const ColourValue& c);
// The nearest of the 140 by Euclidean distance in RGB; the first in name order wins ties. Its
// number is 1 to 140, in name order; an exact match is its own nearest.
std::string_view NearestColourName(const ColourValue& c);
int NearestColourNumber(const ColourValue& c);

// Every format of a colour with its label, in the order the command line prints them and the
// copy buttons' menus offer them.
struct ColourFormat {
    std::string Label;
    std::string Value;  // "-" where the colour has no such form
};
std::vector<ColourFormat> ColourFormats(const ColourValue& c);

}  // namespace colour
