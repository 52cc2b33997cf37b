/*
 * Paints a bevelled button in layers, each drawn over the last, so the order of the calls is what
 * shapes the bevel: a shadow-coloured figure, a highlight on the lit side, then the face, inset by
 * the bevel width. PaintButton orders the rectangle, draws one figure with the caller's pen,
 * switches to copy mode, hands over to the painter for the shape and then centres the text.
 * Stepping and dragging change just the ButtonDesign, so nothing shows until it is painted again.
 * GetTheImage copies the finished button off the canvas.
 */
#include "icons/core/ButtonPaint.h"

#include "gfx/Glyphs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace icons {

using gfx::BrushStyle;
using gfx::Canvas;
using gfx::PenMode;
using gfx::PenStyle;

namespace {

constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kBlack = RGB(0, 0, 0);

// With pen and brush alike, a filled figure's border has the colour of its inside, so each layer
// is one flat area.
void PenAndBrush(Canvas& canvas, TColor colour) {
    canvas.Pen.Color = colour;
    canvas.Brush.Color = colour;
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

// At w = 0 the face alone is drawn, over the full rectangle; at 1 a shadow ring surrounds it; from
// 2 up the highlight arc is added.
void PaintEllipse(Canvas& canvas, const base::Rect& r, int w, TColor face, bool raised, const BevelColours& c) {
    if (w > 0) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Shadow);
        canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    }
    if (w > 1) {
        canvas.Pen.Width = w - 1;
        canvas.Pen.Style = PenStyle::InsideFrame;
        canvas.Pen.Color = c.Highlight;
        // The two arcs differ in the order of their end points, top-right to bottom-left or the
        // reverse, which moves the highlight to the opposite half.
        if (raised) {
            canvas.Arc(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1, r.Right - 1, r.Top + 1, r.Left + 1,
                       r.Bottom - 1);
        } else {
            canvas.Arc(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1, r.Left + 1, r.Bottom - 1, r.Right - 1,
                       r.Top + 1);
        }
    }
    canvas.Pen.Width = 1;
    PenAndBrush(canvas, face);
    canvas.Ellipse(r.Left + w, r.Top + w, r.Right - w, r.Bottom - w);
    // A clear brush lets the outline be drawn again over the highlight and the face without
    // filling them. It stays clear on return, at w = 0 too.
    canvas.Brush.Style = BrushStyle::Clear;
    if (w > 0) {
        canvas.Pen.Color = c.Shadow;
        canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
    }
}

void PaintRectangle(Canvas& canvas, const base::Rect& r, int w, TColor face, bool raised, const BevelColours& c) {
    if (w > 0) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Shadow);
        canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        canvas.Pen.Color = c.Edge;
        // Raised, the edge line lies outside r, so the painting is one pixel wider and higher than
        // the rectangle. Pressed, it replaces the left column and top row of the shadow outline.
        if (raised) {
            // The column just right of the rectangle and the row just below it.
            canvas.MoveTo(r.Right, r.Top);
            canvas.LineTo(r.Right, r.Bottom);
            canvas.LineTo(r.Left - 1, r.Bottom);
        } else {
            canvas.MoveTo(r.Left, r.Bottom - 1);
            canvas.LineTo(r.Left, r.Top);
            canvas.LineTo(r.Right, r.Top);
        }
    }
    if (w > 1) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Highlight);
        canvas.Rectangle(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
        canvas.Pen.Color = c.Shadow;
        // Each shadow line stops one pixel short of the last, which gives the 45-degree mitre
        // where light and shade meet.
        for (int i = 1; i <= w; ++i) {
            // With w = 2, a raised button gets shadow in columns Right - 1 and Right - 2, and the
            // face ends at Right - 3. Pressed, the lines fall on Left + 1 and Left + 2, and the
            // face then covers the second.
            if (raised) {
                canvas.MoveTo(r.Right - i, r.Top + i);
                canvas.LineTo(r.Right - i, r.Bottom - i);
                canvas.LineTo(r.Left + i - 1, r.Bottom - i);
            } else {
                canvas.MoveTo(r.Left + i, r.Bottom - i);
                canvas.LineTo(r.Left + i, r.Top + i);
                canvas.LineTo(r.Right - i, r.Top + i);
            }
        }
    }
    canvas.Pen.Width = 1;
    PenAndBrush(canvas, face);
    canvas.Rectangle(r.Left + w, r.Top + w, r.Right - w, r.Bottom - w);
}

