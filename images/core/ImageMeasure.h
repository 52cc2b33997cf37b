#pragma once

#include <cstdint>
#include <span>
#include <string>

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

}  // namespace images
