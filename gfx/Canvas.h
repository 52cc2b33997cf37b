#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/Colour.h"
#include "base/Geometry.h"
#include "gfx/Surface.h"
#include "gfx/Text.h"

namespace gfx {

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

// How Draw treats the source's alpha byte: blended as straight (not premultiplied) alpha, or
// ignored, for sources that are opaque by their format.
enum class SourceAlpha { Blend, Ignore };

// Drawing on a pixel surface with the toolkit's conventions: rectangles take right and bottom
// one past the last pixel, LineTo does not draw its end point, pmNot inverts every pixel under
// the pen or the brush exactly once per operation, psInsideFrame keeps a closed figure's
// outline inside its bounding area, text is placed by its cell's top-left corner. Every pixel
// written is opaque (alpha 0xFF).
// The closed figures, as the canvas draws them.
enum class FigureKind : std::uint8_t { Rect, Ellipse, Round };

class Canvas {
public:
    Canvas() = default;
    explicit Canvas(Surface surface, TextPainter* text = nullptr) : surface_(surface), text_(text) {}
    virtual ~Canvas() = default;

    void Attach(Surface surface) { surface_ = surface; }
    // A second surface, k device pixels to each of the first's: every figure, text and picture
    // drawn is drawn on it too, at its own resolution, for a sharp display at a device pixel
    // ratio of k. Reads (Pixel, Pixels) and the sizes are those of the first surface, so what
    // is copied out of a canvas is the same at every ratio. A null surface or k < 2 ends it.
    void AttachDevice(Surface device, int k) {
        device_ = device;
        scale_ = k;
    }
    int DeviceScale() const { return DeviceTarget().Empty() || scale_ < 2 ? 1 : scale_; }
    void SetTextPainter(TextPainter* text) { text_ = text; }
    // The pixels drawn on, as they are now.
    ConstSurface Pixels() const { return Target(); }

    TPen Pen;
    TBrush Brush;
    TFont Font;

    int Width() const { return Target().Width; }
    int Height() const { return Target().Height; }

    void FillRect(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // The outline of the ellipse inscribed in (x1, y1, x2, y2), counter-clockwise from the ray
    // through (x3, y3) to the ray through (x4, y4).
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void MoveTo(int x, int y) { penPos_ = {x, y}; }
    void LineTo(int x, int y);
    base::Point PenPos() const { return penPos_; }
    void Polyline(std::span<const base::Point> points);

    // Text in UTF-8. With a solid brush (and the text background mode not transparent) the
    // text cell is filled with the brush colour; otherwise only the letters are drawn. Without
    // a text painter there are no letters and no extent.
    void TextOut(int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    // The text background mode of the device: transparent keeps text cells unfilled whatever
    // the brush; it stays until set again.
    void SetBkTransparent(bool transparent) { bkTransparent_ = transparent; }
    bool BkTransparent() const { return bkTransparent_; }

    TColor Pixel(int x, int y) const;  // clBlack outside the surface
    void SetPixel(int x, int y, TColor colour);

    // Puts image's top-left pixel at (x, y), blending by its alpha or copying it.
    void Draw(int x, int y, ConstSurface image, SourceAlpha alpha = SourceAlpha::Blend);
    // Copies a rectangle of another surface into the destination rectangle, nearest pixel when
    // the sizes differ; source parts outside the source's pixels read as black.
    void CopyRect(int dx1, int dy1, int dx2, int dy2, ConstSurface source, int sx1, int sy1, int sx2, int sy2);

    // Called after every operation that changed pixels, so a window can schedule its update.
    std::function<void()> OnChanged;

protected:
    // The pixels of the next operation. A platform canvas over a shared image overrides this
    // to unshare it first; the view is used only until the operation ends.
    virtual Surface Target() const { return surface_; }
    virtual Surface DeviceTarget() const { return device_; }

private:
    struct Mask;
    void ApplyMask(const Surface& s, const Mask& mask);
    void Changed() const {
        if (OnChanged) OnChanged();
    }
    void ClosedFigure(FigureKind kind, int x1, int y1, int x2, int y2, int cw, int ch);
    void Figure(const Surface& s, int k, FigureKind kind, int x1, int y1, int x2, int y2, int cw, int ch);
    // Runs one drawing operation on the surface (k = 1), then on the device surface if any.
    template <typename F>
    void EachSurface(F&& draw) {
        const Surface s = Target();
        if (!s.Empty()) draw(s, 1);
        if (scale_ < 2) return;
        const Surface d = DeviceTarget();
        if (!d.Empty()) draw(d, scale_);
    }

    Surface surface_;
    Surface device_;
    int scale_ = 1;
    TextPainter* text_ = nullptr;
    base::Point penPos_;
    bool bkTransparent_ = false;
};

inline constexpr std::uint32_t ToPixel(TColor c) {
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | static_cast<std::uint32_t>(GetBValue(c));
}
inline constexpr TColor FromPixel(std::uint32_t p) {
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

}  // namespace gfx
