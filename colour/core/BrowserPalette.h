#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/Geometry.h"

namespace colour {

// The 216 colours browsers show undithered on 256-colour displays: entry 36r + 6g + b has the
// levels r, g, b of 00, 33, 66, 99, CC, FF.
inline constexpr int kBrowserPaletteCount = 216;
std::array<std::string, kBrowserPaletteCount> BrowserPalette();

// The 40 further colours undithered on Macintosh and X displays: ramps of blue, green, red and
// grey over the multiples of 17 that are not multiples of 51.
inline constexpr int kMacExtraCount = 40;
const std::array<std::string_view, kMacExtraCount>& MacExtraColours();

enum class PalettePanel { Browser, Mac };

// A cell of either panel: for the browser panel Index is the BrowserPalette entry (12 to a
// row), for the Mac panel the MacExtraColours() entry (2 to a row).
struct PaletteCell {
    PalettePanel Panel = PalettePanel::Browser;
    int Index = 0;
    bool operator==(const PaletteCell&) const = default;
};

base::Rect PaletteCellRect(PaletteCell cell);
std::optional<PaletteCell> PaletteCellAt(int x, int y);
// The ColourHex of the cell at a point, or the empty text on no cell.
std::string PaletteAt(int x, int y);

}  // namespace colour
