#pragma once

#include <string>

#include "base/Colour.h"
#include "base/Geometry.h"
#include "base/Image.h"
#include "gfx/Canvas.h"

namespace icons {

enum ButtonShapeIndex : int {
    ShapeEllipse = 0,
    ShapeCircle = 1,
    ShapeRectangle = 2,
    ShapeSquare = 3,
    ShapeRoundedRectangle = 4,
};

inline constexpr int kShapeCount = 5;
inline constexpr int kMaxBevel = 5;

// Everything a bevelled button is painted from; the button creator owns one for the whole run.
struct ButtonDesign {
    // (Left, Top) is where a drag started and (Right, Bottom) the opposite corner, one past the
    // last pixel as the Canvas takes rectangles; painting orders the corners.
    base::Rect ButtonRect;
    int ButtonShape = ShapeEllipse;
    int ButtonBevel = 2;
    TColor ButtonFace = RGB(255, 204, 255);
    bool ButtonRaised = true;
    bool LightBevel = true;
    gfx::TFont TextFont;
    std::string Text;
    int CornerSize = 0;
};

// The three colours of a shading: the highlight goes upper-left when raised, lower-right when
// pressed; the edge line is drawn by rectangles and squares only.
struct BevelColours {
    TColor Highlight;
    TColor Shadow;
    TColor Edge;
};
BevelColours ShadingColours(bool lightBevel);

// Exchanges a and b when a > b.
void OrderPair(int& a, int& b);

// CornerSize := the smaller of half the width and half the height, rounded down.
void ComputeCorner(ButtonDesign& design);

// Paints the button onto the canvas. The first figure is drawn with the pen as the caller left
// it, so that a drag outline drawn in not-mode is removed; every later figure covers it. Leaves
// the pen in copy mode and width 1, and the rectangle ordered.
void PaintButton(gfx::Canvas& canvas, ButtonDesign& design);

// A new image of (Width + 2) x (Height + 2) pixels: the surface from (Left - 1, Top - 1) to
// (Right, Bottom), both included, so the button with one pixel of its surroundings on every side.
// Outside the surface it is black.
base::ArgbImage GetTheImage(const gfx::Canvas& canvas, const base::Rect& rect);

}  // namespace icons
