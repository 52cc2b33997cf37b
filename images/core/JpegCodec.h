#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/ByteStream.h"
#include "base/Result.h"
#include "images/core/ImageError.h"

namespace images {

using Bytes = std::vector<std::uint8_t>;
using BytesResult = base::Result<Bytes, ImageError>;

// Grey JPEGs become palette BMPs of at most this many levels.
inline constexpr int kGreyLevels = 236;

// A JPEG of more scans than this is refused: encoders' progressive scripts use about ten, and
// every scan is a pass over the whole picture, however few bytes it takes in the file.
inline constexpr int kMaxJpegScans = 100;

// libjpeg's first warning in a decode: data it could decode past, such as a file cut short
// after its first scan or corrupt further on.
struct JpegWarning {
    int Code = 0;
    std::string Message;  // libjpeg's own text
    std::string Text() const { return "JPEG warning #" + std::to_string(Code) + ": " + Message; }
};

// A conversion that wrote its whole output, with libjpeg's first warning if it gave any.
struct Converted {
    std::optional<JpegWarning> Warning;
};
using ConvertResult = base::Result<Converted, ImageError>;

// A baseline JPEG stream of the picture: rows of 0xAARRGGBB pixels (alpha ignored), top row
// first, strideInPixels apart; RGB input, libjpeg's defaults, quality 90, not progressive.
BytesResult EncodeJpeg(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels);

// The same stream from rows given by their addresses, top row first, in one of two byte layouts.
enum class RowLayout { Bgrx32, Bgr24 };
BytesResult EncodeJpegRows(int width, int height, std::span<const std::uint8_t* const> rows, RowLayout layout);

// A whole BMP file to a JPEG stream, written to `jpeg` as it is made. An uncompressed 24-bit
// file's rows are read from `bmp` a block at a time and go to libjpeg as they stand in the
// file; every other kind is read whole and decoded first. A BMP the loader refuses is
// ImageError Format; a read that fails is CannotOpen and a write CannotCreate, both without a
// file name, which the caller knows.
ConvertResult ConvertBmpToJpeg(base::ByteSource& bmp, base::ByteSink& jpeg);
BytesResult ConvertBmpToJpeg(std::span<const std::uint8_t> bmp);

// A BMP file of a whole JPEG file decoded at full scale with block smoothing and the accurate
// integer transform: colour (YCbCr, RGB, CMYK, YCCK) as 24 bits per pixel, grey as 8-bit palette
// of at most kGreyLevels levels chosen by libjpeg. The JPEG is read from `jpeg` a block at a time
// and each row put in place in `bmp` as it is decoded. libjpeg's fatal errors are ImageError
// Jpeg; more than kMaxJpegScans scans is JpegTooManyScans; data that ends or breaks before the
// first scan is complete is JpegNoCompleteScan. A warning after that is kept in the result.
ConvertResult DecodeJpegToBmp(base::ByteSource& jpeg, base::PositionedSink& bmp);
BytesResult DecodeJpegToBmp(std::span<const std::uint8_t> jpeg, std::optional<JpegWarning>* warning = nullptr);

}  // namespace images
