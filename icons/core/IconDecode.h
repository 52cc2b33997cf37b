#pragma once

// Decoding of the single images an icon group points at, shared by the PE, NE and ICO readers.

#include "icons/core/IconReader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace icons::detail {

// One image of an icon group: its bytes (a DIB with its AND mask, or a PNG stream).
struct ImageEntry {
    std::span<const std::uint8_t> Data;
};

// Width, height and bits per pixel read from the image's own header, which are more
// trustworthy than the group's directory entry.
struct ImageShape {
    int Width = 0;
    int Height = 0;
    int Bits = 0;
};

std::optional<ImageShape> PeekShape(std::span<const std::uint8_t> data);

base::Result<ArgbImage, IconError> DecodeImage(std::span<const std::uint8_t> data, const PngDecoder& png);

// Picks the group's best image (32 × 32 and deepest first, else the nearest size) and
// decodes it, falling back to the next best when one cannot be decoded.
base::Result<ArgbImage, IconError> DecodeGroup(const std::vector<ImageEntry>& entries, const PngDecoder& png);

}  // namespace icons::detail