void PaintRoundRect(Canvas& canvas, const base::Rect& r, int w, int corner, TColor face, bool raised,
                    const BevelColours& c) {
    // Half the width of the highlight pen, which sets how far in a line is centred. With w = 2 the
    // pen is 3 wide and h is 1: the left line is centred on Left + 2 and covers Left + 1 to Left +
    // 3, and the face, starting at Left + 2, leaves one column of it.
    const int h = (w + 1) / 2;
    const int half = corner / 2;
    if (w > 0) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Shadow);
        canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
    }
    if (w > 1) {
        // Wider than the ellipse's pen: the corner circle and the lines run along the outer
        // edge, and the face drawn next covers their inner part.
        canvas.Pen.Width = w + 1;
        canvas.Pen.Style = PenStyle::InsideFrame;
        canvas.Pen.Color = c.Highlight;
        if (raised) {
            // The circle carries the highlight round the lit corner. The lines stop half a corner
            // short of each end, where the straight sides give way to the curves.
            canvas.Ellipse(r.Left + 1, r.Top + 1, r.Left + 1 + corner, r.Top + 1 + corner);
            Line(canvas, r.Left + 1 + h, r.Bottom - 1 - half, r.Left + 1 + h, r.Top + 1 + half);
            Line(canvas, r.Left + 1 + half, r.Top + 1 + h, r.Right - 1 - half, r.Top + 1 + h);
        } else {
            canvas.Ellipse(r.Right - 1 - corner, r.Bottom - 1 - corner, r.Right - 1, r.Bottom - 1);
            Line(canvas, r.Right - 1 - h, r.Top + 1 + half, r.Right - 1 - h, r.Bottom - 1 - half);
            Line(canvas, r.Left + 1 + half, r.Bottom - 1 - h, r.Right - 1 - half, r.Bottom - 1 - h);
        }
    }
    canvas.Pen.Width = 1;
    PenAndBrush(canvas, face);
    canvas.RoundRect(r.Left + w, r.Top + w, r.Right - w, r.Bottom - w, corner, corner);
    canvas.Brush.Style = BrushStyle::Clear;
    if (w > 0) {
        canvas.Pen.Color = c.Shadow;
        canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner);
    }
}

}  // namespace

// The values are in the order highlight, shadow, edge. The darker set moves each of them one step
// down the same scale of greys.
BevelColours ShadingColours(bool lightBevel) {
    if (lightBevel) return {kWhite, kSilver, kGrey};
    return {kSilver, kGrey, kBlack};
}

