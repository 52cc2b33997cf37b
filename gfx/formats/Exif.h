#pragma once

#include <cstdint>
#include <span>

namespace gfx {

// The Orientation (tag 0x0112) of IFD0 in a TIFF-structured EXIF block, which starts with its
// byte-order mark; 1 where it is absent, out of range or the block is malformed, since the
// orientation only ever adds to a size found elsewhere.
int ReadTiffOrientation(std::span<const std::uint8_t> tiff);

// The EXIF orientation of a JPEG file: the first APP1 segment that opens "Exif\0\0", looked for
// among the markers before the first scan; 1 where there is none.
int ReadJpegOrientation(std::span<const std::uint8_t> jpeg);

}  // namespace gfx
