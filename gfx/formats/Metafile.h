#pragma once

#include <cstdint>
#include <span>

#include "gfx/formats/FormatError.h"

namespace gfx {

// Metafile sizes are given in screen pixels at 96 pixels per inch, so that one drawing saved
// as an enhanced and as a placeable Windows metafile reports the same size.
inline constexpr int kMetafilePixelsPerInch = 96;

// The size of an enhanced metafile (EMF) or a placeable Windows metafile (WMF), told apart by
// their first bytes:
// - EMF: the header record's frame (hundredths of a millimetre) at 96 pixels per inch; when the
//   frame is empty, its bounds in reference-device pixels, scaled through the header's device
//   size in pixels and in millimetres.
// - WMF: the placeable header's bounding box in its own units per inch; the header's checksum
//   and the standard metafile header behind it must be right.
// Anything else fails with its reason.
SizeResult ReadMetafileSize(std::span<const std::uint8_t> file);

}  // namespace gfx
