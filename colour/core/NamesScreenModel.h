#pragma once

#include <string>

#include "colour/core/HtmlColours.h"

namespace colour {

// One chosen named colour; the four fields always describe the same colour.
struct NamesSelection {
    int Number = 0;  // colour number, 1 to 140
    std::string Hex;
    std::string Name;
    int Cell = 0;  // the grid cell showing it
};

inline NamesSelection SelectionOf(int number) {
    const NamedColour& entry = HtmlColour(number);
    return {number, std::string(entry.Hex), std::string(entry.Name), CellOfColour(number)};
}

// The colour names screen's pair, black on white at the start. The screen owns one; tests read
// and set it.
struct NamesScreenModel {
    NamesSelection NamesFore = SelectionOf(8);
    NamesSelection NamesBack = SelectionOf(137);
};

}  // namespace colour
