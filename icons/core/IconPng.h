#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Image.h"

namespace icons {

// A PNG stream as ARGB, for PNG-compressed icon images, by libpng; nothing for a stream it
// refuses or one wider or taller than gfx::kMaxIconSide, the one cap of both programs. This is
// the PngDecoder the icon readers are handed.
std::optional<base::ArgbImage> DecodePng(std::span<const std::uint8_t> png);

// An RGBA PNG file of the image, its alpha kept.
std::optional<std::vector<std::uint8_t>> EncodePng(const base::ArgbImage& image);

}  // namespace icons
