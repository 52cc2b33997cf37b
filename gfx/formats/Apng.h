#pragma once

#include <cstdint>
#include <span>

#include "gfx/formats/ImageInfo.h"

namespace gfx {

// A PNG file read chunk by chunk to its IEND: the full 32-bit IHDR size and, for an animated
// PNG, the frame count of its acTL chunk (which must come before the image data). Only the
// chunk lengths are followed; no chunk data is decoded and no CRC is checked.
InfoResult ReadApngInfo(std::span<const std::uint8_t> file);

// The frame count of an acTL chunk before the first IDAT, or 1; never fails, for the size
// screen's PNG reader, which takes files the strict walk refuses.
std::uint32_t PngFrameCount(std::span<const std::uint8_t> file);
// Whether the first bytes of a PNG file settle PngFrameCount: they reach an acTL, IDAT or IEND
// chunk. A reader that holds only a file's start reads on until they do.
bool PngFrameCountSettled(std::span<const std::uint8_t> bytes);

}  // namespace gfx
