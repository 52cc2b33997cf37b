#pragma once

#include <functional>
#include <span>
#include <string>

#include <QImage>
#include <QPoint>

#include "base/Colour.h"

class QFont;

namespace platform {

enum class PenMode { Copy, Not };
enum class PenStyle { Solid, InsideFrame };
enum class BrushStyle { Solid, Clear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    PenStyle Style = PenStyle::Solid;
    PenMode Mode = PenMode::Copy;
};

struct TBrush {
    TColor Color = clWhite;
    BrushStyle Style = BrushStyle::Solid;
};

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = 11;  // character cell height in pixels
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clBlack;
};

// The Qt font that stands for a toolkit font: pixel height, no antialiasing, the stand-in
// family for fonts this desktop does not have.
QFont ToQFont(const TFont& font);

struct Point {
    int X = 0;
    int Y = 0;
};

// Drawing on a pixel surface with the toolkit's conventions: rectangles take right and bottom
// one past the last pixel, LineTo does not draw its end point, pmNot inverts every pixel under
// the pen or the brush exactly once per operation, psInsideFrame keeps a closed figure's
// outline inside its bounding area, text is placed by its cell's top-left corner.
class Canvas {
public:
    explicit Canvas(QImage* surface = nullptr) : surface_(surface) {}
    void Attach(QImage* surface) { surface_ = surface; }
    QImage* Surface() const { return surface_; }

    TPen Pen;
    TBrush Brush;
    TFont Font;

    int Width() const;
    int Height() const;

    void FillRect(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // The outline of the ellipse inscribed in (x1, y1, x2, y2), counter-clockwise from the ray
    // through (x3, y3) to the ray through (x4, y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    Point PenPos() const { return penPos_; }
    void Polyline(std::span<const Point> points);

    // Text in UTF-8. With a solid brush (and the text background mode not transparent) the
    // text cell is filled with the brush colour; otherwise only the letters are drawn.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // The text background mode of the device: transparent keeps text cells unfilled whatever
    // the brush; it stays until set again.
    void SetBkTransparent(bool transparent) { bkTransparent_ = transparent; }
    bool BkTransparent() const { return bkTransparent_; }

    TColor Pixel(int x, int y) const;  // clBlack outside the surface
    void SetPixel(int x, int y, TColor colour);

    void Draw(int x, int y, const QImage& image);
    // Copies source rectangle of another surface into the destination rectangle, scaling
    // when the sizes differ.
    void CopyRect(int dx1, int dy1, int dx2, int dy2, const QImage& source, int sx1, int sy1, int sx2, int sy2);

    // Called after every operation that changed pixels, so a window can schedule its update.
    std::function<void()> OnChanged;

private:
    struct Mask;
    void ApplyMask(const Mask& mask, int penValue, TColor penColour, int brushValue, TColor brushColour, bool useMode);
    void Changed() const { if (OnChanged) OnChanged(); }
    void Span(int x1, int x2, int y, std::uint32_t pixel, bool invert);
    void ClosedFigure(int kind, int x1, int y1, int x2, int y2, int cw, int ch);

    QImage* surface_;
    Point penPos_;
    bool bkTransparent_ = false;
};

inline constexpr std::uint32_t ToPixel(TColor c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}
inline constexpr TColor FromPixel(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

} // namespace platform
