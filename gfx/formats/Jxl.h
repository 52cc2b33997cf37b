#pragma once

#include <cstdint>
#include <span>

#include "gfx/formats/ImageInfo.h"

namespace gfx {

// The size of a JPEG XL file: the codestream's SizeHeader and the orientation in the image
// metadata after it, from a bare codestream (FF 0A) or from the container's jxlc box or its
// jxlp parts. A container's boxes must lie inside the file and its last part must be there; a
// bare codestream is read only as far as its headers.
InfoResult ReadJxlInfo(std::span<const std::uint8_t> file);

}  // namespace gfx
