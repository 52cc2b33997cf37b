/*
 * Maps a swatch index to its place and colour, and a point back to its index. SwatchRect and
 * SwatchIndexAt share the origin (360, 12) and the pitch of 40 by 13, so they have to change
 * together.
 */
#include "colour/core/Swatches.h"

#include "colour/core/ColourHex.h"

namespace colour {

base::Rect SwatchRect(int index) {
    int column = index / kSwatchRows;
    int row = index % kSwatchRows;
    return {360 + 40 * column, 12 + 13 * row, 380 + 40 * column, 22 + 13 * row};
}

std::optional<int> SwatchIndexAt(int x, int y) {
    if (x < 360 || y < 12) return std::nullopt;
    int column = (x - 360) / 40;
    if ((x - 360) - 40 * column > 20) return std::nullopt;
    int row = (y - 12) / 13;
    if ((y - 12) - 13 * row > 10) return std::nullopt;
    if (column >= kSwatchColumns || row >= kSwatchRows) return std::nullopt;
    return kSwatchRows * column + row;
}

// Index 52 is column 1, row 20: green 51, red 17 * 4 = 68, blue 17 * 11 = 187.
std::string SwatchColour(int index) {
    int column = index / kSwatchRows;
    int row = index % kSwatchRows;
    int green = 51 * column;
    int red = row < 16 ? 17 * row : 17 * (row - 16);
    int blue = row < 16 ? 17 * row : 17 * (31 - row);
    return ComponentToHex(red) + ComponentToHex(green) + ComponentToHex(blue);
}

std::optional<std::string> SwatchAt(int x, int y) {
    std::optional<int> index = SwatchIndexAt(x, y);
    if (!index) return std::nullopt;
    return SwatchColour(*index);
}

}  // namespace colour