void OrderPair(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

// The absolute values let this work on corners that a drag has left unordered. A 100 x 40 button
// gets min(50, 20) = 20.
void ComputeCorner(ButtonDesign& design) {
    const base::Rect& r = design.ButtonRect;
    design.CornerSize = std::min(std::abs(r.Right - r.Left) / 2, std::abs(r.Bottom - r.Top) / 2);
}

void PaintButton(Canvas& canvas, ButtonDesign& design) {
    base::Rect& r = design.ButtonRect;
    // The painters inset by adding to Left and Top and subtracting from Right and Bottom, so the
    // corners must be in order first.
    OrderPair(r.Left, r.Right);
    OrderPair(r.Top, r.Bottom);

    // The painters of the round shapes leave the brush clear, so it has to be made solid again at
    // each painting.
    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = design.ButtonFace;
    const BevelColours colours = ShadingColours(design.LightBevel);
    const int w = std::clamp(design.ButtonBevel, 0, kMaxBevel);
    const bool round = design.ButtonShape == Shape::RoundedRectangle;
    if (round) ComputeCorner(design);
    const int corner = design.CornerSize;

    // With the pen the caller left: after a drag that is the inverting outline pen, so this
    // figure takes the outline away. What follows covers every pixel of it.
    switch (design.ButtonShape) {
    case Shape::Rectangle:
    case Shape::Square: canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
    case Shape::RoundedRectangle: canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, corner, corner); break;
    default: canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
    }
    // This must stand between the first figure and the painters: in an inverting mode their layers
    // would mix with what is below instead of covering it.
    canvas.Pen.Mode = PenMode::Copy;

    switch (design.ButtonShape) {
    case Shape::Rectangle:
    case Shape::Square: PaintRectangle(canvas, r, w, design.ButtonFace, design.ButtonRaised, colours); break;
    case Shape::RoundedRectangle:
        PaintRoundRect(canvas, r, w, corner, design.ButtonFace, design.ButtonRaised, colours);
        break;
    default: PaintEllipse(canvas, r, w, design.ButtonFace, design.ButtonRaised, colours); break;
    }

    // The brush is still solid face on rectangles, so their text cell is filled with the face;
    // on the other shapes it is clear and only the letters are drawn.
    canvas.Font = design.TextFont;
    const std::string& t = design.Text;
    // Button and text are halved separately, each rounded down: Left 10, Right 111 and a text 41
    // wide give 10 + 50 - 20 = 40. A text wider than the button starts left of it.
    const int x = r.Left + (r.Right - r.Left) / 2 - canvas.TextWidth(t) / 2;
    const int y = r.Top + (r.Bottom - r.Top) / 2 - canvas.TextHeight(t) / 2;
    canvas.TextOut(x, y, t);
    canvas.Pen.Width = 1;
}

bool SquareShape(Shape shape) { return shape == Shape::Circle || shape == Shape::Square; }

// The floor is tested before the step, so it holds for steps of one pixel: 13 goes to 12, and 12
// stays. Growing has no limit here. For a circle or square the width alone is tested, as the
// height follows it.
void StepWidth(ButtonDesign& design, int delta) {
    base::Rect& r = design.ButtonRect;
    if (delta < 0 && r.Right - r.Left <= kMinimumSide) return;
    r.Right += delta;
    if (SquareShape(design.ButtonShape)) r.Bottom += delta;
}

void StepHeight(ButtonDesign& design, int delta) {
    base::Rect& r = design.ButtonRect;
    if (delta < 0 && r.Bottom - r.Top <= kMinimumSide) return;
    r.Bottom += delta;
    if (SquareShape(design.ButtonShape)) r.Right += delta;
}

// The corner may pass to the left of the start, and the rectangle stays unordered until
// PaintButton. A square dragged from (50, 20) to x = 30 has side 20, so Bottom is 40, and painting
// then swaps Left and Right.
void DragCorner(ButtonDesign& design, int x, int y) {
    base::Rect& r = design.ButtonRect;
    r.Right = x;
    r.Bottom = SquareShape(design.ButtonShape) ? r.Top + std::abs(x - r.Left) : y;
}

base::ArgbImage RaisedButtonGlyph() {
    return gfx::DrawGlyph([](Canvas& c) {
        ButtonDesign d;
        d.ButtonShape = Shape::Rectangle;
        // The button covers pixels 1 to 13 each way, and the raised edge line adds column and row
        // 14.
        d.ButtonRect = {1, 1, 14, 14};
        PaintButton(c, d);
    });
}

base::ArgbImage GetTheImage(const Canvas& canvas, const base::Rect& rect) {
    base::ArgbImage image;
    // The rectangle should be ordered, as PaintButton leaves it; one reversed by two or more gives
    // a size of 0. For (10, 10, 30, 20) the image is 22 x 12, taken from (9, 9).
    image.Width = std::max(0, rect.Right - rect.Left + 2);
    image.Height = std::max(0, rect.Bottom - rect.Top + 2);
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height, gfx::ToPixel(clWhite));
    // A canvas without pixels leaves the image all white.
    if (!canvas.Pixels().Empty()) {
        Canvas copy(gfx::SurfaceOf(image));
        copy.CopyRect(0, 0, image.Width, image.Height, canvas.Pixels(), rect.Left - 1, rect.Top - 1,
                      rect.Left - 1 + image.Width, rect.Top - 1 + image.Height);
    }
    return image;
}

}  // namespace icons
