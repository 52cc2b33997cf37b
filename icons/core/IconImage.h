#pragma once

#include <cstdint>
#include <vector>

namespace icons {

// A decoded picture as 0xAARRGGBB values, rows top first; alpha 0 is fully transparent.
struct ArgbImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * Width + x]; }
};

// Every icon the reader hands out has this side.
inline constexpr int IconSide = 32;

// Nearest-neighbour scaling to IconSide × IconSide, for groups that hold no 32 × 32 image.
ArgbImage ScaleToIconSide(const ArgbImage& source);

} // namespace icons
