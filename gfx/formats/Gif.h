#pragma once

#include <cstdint>
#include <span>

#include "gfx/formats/FormatError.h"

namespace gfx {

// The size of a GIF file's first image: its image descriptor's width and height, which may be
// smaller than the logical screen. The reader walks the block structure from behind the header
// and the global colour table, skipping each extension by its sub-block lengths, so a 0x2C byte
// inside an extension's data (a comment, XMP, a delay of 44) is never taken for the image
// separator. A structure that ends before an image descriptor fails with its reason.
SizeResult GetGifSize(std::span<const std::uint8_t> file);

}  // namespace gfx
