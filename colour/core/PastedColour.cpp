#include "colour/core/PastedColour.h"

#include "colour/core/CssColour.h"
#include "colour/core/CssParser.h"
#include "colour/core/HtmlColours.h"

namespace colour {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\f";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

base::Result<PastedColour, PasteRefusal> ReadPastedColour(std::string_view text) {
    const auto parsed = ParseCss(Trimmed(text));
    if (!parsed) {
        const std::string& expected = parsed.Error().Expected;
        return base::Fail(PasteRefusal{"Unknown colour value" + (expected.empty() ? std::string() : ": " + expected)});
    }
    const Rgb8 rgb = ToSrgb8(*parsed);
    return PastedColour{ColourValue::FromComponents(rgb[0], rgb[1], rgb[2]), OutsideSrgb(*parsed),
                        SmallestGamut(parsed->Space, ResolvedChannels(*parsed))};
}

int NearestNamedNumber(const ColourValue& c) {
    const std::string_view name = NearestColourName(c);
    const auto& table = HtmlColourTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].Name == name) return static_cast<int>(i) + 1;
    return 1;
}

std::string MappedNote(const PastedColour& pasted) {
    std::string note = "Mapped into sRGB: the pasted colour lies outside it";
    if (pasted.Gamut == "none") return note + " (and outside p3 and rec2020)";
    return note + " (it fits " + std::string(pasted.Gamut) + ")";
}

}  // namespace colour
