#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/Geometry.h"

namespace colour {

struct NamedColour {
    std::string_view Name;
    std::string_view Hex;
};

// The 140 colour names browsers accept, in byte order of their names; colour number n is
// entry n - 1.
inline constexpr int kHtmlColourCount = 140;
const std::array<NamedColour, kHtmlColourCount>& HtmlColourTable();
const NamedColour& HtmlColour(int number);

// The colour number shown in each patch cell (cell n is entry n - 1), ordered by hue, ten to a row.
inline constexpr int kPatchColumns = 10;
inline constexpr int kPatchRows = 14;
const std::array<int, kHtmlColourCount>& PatchGridOrder();
// The cells of the sixteen colours that HTML 4.01 names, framed in red.
const std::array<int, 16>& SpecNamedCells();
bool IsSpecNamedCell(int cell);

// The cell showing a colour number: its position in PatchGridOrder(), from 1.
int CellOfColour(int number);

// The top-left corner of a cell's patch; frames are drawn around it.
struct PatchOrigin {
    int X = 0;
    int Y = 0;
};
PatchOrigin PatchOriginOf(int cell);
// The patch as painted, outline included.
base::Rect PatchRect(int cell);
// The cell answering at a point: the patch and the one column and row of pixels past it.
std::optional<int> PatchCellAt(int x, int y);
// The colour number of the patch at a point.
std::optional<int> PatchAt(int x, int y);

}  // namespace colour
