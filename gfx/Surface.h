#pragma once

#include <cstddef>
#include <cstdint>

#include "base/Image.h"

namespace gfx {

// A view of someone else's 32-bit pixels, 0xAARRGGBB, rows top first, Stride pixels from one
// row to the next. It owns nothing, so a platform image can be drawn on in place. Coordinates
// are pixels of this buffer; a surface drawn at a device pixel ratio would carry that ratio
// here, beside the buffer it scales to.
struct Surface {
    std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    bool Empty() const { return !Pixels || Width <= 0 || Height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    std::uint32_t* Row(int y) const { return Pixels + static_cast<std::ptrdiff_t>(y) * Stride; }
};

// The same for pixels only read: the source of Draw and CopyRect.
struct ConstSurface {
    const std::uint32_t* Pixels = nullptr;
    int Width = 0;
    int Height = 0;
    std::ptrdiff_t Stride = 0;

    ConstSurface() = default;
    ConstSurface(const std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride)
        : Pixels(pixels), Width(width), Height(height), Stride(stride) {}
    ConstSurface(const Surface& s) : Pixels(s.Pixels), Width(s.Width), Height(s.Height), Stride(s.Stride) {}

    bool Empty() const { return !Pixels || Width <= 0 || Height <= 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    const std::uint32_t* Row(int y) const { return Pixels + static_cast<std::ptrdiff_t>(y) * Stride; }
};

// The pixels of an ARGB image, to draw on or read in place.
inline Surface SurfaceOf(base::ArgbImage& image) {
    return {image.Pixels.data(), image.Width, image.Height, image.Width};
}
inline ConstSurface SurfaceOf(const base::ArgbImage& image) {
    return {image.Pixels.data(), image.Width, image.Height, image.Width};
}

}  // namespace gfx
