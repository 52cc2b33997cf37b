/*
 * Paints the button pictures from plain canvas shapes and turns them into small images with a
 * transparent ground. The image starts filled with one olive colour, a canvas draws on it, and
 * each pixel still olive afterwards is cleared to 0. The overload that takes a Glyph wraps
 * PaintGlyph and hands it to the general one. Pen and brush carry over from one call to the next
 * and later shapes cover earlier ones, so the order of calls within a picture matters.
 */
#include "gfx/Glyphs.h"

namespace gfx {

namespace {

// The ground the glyphs are painted on, made transparent afterwards; no glyph paints in it.
constexpr TColor kGround = clOlive;

// The screens' background, as the paint-form glyph shows the form before its colour changes.
constexpr TColor kScreenGround = 15781032;
constexpr TColor kPink = RGB(255, 204, 255);

// Sets the pen's colour but not its width, and leaves pen and brush on the canvas: the lines of
// the List glyph are black because of this.
void Box(Canvas& c, int l, int t, int r, int b, TColor fill, TColor pen) {
    c.Brush = {fill, BrushStyle::Solid};
    c.Pen.Color = pen;
    c.Rectangle(l, t, r, b);
}

// Rings of width pixels inside (l, t, r, b): top colour on the left and top, bottom colour on
// the right and bottom.
void Bevel(Canvas& c, int l, int t, int r, int b, int width, TColor top, TColor bottom) {
    // Here r and b are one past the last column and row: (1, 1, 15, 15) with width 4 gives rings
    // from 1 to 14 down to 4 to 11. The path goes up, right, down and back left, so the bottom
    // colour starts where the top one ended and needs no MoveTo.
    for (int i = 0; i < width; ++i) {
        c.Pen.Color = top;
        c.MoveTo(l + i, b - 1 - i);
        c.LineTo(l + i, t + i);
        c.LineTo(r - 1 - i, t + i);
        c.Pen.Color = bottom;
        c.LineTo(r - 1 - i, b - 1 - i);
        c.LineTo(l + i, b - 1 - i);
    }
}

// A shaft from (x1, y1) to (x2, y2) with a head at (x2, y2), horizontal or vertical.
void Arrow(Canvas& c, int x1, int y1, int x2, int y2) {
    c.Pen = {clBlack, 1};
    c.MoveTo(x1, y1);
    c.LineTo(x2, y2);
    // The step from the tip back along the shaft, 0 on the axis the arrow does not follow.
    // Arrow(0, 8, 5, 8) has dx = -1, so its head is four strokes at x = 5, 4, 3 and 2, each
    // reaching further up and down than the last.
    const int dx = x2 > x1 ? -1 : (x2 < x1 ? 1 : 0);
    const int dy = y2 > y1 ? -1 : (y2 < y1 ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
        if (dx != 0) {
            c.MoveTo(x2 + dx * i, y2 - i);
            c.LineTo(x2 + dx * i, y2 + i + 1);
        } else {
            c.MoveTo(x2 - i, y2 + dy * i);
            c.LineTo(x2 + i + 1, y2 + dy * i);
        }
    }
}

void Bar(Canvas& c, int x1, int y1, int x2, int y2) {
    c.Brush = {clNavy, BrushStyle::Solid};
    c.FillRect(x1, y1, x2, y2);
}

}  // namespace

void PaintGlyph(Canvas& c, Glyph glyph) {
    switch (glyph) {
    case Glyph::List:
        Box(c, 2, 1, 14, 15, clWhite, clBlack);
        for (int y = 4; y < 13; y += 3) {
            c.MoveTo(4, y);
            c.LineTo(12, y);
        }
        break;
    case Glyph::Folder:
        Box(c, 1, 3, 7, 6, RGB(240, 200, 80), RGB(128, 96, 0));
        Box(c, 1, 5, 15, 14, RGB(240, 200, 80), RGB(128, 96, 0));
        break;
    case Glyph::Colour:
        Box(c, 1, 1, 8, 8, clRed, clBlack);
        Box(c, 8, 1, 15, 8, clLime, clBlack);
        Box(c, 1, 8, 8, 15, clBlue, clBlack);
        Box(c, 8, 8, 15, 15, clYellow, clBlack);
        break;
    case Glyph::Border:
        Box(c, 1, 1, 15, 15, clGray, clBlack);
        Box(c, 5, 5, 11, 11, clWhite, clBlack);
        break;
    case Glyph::BevelWidth:
        Box(c, 1, 1, 15, 15, clSilver, clSilver);
        Bevel(c, 1, 1, 15, 15, 4, clWhite, clGray);
        break;
    case Glyph::InnerBevel:
        Box(c, 1, 1, 15, 15, clSilver, clBlack);
        Bevel(c, 4, 4, 12, 12, 2, clWhite, clGray);
        break;
    case Glyph::OuterBevel:
        Box(c, 1, 1, 15, 15, clSilver, clSilver);
        Bevel(c, 1, 1, 15, 15, 2, clWhite, clGray);
        break;
    case Glyph::Pencil:
        // A pencil drawn across the square.
        c.Pen = {clBlack, 1};
        for (int i = 0; i < 3; ++i) {
            c.MoveTo(3 + i, 13);
            c.LineTo(13 + i, 3);
        }
        c.Pen.Color = clRed;
        c.MoveTo(12, 2);
        c.LineTo(15, 5);
        break;
    case Glyph::PaintForm:
        c.Pen = {clBlack, 1};
        c.Brush = {kScreenGround, BrushStyle::Solid};
        c.Rectangle(1, 2, 15, 14);
        c.Brush = {kPink, BrushStyle::Solid};
        c.Rectangle(4, 5, 12, 11);
        break;
    case Glyph::Font: {
        // The braces end f's scope here; without them the labels below would jump over its
        // initialisation, which C++ does not allow.
        TFont f;
        f.Name = "Times New Roman";
        f.Height = 15;
        f.Bold = true;
        c.Font = f;
        // With a clear brush the text cell is not filled, so the ground around the letter stays
        // olive and turns transparent.
        c.Brush.Style = BrushStyle::Clear;
        c.TextOut(8 - c.TextWidth("A") / 2, 0, "A");
        break;
    }
    case Glyph::Clipboard:
        c.Pen = {clBlack, 1};
        c.Brush = {RGB(192, 160, 96), BrushStyle::Solid};
        c.Rectangle(2, 2, 14, 15);
        c.Brush = {clWhite, BrushStyle::Solid};
        c.Rectangle(4, 4, 12, 13);
        c.Brush = {clGray, BrushStyle::Solid};
        c.Rectangle(5, 1, 11, 4);
        break;
    case Glyph::ToFile:
        c.Pen = {clBlack, 1};
        c.Brush = {clNavy, BrushStyle::Solid};
        c.Rectangle(1, 1, 15, 15);
        c.Brush = {clWhite, BrushStyle::Solid};
        c.Rectangle(4, 1, 12, 7);
        c.Brush = {clSilver, BrushStyle::Solid};
        c.Rectangle(4, 10, 12, 15);
        break;
    case Glyph::Colours: {
        c.Pen = {clBlack, 1};
        const TColor colours[3] = {clRed, clLime, clBlue};
        for (int i = 0; i < 3; ++i) {
            c.Brush = {colours[i], BrushStyle::Solid};
            // Squares of 7 a side, each 4 further right and down: the third spans 9 to 16, up to
            // the picture's edge.
            c.Rectangle(1 + i * 4, 1 + i * 4, 8 + i * 4, 8 + i * 4);
        }
        break;
    }
    case Glyph::Narrower:
        Bar(c, 7, 2, 9, 14);
        Arrow(c, 0, 8, 5, 8);
        Arrow(c, 15, 8, 10, 8);
        break;
    case Glyph::Wider:
        Bar(c, 7, 2, 9, 14);
        Arrow(c, 6, 8, 1, 8);
        Arrow(c, 9, 8, 14, 8);
        break;
    case Glyph::Lower:
        Bar(c, 2, 7, 14, 9);
        Arrow(c, 8, 0, 8, 5);
        Arrow(c, 8, 15, 8, 10);
        break;
    case Glyph::Higher:
        Bar(c, 2, 7, 14, 9);
        Arrow(c, 8, 6, 8, 1);
        Arrow(c, 8, 9, 8, 14);
        break;
    case Glyph::Shade:
        c.Pen = {clBlack, 1};
        c.Brush = {clWhite, BrushStyle::Solid};
        c.Rectangle(1, 1, 15, 15);
        c.Brush = {clGray, BrushStyle::Solid};
        c.FillRect(8, 2, 14, 14);
        break;
    case Glyph::Copy:
        // Two overlapping sheets.
        Box(c, 1, 1, 11, 12, clWhite, clBlack);
        Box(c, 5, 4, 15, 15, clWhite, clBlack);
        break;
    case Glyph::Save:
        Box(c, 1, 1, 15, 15, clNavy, clBlack);
        Box(c, 4, 1, 12, 7, clWhite, clBlack);
        break;
    case Glyph::Plain: Box(c, 2, 2, 14, 14, clSilver, clBlack); break;
    }
}

base::ArgbImage DrawGlyph(const std::function<void(Canvas&)>& paint, TextPainter* text) {
    base::ArgbImage image;
    image.Width = kGlyphSide;
    image.Height = kGlyphSide;
    image.Pixels.assign(static_cast<std::size_t>(kGlyphSide) * kGlyphSide, ToPixel(kGround));
    Canvas c(SurfaceOf(image), text);
    paint(c);
    // As the toolkit's glyphs: the bottom-left pixel's colour is the transparent one.
    image.At(0, kGlyphSide - 1) = ToPixel(kGround);
    // Only an exact match counts: anything painted in precisely this olive would vanish too, while
    // a shade next to it stays. The corner is reset before this loop so that it is cleared with
    // the rest.
    for (std::uint32_t& p : image.Pixels)
        if (p == ToPixel(kGround)) p = 0;
    return image;
}

base::ArgbImage DrawGlyph(Glyph glyph, TextPainter* text) {
    // A lambda converts to std::function but not to Glyph, so this picks the overload above and
    // does not call itself.
    return DrawGlyph([glyph](Canvas& c) { PaintGlyph(c, glyph); }, text);
}

}  // namespace gfx
