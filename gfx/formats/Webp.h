#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/formats/ImageInfo.h"

namespace gfx {

// The size of a WebP file from its first chunk: a lossy VP8 key frame's 14-bit width and height
// (the two scale bits above each are an upscaling hint that browsers do not apply), a lossless
// VP8L header, or an extended VP8X canvas; an animated VP8X file counts its ANMF frames. The
// RIFF size must lie inside the file, so a file cut anywhere is refused.
InfoResult ReadWebpInfo(std::span<const std::uint8_t> file);

}  // namespace gfx

namespace gfx {

// The WebP file without its EXIF and XMP chunks, and with the VP8X flags for them cleared; the
// RIFF size is set to what is left. Anything that is not a well-formed WebP is given back as it
// came.
std::vector<std::uint8_t> StripWebpMetadata(std::span<const std::uint8_t> file);

}  // namespace gfx
