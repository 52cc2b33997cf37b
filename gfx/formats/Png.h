#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "base/Image.h"
#include "gfx/formats/FormatError.h"

namespace gfx {

inline constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool HasPngSignature(std::span<const std::uint8_t> bytes);

// The size screen's PNG size: the low 16 bits of the IHDR chunk's big-endian width (bytes 16 to
// 19) and height (bytes 20 to 23), read at bytes 18 and 22 without looking at the chunk's length
// or type. A value whose two bytes are not both in the file is 0, so a width of 65536 or a file
// cut short gives 0 there, which the screen reports as undetermined. A file whose first eight
// bytes are not the signature fails with PngBadSignature.
SizeResult GetPngSize(std::span<const std::uint8_t> file);
// GetPngSize looks at no byte past this many.
inline constexpr std::size_t kPngSizeBytes = 24;

// The IHDR chunk of a PNG stream that must open with it, as a decoder sees it: the full 32-bit
// width and height, the bit depth and the colour type. None when the stream has no such chunk.
struct PngHeader {
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    int BitDepth = 0;
    int ColourType = 0;
    int BitsPerPixel() const;
};
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> stream);

// Decodes a PNG stream to ARGB, or gives nothing for a stream it cannot decode. The platform
// supplies one; the readers that meet PNG streams are handed it.
using PngDecoder = std::function<std::optional<base::ArgbImage>(std::span<const std::uint8_t>)>;

}  // namespace gfx
