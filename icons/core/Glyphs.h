#pragma once

#include "base/Image.h"
#include "gfx/Canvas.h"
#include "gfx/Text.h"

namespace icons {

// The small pictures drawn for the picture and speed buttons of the icon screen and the button
// creator, where the desktop's icon theme has nothing that says the same.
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
    RaisedButton,
    Shade,
};

inline constexpr int kGlyphSide = 16;

// Paints the glyph on a 16 x 16 canvas, with the canvas's pen and brush as it leaves them.
void PaintGlyph(gfx::Canvas& canvas, Glyph glyph);

// The glyph on a transparent ground: what is painted is opaque, the rest has alpha 0, the
// bottom-left pixel included. Only the Font glyph has letters, through text.
base::ArgbImage DrawGlyph(Glyph glyph, gfx::TextPainter* text = nullptr);

}  // namespace icons
