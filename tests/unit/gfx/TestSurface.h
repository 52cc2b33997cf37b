#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Image.h"
#include "gfx/Canvas.h"

namespace gfx_test {

// Letters without a font engine: each character a cell 5 pixels wide and the font's height
// high, with its middle column in the font colour from the second row to the last but one.
class BarText final : public gfx::TextPainter {
public:
    void DrawText(const gfx::Surface& surface, int x, int y, const gfx::TFont& font, std::string_view text) override {
        for (std::size_t i = 0; i < text.size(); ++i)
            for (int row = y + 1; row < y + font.Height - 1; ++row) {
                const int px = x + 5 * static_cast<int>(i) + 2;
                if (surface.Contains(px, row)) surface.Row(row)[px] = gfx::ToPixel(font.Color);
            }
    }
    int TextWidth(const gfx::TFont&, std::string_view text) override { return 5 * static_cast<int>(text.size()); }
    int TextHeight(const gfx::TFont& font) override { return font.Height; }
};

inline BarText barText;

// A small surface of one colour with a canvas on it.
struct Surface {
    base::ArgbImage image;
    gfx::Canvas canvas;
    Surface(int w, int h, TColor fill = clWhite)
        : image{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, gfx::ToPixel(fill))},
          canvas(gfx::SurfaceOf(image), &barText) {}
    Surface(const Surface&) = delete;
    TColor At(int x, int y) const { return canvas.Pixel(x, y); }
};

}  // namespace gfx_test
