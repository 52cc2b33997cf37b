#include "icons/core/ButtonPaint.h"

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

void PenAndBrush(Canvas& canvas, TColor colour) {
    canvas.Pen.Color = colour;
    canvas.Brush.Color = colour;
}

void Line(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void PaintEllipse(Canvas& canvas, const ButtonRectangle& r, int w, TColor face, bool raised, const BevelColours& c) {
    if (w > 0) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Shadow);
        canvas.Ellipse(r.X1, r.Y1, r.X2, r.Y2);
    }
    if (w > 1) {
        canvas.Pen.Width = w - 1;
        canvas.Pen.Style = PenStyle::InsideFrame;
        canvas.Pen.Color = c.Highlight;
        if (raised) {
            canvas.Arc(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1, r.X2 - 1, r.Y1 + 1, r.X1 + 1, r.Y2 - 1);
        } else {
            canvas.Arc(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1, r.X1 + 1, r.Y2 - 1, r.X2 - 1, r.Y1 + 1);
        }
    }
    canvas.Pen.Width = 1;
    PenAndBrush(canvas, face);
    canvas.Ellipse(r.X1 + w, r.Y1 + w, r.X2 - w, r.Y2 - w);
    canvas.Brush.Style = BrushStyle::Clear;
    if (w > 0) {
        canvas.Pen.Color = c.Shadow;
        canvas.Ellipse(r.X1, r.Y1, r.X2, r.Y2);
    }
}

void PaintRectangle(Canvas& canvas, const ButtonRectangle& r, int w, TColor face, bool raised, const BevelColours& c) {
    if (w > 0) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Shadow);
        canvas.Rectangle(r.X1, r.Y1, r.X2, r.Y2);
        canvas.Pen.Color = c.Edge;
        if (raised) {
            // The column just right of the rectangle and the row just below it.
            canvas.MoveTo(r.X2, r.Y1);
            canvas.LineTo(r.X2, r.Y2);
            canvas.LineTo(r.X1 - 1, r.Y2);
        } else {
            canvas.MoveTo(r.X1, r.Y2 - 1);
            canvas.LineTo(r.X1, r.Y1);
            canvas.LineTo(r.X2, r.Y1);
        }
    }
    if (w > 1) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Highlight);
        canvas.Rectangle(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1);
        canvas.Pen.Color = c.Shadow;
        // Each shadow line stops one pixel short of the last, which gives the 45-degree mitre
        // where light and shade meet.
        for (int i = 1; i <= w; ++i) {
            if (raised) {
                canvas.MoveTo(r.X2 - i, r.Y1 + i);
                canvas.LineTo(r.X2 - i, r.Y2 - i);
                canvas.LineTo(r.X1 + i - 1, r.Y2 - i);
            } else {
                canvas.MoveTo(r.X1 + i, r.Y2 - i);
                canvas.LineTo(r.X1 + i, r.Y1 + i);
                canvas.LineTo(r.X2 - i, r.Y1 + i);
            }
        }
    }
    canvas.Pen.Width = 1;
    PenAndBrush(canvas, face);
    canvas.Rectangle(r.X1 + w, r.Y1 + w, r.X2 - w, r.Y2 - w);
}

void PaintRoundRect(Canvas& canvas, const ButtonRectangle& r, int w, int corner, TColor face, bool raised,
                    const BevelColours& c) {
    const int h = (w + 1) / 2;
    const int half = corner / 2;
    if (w > 0) {
        canvas.Pen.Width = 1;
        PenAndBrush(canvas, c.Shadow);
        canvas.RoundRect(r.X1, r.Y1, r.X2, r.Y2, corner, corner);
    }
    if (w > 1) {
        // Wider than the ellipse's pen: the corner circle and the lines run along the outer
        // edge, and the face drawn next covers their inner part.
        canvas.Pen.Width = w + 1;
        canvas.Pen.Style = PenStyle::InsideFrame;
        canvas.Pen.Color = c.Highlight;
        if (raised) {
            canvas.Ellipse(r.X1 + 1, r.Y1 + 1, r.X1 + 1 + corner, r.Y1 + 1 + corner);
            Line(canvas, r.X1 + 1 + h, r.Y2 - 1 - half, r.X1 + 1 + h, r.Y1 + 1 + half);
            Line(canvas, r.X1 + 1 + half, r.Y1 + 1 + h, r.X2 - 1 - half, r.Y1 + 1 + h);
        } else {
            canvas.Ellipse(r.X2 - 1 - corner, r.Y2 - 1 - corner, r.X2 - 1, r.Y2 - 1);
            Line(canvas, r.X2 - 1 - h, r.Y1 + 1 + half, r.X2 - 1 - h, r.Y2 - 1 - half);
            Line(canvas, r.X1 + 1 + half, r.Y2 - 1 - h, r.X2 - 1 - half, r.Y2 - 1 - h);
        }
    }
    canvas.Pen.Width = 1;
    PenAndBrush(canvas, face);
    canvas.RoundRect(r.X1 + w, r.Y1 + w, r.X2 - w, r.Y2 - w, corner, corner);
    canvas.Brush.Style = BrushStyle::Clear;
    if (w > 0) {
        canvas.Pen.Color = c.Shadow;
        canvas.RoundRect(r.X1, r.Y1, r.X2, r.Y2, corner, corner);
    }
}

} // namespace

