#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "images/core/ImageError.h"
#include "base/Result.h"

namespace images {

using Bytes = std::vector<std::uint8_t>;
using BytesResult = base::Result<Bytes, ImageError>;

// Grey JPEGs become palette BMPs of at most this many levels.
inline constexpr int kGreyLevels = 236;

// A baseline JPEG stream of the picture: rows of 0xAARRGGBB pixels (alpha ignored), top row
// first, strideInPixels apart; RGB input, libjpeg's defaults, quality 90, not progressive.
BytesResult EncodeJpeg(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels);

// The same stream from rows given by their addresses, top row first, in one of two byte layouts.
enum class RowLayout { Bgrx32, Bgr24 };
BytesResult EncodeJpegRows(int width, int height, std::span<const std::uint8_t* const> rows, RowLayout layout);

// A whole BMP file to a JPEG stream: a 24-bit file's rows go to libjpeg as they stand in the
// file, every other kind is decoded first. A BMP the loader refuses is ImageError Format.
BytesResult ConvertBmpToJpeg(std::span<const std::uint8_t> bmp);

// A BMP file of a whole JPEG file decoded at full scale with block smoothing and the accurate
// integer transform: colour (YCbCr, RGB, CMYK, YCCK) as 24 bits per pixel, grey as 8-bit palette
// of at most kGreyLevels levels chosen by libjpeg. libjpeg's fatal errors are ImageError Jpeg.
BytesResult DecodeJpegToBmp(std::span<const std::uint8_t> jpeg);

}  // namespace images
