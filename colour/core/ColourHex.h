#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Colour.h"

namespace colour {

// The number rule behind every colour text: optional leading blanks, then a sign and decimal
// digits, "$" and hexadecimal digits, or decimal digits, to the end of the text, within 32 bits.
// On failure Value holds the digits read before the failing character.
struct ParsedInteger {
    std::int32_t Value = 0;
    bool Ok = false;
};
ParsedInteger ParseInteger(std::string_view text);

// The value of "$" + pair; on a pair that is not hexadecimal, that of its leading hex digits.
int PairToComponent(std::string_view pair);
// Upper-case hexadecimal, at least two digits: 10 gives 0A.
std::string ComponentToHex(int component);
std::string ComponentToDecimal(int component);

struct ColourHexParts {
    std::string RedPair;
    std::string GreenPair;
    std::string BluePair;
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};
ColourHexParts SplitColourHex(std::string_view hex);

// TColor is 0x00BBGGRR, so its hexadecimal reads blue, green, red.
TColor ColourHexToTColor(std::string_view hex);
std::string TColorToColourHex(TColor colour);

// One colour as a ColourHex and as its three components, always in step.
struct ColourValue {
    std::string Hex = "000000";
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    static ColourValue FromHex(std::string_view hex);
    static ColourValue FromComponents(int red, int green, int blue);
    TColor ToTColor() const { return ColourHexToTColor(Hex); }
    bool operator==(const ColourValue&) const = default;
};

// Each component rounded to the nearest multiple of 51.
ColourValue NearestBrowserColour(std::string_view hex);

// Acceptance rules for what the user types into a component or value edit.
std::optional<int> CheckDecimalComponent(std::string_view text);
std::optional<int> CheckHexComponent(std::string_view text);
// Five digits get one leading zero; the result is the ColourHex to adopt.
std::optional<std::string> NormaliseHexValue(std::string_view text);

}  // namespace colour