BevelColours ShadingColours(bool lightBevel) {
    if (lightBevel) return {kWhite, kSilver, kGrey};
    return {kSilver, kGrey, kBlack};
}

void OrderPair(int& a, int& b) {
    if (a > b) std::swap(a, b);
}

void ComputeCorner(ButtonDesign& design) {
    const ButtonRectangle& r = design.ButtonRect;
    design.CornerSize = std::min(std::abs(r.X2 - r.X1) / 2, std::abs(r.Y2 - r.Y1) / 2);
}

void PaintButton(Canvas& canvas, ButtonDesign& design) {
    ButtonRectangle& r = design.ButtonRect;
    OrderPair(r.X1, r.X2);
    OrderPair(r.Y1, r.Y2);

    canvas.Brush.Style = BrushStyle::Solid;
    canvas.Brush.Color = design.ButtonFace;
    const BevelColours colours = ShadingColours(design.LightBevel);
    const int w = std::clamp(design.ButtonBevel, 0, kMaxBevel);
    const bool round = design.ButtonShape == ShapeRoundedRectangle;
    if (round) ComputeCorner(design);
    const int corner = design.CornerSize;

    // With the pen the caller left: after a drag that is the inverting outline pen, so this
    // figure takes the outline away. What follows covers every pixel of it.
    switch (design.ButtonShape) {
    case ShapeRectangle:
    case ShapeSquare: canvas.Rectangle(r.X1, r.Y1, r.X2, r.Y2); break;
    case ShapeRoundedRectangle: canvas.RoundRect(r.X1, r.Y1, r.X2, r.Y2, corner, corner); break;
    default: canvas.Ellipse(r.X1, r.Y1, r.X2, r.Y2); break;
    }
    canvas.Pen.Mode = PenMode::Copy;

    switch (design.ButtonShape) {
    case ShapeRectangle:
    case ShapeSquare: PaintRectangle(canvas, r, w, design.ButtonFace, design.ButtonRaised, colours); break;
    case ShapeRoundedRectangle: PaintRoundRect(canvas, r, w, corner, design.ButtonFace, design.ButtonRaised, colours); break;
    default: PaintEllipse(canvas, r, w, design.ButtonFace, design.ButtonRaised, colours); break;
    }

    // The brush is still solid face on rectangles, so their text cell is filled with the face;
    // on the other shapes it is clear and only the letters are drawn.
    canvas.Font = design.TextFont;
    const std::string& t = design.Text;
    const int x = r.X1 + (r.X2 - r.X1) / 2 - canvas.TextWidth(t) / 2;
    const int y = r.Y1 + (r.Y2 - r.Y1) / 2 - canvas.TextHeight(t) / 2;
    canvas.TextOut(x, y, t);
    canvas.Pen.Width = 1;
}

base::ArgbImage GetTheImage(const Canvas& canvas, const ButtonRectangle& rect) {
    base::ArgbImage image;
    image.Width = std::max(0, rect.X2 - rect.X1 + 2);
    image.Height = std::max(0, rect.Y2 - rect.Y1 + 2);
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height, gfx::ToPixel(clWhite));
    if (!canvas.Pixels().Empty()) {
        Canvas copy(gfx::SurfaceOf(image));
        copy.CopyRect(0, 0, image.Width, image.Height, canvas.Pixels(), rect.X1 - 1, rect.Y1 - 1,
                      rect.X1 - 1 + image.Width, rect.Y1 - 1 + image.Height);
    }
    return image;
}

} // namespace icons
