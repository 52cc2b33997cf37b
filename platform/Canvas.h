#pragma once

#include <functional>

#include <QImage>

#include "base/Geometry.h"
#include "gfx/Canvas.h"

class QFont;

namespace platform {

// The screens draw with the Qt-free canvas; these are its names on this side.
using gfx::BrushStyle;
using gfx::FromPixel;
using gfx::PenMode;
using gfx::PenStyle;
using gfx::TBrush;
using gfx::TFont;
using gfx::ToPixel;
using gfx::TPen;

// The Qt font that stands for a toolkit font: pixel height, no antialiasing, the stand-in
// family for fonts this desktop does not have.
QFont ToQFont(const TFont& font);

// Letters drawn by Qt's font engine with QPainter, straight onto a canvas's own pixels.
gfx::TextPainter& QtText();

// The pixels of an image in 32-bit RGB or ARGB, read in place.
gfx::ConstSurface PixelsOf(const QImage& image);

// A canvas over a 32-bit RGB QImage, with Qt's text. The image is unshared before each
// operation, so copies taken of it earlier keep their pixels.
class Canvas : public gfx::Canvas {
public:
    explicit Canvas(QImage* surface = nullptr);
    void Attach(QImage* surface) { image_ = surface; }
    QImage* Surface() const { return image_; }
    // Runs before the images are drawn on or read, so their owner can make them on first use.
    std::function<void()> Prepare;
    // Draws everything again on device, k of its pixels to each of the surface's (a window at
    // a device pixel ratio of k); nullptr ends it.
    void AttachDevice(QImage* device, int k);

    using gfx::Canvas::CopyRect;
    using gfx::Canvas::Draw;
    // Draws an image with its transparency, as QPainter would.
    void Draw(int x, int y, const QImage& image);
    void CopyRect(int dx1, int dy1, int dx2, int dy2, const QImage& source, int sx1, int sy1, int sx2, int sy2);

protected:
    gfx::Surface Target() const override;
    gfx::Surface DeviceTarget() const override;

private:
    QImage* image_;
    QImage* device_ = nullptr;
};

}  // namespace platform
