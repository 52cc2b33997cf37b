/*
 * Computes the colour that each pixel of the icon fixtures must have, as 0xAARRGGBB, from the
 * image's bit depth, its seed and the position. Tests compare decoded icons with Pixel, and use
 * Transparent for the 8 x 8 corner at the upper left.
 */
#pragma once

// The pixel formulas of tests/fixtures/icons/gen_icons.py, as the reader must give them back.

#include <array>
#include <cstdint>
#include <string>

namespace fixtures {

inline std::string IconFixture(const std::string& name) {
    return std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/icons/" + name;
}

inline constexpr std::array<std::uint32_t, 16> Standard16 = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                             0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                             0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

inline bool Transparent(int x, int y) { return x < 8 && y < 8; }

// Bits 0 stands for the PNG fixture.
inline std::uint32_t Pixel(int bits, int seed, int x, int y) {
    auto u = [](int v) { return static_cast<std::uint32_t>(v % 256); };
    if (bits == 0) return (Transparent(x, y) ? 0u : 0xFF000000u) | u(x * 8) << 16 | 128u << 8 | u(y * 8 + seed);
    // A 32-bit image keeps its colours under alpha 0; the other depths give plain 0 here.
    if (Transparent(x, y)) return bits == 32 ? (u(255 - x * 8) << 16 | u(y * 8) << 8 | u(seed)) : 0u;
    switch (bits) {
    case 1: return ((x / 4 + y / 4 + seed) % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    case 4: return 0xFF000000u | Standard16[static_cast<std::size_t>((x + 2 * y + seed) % 16)];
    case 8: {
        // The index wraps at 256: x 31, y 31, seed 0 gives 279, so 23, and the colour is red 23,
        // green 232, blue 161.
        std::uint32_t i = u(x * 8 + y + seed);
        return 0xFF000000u | i << 16 | (255 - i) << 8 | ((i * 7) % 256);
    }
    case 24: return 0xFF000000u | u(x * 8) << 16 | u(y * 8) << 8 | u(seed);
    default: return (y >= 28 ? 128u : 255u) << 24 | u(255 - x * 8) << 16 | u(y * 8) << 8 | u(seed);
    }
}

}  // namespace fixtures
