#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Image.h"

namespace cli {

// A PNG stream as ARGB, for PNG-compressed icon images; nothing for a stream libpng refuses.
std::optional<base::ArgbImage> DecodePng(std::span<const std::uint8_t> png);

// An RGBA PNG file of the image, its alpha kept.
std::optional<std::vector<std::uint8_t>> EncodePng(const base::ArgbImage& image);

}  // namespace cli
