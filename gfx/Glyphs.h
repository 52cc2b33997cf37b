#pragma once

#include <functional>

#include "base/Image.h"
#include "gfx/Canvas.h"
#include "gfx/Text.h"

namespace gfx {

// The small pictures drawn for picture and speed buttons: the icon screen's and the button
// creator's, and those that stand in for the desktop's icon theme where it has none.
enum class Glyph {
    // The icon screen's.
    List,
    Folder,
    Colour,
    Border,
    BevelWidth,
    InnerBevel,
    OuterBevel,
    // The button creator's.
    Pencil,
    PaintForm,
    Font,
    Clipboard,
    ToFile,
    Colours,
    Narrower,
    Wider,
    Lower,
    Higher,
    Shade,
    // In place of the icon theme's.
    Copy,
    Save,
    Plain,
};

inline constexpr int kGlyphSide = 16;

// Paints the glyph on a 16 x 16 canvas, with the canvas's pen and brush as it leaves them.
void PaintGlyph(Canvas& canvas, Glyph glyph);

// A glyph on a transparent ground: what paint paints is opaque, the rest has alpha 0, the
// bottom-left pixel included, as the toolkit's glyphs.
base::ArgbImage DrawGlyph(const std::function<void(Canvas&)>& paint, TextPainter* text = nullptr);
// The same for one of the pictures above. Only the Font glyph has letters, through text.
base::ArgbImage DrawGlyph(Glyph glyph, TextPainter* text = nullptr);

}  // namespace gfx
