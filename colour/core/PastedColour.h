#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"
#include "colour/core/ColourHex.h"

namespace colour {

// A CSS colour pasted into a hex value edit, as the 8-bit sRGB colour the edit takes. Alpha is
// left aside: the screens hold opaque colours.
struct PastedColour {
    ColourValue Value;
    // It lay outside sRGB and was brought into it by gamut mapping.
    bool Mapped = false;
    // The smallest gamut that holds what was pasted: "srgb", "p3", "rec2020" or "none".
    std::string_view Gamut;
};

// Why a paste was refused, in the command line's words: "Unknown colour value" and, where the
// reading stopped, what was expected there.
struct PasteRefusal {
    std::string Text;
};

// Blanks round the text (a copied line often ends in a line break) are not part of the colour.
base::Result<PastedColour, PasteRefusal> ReadPastedColour(std::string_view text);

// What the edit says for a while after a mapped paste, e.g. "Mapped into sRGB: the pasted colour
// lies outside it (it fits p3)".
std::string MappedNote(const PastedColour& pasted);

}  // namespace colour
