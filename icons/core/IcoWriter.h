#pragma once

#include "icons/core/IconImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace icons {

// The standard 16-colour palette as 0xRRGGBB, in its usual order (black, the eight dark
// colours through silver, grey, then the eight bright colours through white).
inline constexpr std::array<std::uint32_t, 16> kStandardPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The palette index nearest to an RGB colour (squared distance; the lower index wins ties).
int NearestPaletteIndex(std::uint32_t rgb);

// The size of the file that WriteIco16 makes.
inline constexpr std::size_t kIco16FileSize = 766;

// A one-image ICO file of a 32 × 32 icon in 16 colours: a pixel with alpha below 128 is
// transparent (mask bit 1, colour index 0); every other pixel takes its nearest palette colour.
std::vector<std::uint8_t> WriteIco16(const ArgbImage& icon);

}  // namespace icons
