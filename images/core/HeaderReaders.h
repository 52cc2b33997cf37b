#pragma once

#include <cstdint>
#include <cstdio>
#include <istream>
#include <string>

#include "images/core/ImageError.h"
#include "base/Result.h"

namespace images {

// Width then height in pixels; 0 in either means the size is not determined.
struct ImageSize {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    bool operator==(const ImageSize&) const = default;
};

using SizeResult = base::Result<ImageSize, ImageError>;

// The frame size of a JPEG file from its header (no scan data is decoded). A file that cannot
// be opened is ImageError CannotOpen; libjpeg's fatal errors are ImageError Jpeg with its code.
SizeResult GetJpegSize(const std::string& fileName);
// The first image descriptor's size of a GIF file; every failure gives 0 x 0, never an error.
ImageSize GetGifSize(const std::string& fileName);
// The low 16 bits of a PNG file's IHDR width and height; a file that fails the signature gives
// 0 x 0, one that cannot be opened is ImageError CannotOpen.
SizeResult GetPngSize(const std::string& fileName);

// The next two bytes of the stream as a big-endian number, 0 when either is missing.
std::uint16_t ReadWordBE(std::istream& in);

// The readers on an open stream or file, as the named readers run them after opening.
SizeResult JpegSizeFromFile(std::FILE* file);
ImageSize GifSizeFromStream(std::istream& in);
ImageSize PngSizeFromStream(std::istream& in);

} // namespace images
