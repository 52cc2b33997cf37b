#pragma once

#include <optional>
#include <string>

#include "base/Geometry.h"

namespace colour {

// The 24-bit screen's grid of 192 swatches: 6 columns of 32 rows, the upper 16 rows rising in
// red and blue together, the lower 16 rising in red while blue falls. A swatch index counts in
// paint order, column by column: index = 32 * column + row.
inline constexpr int kSwatchColumns = 6;
inline constexpr int kSwatchRows = 32;
inline constexpr int kSwatchCount = kSwatchColumns * kSwatchRows;

// The outline rectangle of a swatch as painted (20 x 10 inside its 1-pixel outline).
base::Rect SwatchRect(int index);
// The swatch answering at a point: its 20 pixels across and the one to their right, its
// 10 pixels down and the one below.
std::optional<int> SwatchIndexAt(int x, int y);
std::string SwatchColour(int index);
// The ColourHex of the swatch at a point, or nothing.
std::optional<std::string> SwatchAt(int x, int y);

}  // namespace colour
