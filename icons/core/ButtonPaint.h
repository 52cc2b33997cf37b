#pragma once

#include <string>

#include "base/Colour.h"
#include "base/Geometry.h"
#include "base/Image.h"
#include "gfx/Canvas.h"

namespace icons {

// The shapes in the order the shape chooser steps through them; the up-down's position is the
// shape's number.
enum class Shape { Ellipse, Circle, Rectangle, Square, RoundedRectangle };

inline constexpr int kShapeCount = 5;
inline constexpr int kMaxBevel = 5;

// Everything a bevelled button is painted from; the button creator owns one for the whole run.
struct ButtonDesign {
    // (Left, Top) is where a drag started and (Right, Bottom) the opposite corner, one past the
    // last pixel as the Canvas takes rectangles; painting orders the corners.
    base::Rect ButtonRect;
    Shape ButtonShape = Shape::Ellipse;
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

// A circle and a square keep their height equal to their width.
bool SquareShape(Shape shape);

// Width and height do not go below this by the size buttons.
inline constexpr int kMinimumSide = 12;

// The size buttons: one pixel narrower or wider, lower or higher (a square shape both ways);
// narrower and lower only down to kMinimumSide.
void StepWidth(ButtonDesign& design, int delta);
void StepHeight(ButtonDesign& design, int delta);

// A drag from (Left, Top) has reached (x, y): a circle or a square grows downwards from the
// press point, its side the horizontal distance.
void DragCorner(ButtonDesign& design, int x, int y);

// The raised-button glyph: a small raised rectangle, painted as the creator paints its buttons.
base::ArgbImage RaisedButtonGlyph();

// A new image of (Width + 2) x (Height + 2) pixels: the surface from (Left - 1, Top - 1) to
// (Right, Bottom), both included, so the button with one pixel of its surroundings on every side.
// Outside the surface it is black.
base::ArgbImage GetTheImage(const gfx::Canvas& canvas, const base::Rect& rect);

}  // namespace icons
