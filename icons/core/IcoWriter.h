#pragma once

#include "icons/core/IconImage.h"

#include <array>
#include <cstdint>
#include <vector>

namespace icons {

// The standard 16-colour palette as 0xRRGGBB, in its usual order (black, the eight dark
// colours through silver, grey, then the eight bright colours through white).
extern const std::array<std::uint32_t, 16> StandardPalette16;

// The palette index nearest to an RGB colour (squared distance; the lower index wins ties).
int NearestPaletteIndex(std::uint32_t rgb);

// The size of the file that WriteIco16 makes.
inline constexpr std::size_t Ico16FileSize = 766;

// A one-image ICO file of a 32 × 32 icon in 16 colours: a pixel with alpha below 128 is
// transparent (mask bit 1, colour index 0); every other pixel takes its nearest palette colour.
std::vector<std::uint8_t> WriteIco16(const ArgbImage& icon);

}  // namespace icons
