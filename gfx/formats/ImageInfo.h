#pragma once

#include <cstdint>

#include "gfx/formats/FormatError.h"

namespace gfx {

// What a header tells of an image beyond its coded size: how it is turned for display and how
// many frames it holds. Browsers apply the turn by default, so markup takes Displayed.
struct ImageInfo {
    base::Size Stored;     // as coded
    base::Size Displayed;  // after any crop and the turn, as a browser shows it
    int Orientation = 1;   // the EXIF orientation the turn amounts to, 1 to 8
    std::uint32_t Frames = 1;
    bool operator==(const ImageInfo&) const = default;
};

using InfoResult = Result<ImageInfo, FormatError>;

// Orientations 5 to 8 turn the image a quarter, so width and height trade places.
constexpr bool OrientationSwaps(int orientation) { return orientation >= 5 && orientation <= 8; }

constexpr base::Size Orient(base::Size stored, int orientation) {
    return OrientationSwaps(orientation) ? base::Size{stored.Height, stored.Width} : stored;
}

// An image with no turn and no crop.
constexpr ImageInfo Upright(base::Size size, std::uint32_t frames = 1) { return {size, size, 1, frames}; }

// The largest width or height the new readers report: anything past it cannot be a real
// image and would overflow the int the screens keep sizes in.
inline constexpr std::uint32_t kMaxDimension = 1u << 30;

}  // namespace gfx
