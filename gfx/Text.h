#pragma once

#include <string>
#include <string_view>

#include "base/Colour.h"
#include "gfx/Surface.h"

namespace gfx {

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;  // character cell height in pixels
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clBlack;
};

// Letters come from the platform's font engine; the Canvas does the rest of TextOut (the cell
// fill, the pen position). Text is UTF-8, placed by its cell's top-left corner.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    // Draws only the letters, in font.Color, clipped to the surface.
    virtual void DrawText(const Surface& surface, int x, int y, const TFont& font, std::string_view text) = 0;
    virtual int TextWidth(const TFont& font, std::string_view text) = 0;
    virtual int TextHeight(const TFont& font) = 0;
};

}  // namespace gfx
