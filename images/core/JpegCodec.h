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
#include "gfx/formats/Bmp.h"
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
};

// What the user is told: "JPEG warning #%d: " and libjpeg's message.
inline std::string UserText(const JpegWarning& warning) {
    return "JPEG warning #" + std::to_string(warning.Code) + ": " + warning.Message;
}

// A conversion that wrote its whole output, with libjpeg's first warning if it gave any.
struct Converted {
    std::optional<JpegWarning> Warning;
};
using ConvertResult = base::Result<Converted, ImageError>;

// The pixel density of a JFIF APP0 segment: the unit (0 none, the values giving only the aspect;
// 1 dots per inch; 2 dots per centimetre) and the horizontal and vertical values.
struct JfifDensity {
    int Unit = 0;
    std::uint16_t X = 1;
    std::uint16_t Y = 1;
    bool operator==(const JfifDensity&) const = default;
};

// A BMP's resolution carried into a JPEG as cjpeg carries it: when both pixels per metre are
// above 0, dots per centimetre, each value divided by 100 (truncated, cut to 16 bits); else
// libjpeg's default, no unit and an aspect of 1:1.
JfifDensity JfifDensityOfBmp(gfx::BmpResolution resolution);
// And back, as djpeg carries it: dots per centimetre times 100, and for no unit (an aspect
// alone) or an unknown one, 0. Dots per inch, which djpeg drops, become pixels per metre too,
// rounded to the nearest (halves up), so a 300 dpi scan stays 300 dpi.
gfx::BmpResolution BmpResolutionOfJfif(JfifDensity density);

// A baseline JPEG stream of the picture: rows of 0xAARRGGBB pixels (alpha ignored), top row
// first, strideInPixels apart; RGB input, libjpeg's defaults, quality 90, not progressive.
BytesResult EncodeJpeg(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels);

// The same stream from rows given by their addresses, top row first, in one of two byte layouts.
enum class RowLayout { Bgrx32, Bgr24 };
BytesResult EncodeJpegRows(int width, int height, std::span<const std::uint8_t* const> rows, RowLayout layout);

// A whole BMP file to a JPEG stream, written to `jpeg` as it is made, its resolution in the
// JFIF density (JfifDensityOfBmp), as cjpeg -quality 90 -baseline writes it. An uncompressed 24-bit
// file's rows are read from `bmp` a block at a time and go to libjpeg as they stand in the
// file; every other kind is read whole and decoded first. A BMP the loader refuses is
// ImageError Format; a read that fails is CannotOpen and a write CannotCreate, both without a
// file name, which the caller knows.
ConvertResult ConvertBmpToJpeg(base::ByteSource& bmp, base::ByteSink& jpeg);
BytesResult ConvertBmpToJpeg(std::span<const std::uint8_t> bmp);

// A BMP file of a whole JPEG file decoded at full scale with block smoothing and the accurate
// integer transform: colour (YCbCr, RGB, CMYK, YCCK) as 24 bits per pixel, grey as 8-bit palette
// of at most kGreyLevels levels chosen by libjpeg, its pixels per metre from the JFIF density
// (BmpResolutionOfJfif). The JPEG is read from `jpeg` a block at a time
// and each row put in place in `bmp` as it is decoded. libjpeg's fatal errors are ImageError
// Jpeg; more than kMaxJpegScans scans is JpegTooManyScans; data that ends or breaks before the
// first scan is complete is JpegNoCompleteScan. A warning after that is kept in the result.
ConvertResult DecodeJpegToBmp(base::ByteSource& jpeg, base::PositionedSink& bmp);
BytesResult DecodeJpegToBmp(std::span<const std::uint8_t> jpeg, std::optional<JpegWarning>* warning = nullptr);

}  // namespace images
