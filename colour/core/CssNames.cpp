/*
 * Looks up a lower-case CSS colour keyword, first in the table of HtmlColourTable and then among
 * the extra keywords kept here.
 */
#include "colour/core/CssNames.h"

#include <array>

#include "colour/core/HtmlColours.h"

namespace colour {

namespace {
// The keywords CSS has beyond the names screen's 140.
constexpr std::array<NamedColour, kCssNamedColourCount - kHtmlColourCount> kCssOnlyNames = {{
    {"darkgrey", "A9A9A9"},
    {"darkslategrey", "2F4F4F"},
    {"dimgrey", "696969"},
    {"grey", "808080"},
    {"lightgray", "D3D3D3"},
    {"lightslategrey", "778899"},
    {"rebeccapurple", "663399"},
    {"slategrey", "708090"},
}};
}  // namespace

// The comparison is exact, so "Grey" finds nothing and callers must lower-case the name first;
// Tokenize does so for identifiers.
std::optional<std::string_view> CssNamedColour(std::string_view lowerName) {
    for (const NamedColour& n : HtmlColourTable()) {
        if (n.Name == lowerName) return n.Hex;
    }
    for (const NamedColour& n : kCssOnlyNames) {
        if (n.Name == lowerName) return n.Hex;
    }
    return std::nullopt;
}

}  // namespace colour
