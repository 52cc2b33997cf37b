#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "colour/core/ColourHex.h"

namespace colour {

// Which colour of a pair a fix changes.
enum class PairSide { Fore, Back };

// A colour that makes the pair reach a level for normal text: the nearest one that keeps its
// side's OKLCH hue and chroma and changes only lightness (chroma reduced only where it has to be).
struct ContrastFix {
    PairSide Side = PairSide::Fore;
    std::string_view Level;  // "AA normal" or "AAA normal"
    ColourValue Colour;
    double Ratio = 1;  // the pair's contrast with the fix applied
};

// The fixes for a pair that does not reach AA or AAA normal text yet: the foreground's for AA
// then AAA, then the background's. A level already reached, or one no lightness reaches, has none.
std::vector<ContrastFix> ContrastFixes(const ColourValue& fore, const ColourValue& back);

// The contrast's tooltip: the nearest passing foreground for AA and for AAA normal text, one
// line each, e.g. "AA normal: foreground #767676 gives 4.54:1".
std::string ContrastFixHint(const ColourValue& fore, const ColourValue& back, const std::vector<ContrastFix>& fixes);

// A menu entry that applies a fix, e.g. "Background #1A1A1A for AAA normal (7.02:1)".
std::string ContrastFixCaption(const ContrastFix& fix);

}  // namespace colour
