#pragma once

#include <optional>

#include "gfx/Canvas.h"
#include "base/Colour.h"

namespace colour {

// The colour of column i (0 to width - 1) of the rainbow strip: six segments of width div 6
// columns running red, yellow, green, cyan, blue, magenta and back to red, then red for the
// columns left over when there are at least two of them. Nothing for a column that is not
// drawn (a single left-over column, or one outside the strip).
std::optional<TColor> SpectrumColumnColour(int i, int width);

// The rainbow strip on a canvas: width columns, each 1 pixel wide and height pixels high from
// y = top down, column i at x = i, in its solid colour; an undrawn column keeps what was there.
void DrawSpectrumStrip(gfx::Canvas& canvas, int top, int width, int height);

}  // namespace colour
