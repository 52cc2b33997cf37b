/*
 * Parses the pasted CSS text once and takes three things from that one result: the 8-bit sRGB
 * colour, whether the pasted one lay outside sRGB, and the smallest gamut that holds it.
 */
#include "colour/core/PastedColour.h"

#include "colour/core/CssColour.h"
#include "colour/core/CssParser.h"

namespace colour {

base::Result<PastedColour, PasteRefusal> ReadPastedColour(std::string_view text) {
    const auto parsed = ParseCss(text);  // which takes the blanks round it off
    if (!parsed) {
        // Where the parser names nothing it expected, the refusal is the bare words without a
        // colon.
        const std::string& expected = parsed.Error().Expected;
        return base::Fail(PasteRefusal{"Unknown colour value" + (expected.empty() ? std::string() : ": " + expected)});
    }
    const Rgb8 rgb = ToSrgb8(*parsed);
    return PastedColour{ColourValue::FromComponents(rgb[0], rgb[1], rgb[2]), OutsideSrgb(*parsed),
                        SmallestGamut(parsed->Space, ResolvedChannels(*parsed))};
}

std::string MappedNote(const PastedColour& pasted) {
    std::string note = "Mapped into sRGB: the pasted colour lies outside it";
    if (pasted.Gamut == "none") return note + " (and outside p3 and rec2020)";
    return note + " (it fits " + std::string(pasted.Gamut) + ")";
}

}  // namespace colour
