/*
 * Builds the two fixed palettes and maps between their cells and points on the screen. Both panels
 * use cells of 20 by 20 pixels starting at y 20, the browser panel at x 300 and the Mac panel at x
 * 560. PaletteCellRect and PaletteCellAt are inverses and must change together; PaletteAt turns
 * the cell found into its colour text.
 */
#include "colour/core/BrowserPalette.h"

namespace colour {

namespace {

constexpr std::string_view kLevels[6] = {"00", "33", "66", "99", "CC", "FF"};

// Built at the first call and kept, so a lookup does not make 216 strings again.
const std::array<std::string, kBrowserPaletteCount>& Palette() {
    static const std::array<std::string, kBrowserPaletteCount> palette = BrowserPalette();
    return palette;
}

}  // namespace

std::array<std::string, kBrowserPaletteCount> BrowserPalette() {
    std::array<std::string, kBrowserPaletteCount> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                // For r 1, g 2, b 5 the index is 36 + 12 + 5 = 53 and the text 3366FF.
                std::string& hex = palette[static_cast<std::size_t>(36 * r + 6 * g + b)];
                hex += kLevels[r];
                hex += kLevels[g];
                hex += kLevels[b];
            }
    return palette;
}

const std::array<std::string_view, kMacExtraCount>& MacExtraColours() {
    static constexpr std::array<std::string_view, kMacExtraCount> kColours = {
        "000011", "000022", "000044", "000055", "000077", "000088", "0000AA", "0000BB", "0000DD", "0000EE",
        "001100", "002200", "004400", "005500", "007700", "008800", "00AA00", "00BB00", "00DD00", "00EE00",
        "110000", "220000", "440000", "550000", "770000", "880000", "AA0000", "BB0000", "DD0000", "EE0000",
        "111111", "222222", "444444", "555555", "777777", "888888", "AAAAAA", "BBBBBB", "DDDDDD", "EEEEEE",
    };
    return kColours;
}

base::Rect PaletteCellRect(PaletteCell cell) {
    if (cell.Panel == PalettePanel::Browser) {
        int row = cell.Index / 12;
        int column = cell.Index % 12;
        // Entry 53 is row 4, column 5, so its cell runs from (400, 100) to (420, 120).
        return {300 + 20 * column, 20 + 20 * row, 320 + 20 * column, 40 + 20 * row};
    }
    int row = cell.Index / 2;
    int column = cell.Index % 2;
    return {560 + 20 * column, 20 + 20 * row, 580 + 20 * column, 40 + 20 * row};
}

std::optional<PaletteCell> PaletteCellAt(int x, int y) {
    // Refused before dividing: x 299 would give -1 / 20, which is 0, and so count as the first
    // column.
    if (x < 300 || y < 20) return std::nullopt;
    int a = x - 300;
    int b = y - 20;
    if (a < 240) {
        int row = b / 20;
        // 18 rows of 12 make the 216 entries; this limit keeps PaletteAt's index inside the array.
        if (row > 17) return std::nullopt;
        return PaletteCell{PalettePanel::Browser, 12 * row + a / 20};
    }
    // Offsets 240 to 259 are the gap between the panels and belong to no cell.
    if (a >= 260 && a < 300) {
        int row = b / 20;
        if (row > 19) return std::nullopt;
        return PaletteCell{PalettePanel::Mac, 2 * row + (a - 260) / 20};
    }
    return std::nullopt;
}

std::string PaletteAt(int x, int y) {
    std::optional<PaletteCell> cell = PaletteCellAt(x, y);
    if (!cell) return {};
    auto index = static_cast<std::size_t>(cell->Index);
    if (cell->Panel == PalettePanel::Browser) return Palette()[index];
    return std::string(MacExtraColours()[index]);
}

}  // namespace colour
