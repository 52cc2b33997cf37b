#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/ByteStream.h"
#include "base/Result.h"
#include "gfx/formats/ImageInfo.h"
#include "images/core/ImageError.h"
#include "images/core/ImageNames.h"

namespace images {

// A file measured: its kind ("jpeg", "png", "apng", "webp", "avif", "heif", "jxl", "svg", ...)
// and what its header tells. The older kinds keep the size screen's readings, the low 16 bits
// of each side; a JPEG adds its EXIF orientation and a PNG the frames of its acTL chunk.
struct MeasuredImage {
    std::string Format;
    gfx::ImageInfo Info;
};

using MeasureResult = base::Result<MeasuredImage, ImageError>;

MeasureResult MeasureImage(SizeReader reader, std::span<const std::uint8_t> file);

// The same, reading of the file only what the reader needs: a JPEG up to its first scan's
// header, for its size (libjpeg skips the segments unread) and its EXIF orientation; a PNG's
// first kPngHeadBytes, for its size and an animation's frame count; a BMP's headers and the
// file's size (a run-length one whole, its stream walked, not drawn); the other kinds whole. A
// read that fails is ImageError CannotOpen without a file name.
inline constexpr std::size_t kPngHeadBytes = 1024 * 1024;
MeasureResult MeasureImage(SizeReader reader, base::ByteSource& file);

// What the size screen says under its edits when the size shown is not the stored one: a turn
// a quarter (a JPEG's EXIF orientation, an AVIF's or HEIF's irot, a JPEG XL's orientation),
// a crop (an AVIF's or HEIF's clap), or both, with the stored size, as "Turned by its EXIF
// orientation (stored 4000 × 3000)". Empty when the two are the same.
std::string DisplayedSizeNote(const MeasuredImage& image);

}  // namespace images
