#pragma once

#include <array>
#include <cstdint>

#include "base/Geometry.h"
#include "gfx/Surface.h"

namespace colour {

// The sizes a pick may sample, in pixels each way: the pixel itself, or a square round it that
// evens out dithering and antialiasing.
inline constexpr std::array<int, 4> kSampleSizes{1, 3, 5, 9};

bool IsSampleSize(int size);

// The size by size square centred on (x, y), moved inside a width by height picture when the
// point is within size / 2 pixels of an edge (the whole picture when it is smaller).
base::Rect SampleRect(int x, int y, int size, int width, int height);

// The colour of the pixels in area (inside pixels), as 0xRRGGBB: each channel decoded from
// sRGB to linear light, averaged there, encoded back and rounded to 8 bits, halves up. A plain
// mean of the 8-bit values would give a black and white dither a grey darker than it looks.
// An empty area gives 0.
std::uint32_t AverageInLinearLight(gfx::ConstSurface pixels, const base::Rect& area);

}  // namespace colour
