#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Geometry.h"

namespace base {

// A picture as 0xAARRGGBB values, rows top first; alpha 0 is fully transparent, and readers of
// formats without alpha give 0xFF.
struct ArgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
    std::uint32_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// An image's size and bits per pixel as its own header gives them, before any decoding.
struct ImageShape : Size {
    int BitCount = 0;
};

}  // namespace base
