/*
 * Turns a cell number, counted from 1, into its character code, texts and place on the map, and a
 * point back into a cell.
 */
#include "chars/core/CharMap.h"

namespace chars {

// Each branch skips a gap in the codes: cell 16 gives 47, cell 17 gives 58.
int CellCode(int cell) {
    if (cell <= 16) return cell + 31;
    if (cell <= 23) return cell + 41;
    if (cell <= 29) return cell + 67;
    if (cell <= 33) return cell + 93;
    return cell + 127;
}

std::string ValueText(int cell) { return "&#" + std::to_string(CellCode(cell)); }

std::string_view NameText(int cell) { return kEntityNames.at(static_cast<std::size_t>(cell - 1)); }

base::Point CellTextPosition(int cell) {
    int row = (cell - 1) / kCellColumns;
    int column = (cell - 1) % kCellColumns;
    return {120 + 20 * column, 10 + 20 * row};
}

base::Rect CellRect(int cell) {
    int row = (cell - 1) / kCellColumns;
    int column = (cell - 1) % kCellColumns;
    return {116 + 20 * column, 10 + 20 * row, 136 + 20 * column, 30 + 20 * row};
}

// The bounds are tested first because division truncates towards zero: x = 100 would otherwise
// pass as column 0.
std::optional<int> CellAt(int x, int y) {
    if (x < 116 || x > 275 || y < 10 || y > 329) return std::nullopt;
    return (x - 116) / 20 + kCellColumns * ((y - 10) / 20) + 1;
}

}  // namespace chars
