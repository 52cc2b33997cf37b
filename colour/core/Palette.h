#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/core/CssParser.h"

namespace colour {

// One colour of a palette and the name it goes by in the files written.
struct PaletteEntry {
    std::string Name;
    CssColour Colour;
};

// Every colour a stylesheet declares, in order, each once: hex, names, and the colour
// functions, in declaration values (also inside gradients and the like), never in selectors or
// comments. A custom property with one colour gives it its name; the rest are colour-1,
// colour-2...
std::vector<PaletteEntry> GatherStylesheetColours(std::string_view css);

enum class PaletteFormat { Gpl, Css, Scss, Tailwind, Tokens, Json };
std::optional<PaletteFormat> PaletteFormatNamed(std::string_view name);

// The palette as a GIMP palette, CSS custom properties (sRGB, then the oklch forms under
// @supports), SCSS variables, a Tailwind 4 @theme block, design tokens JSON (the 2025.10 format's
// colour objects) or plain JSON.
std::string WritePalette(const std::vector<PaletteEntry>& entries, PaletteFormat format);

// A name fit for a custom property, a variable and a JSON key: lower case letters, digits and
// "-", never empty.
std::string PaletteName(std::string_view text);

}  // namespace colour
