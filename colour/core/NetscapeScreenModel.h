#pragma once

#include <array>
#include <string>

#include "colour/core/BrowserPalette.h"
#include "colour/core/ColourHex.h"

namespace colour {

// What the browser palettes screen keeps for the whole run. The screen owns one; tests read and
// set it.
struct NetscapeScreenModel {
    // Built when the screen is created.
    std::array<std::string, kBrowserPaletteCount> BrowserPalette{};
    // The chosen pair, with their components beside them for the sample.
    ColourValue PaletteFore{"FFFFFF", 255, 255, 255};
    ColourValue PaletteBack{"000000", 0, 0, 0};
};

}  // namespace colour
