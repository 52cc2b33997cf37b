#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "base/Geometry.h"
#include "base/Result.h"
#include "images/core/ImageSet.h"
#include "images/vips/VipsConvert.h"

namespace images {

// The size a source is shown at, after its orientation: what a set's widths are planned on.
using ShownSize = base::Size;
base::Result<ShownSize, ConvertError> ShownSourceSize(std::span<const std::uint8_t> in, ImageKind from);

struct SetOutput {
    SetFormat Format = SetFormat::Jpeg;
    int Width = 0, Height = 0;  // the pixels written
    std::vector<std::uint8_t> Bytes;
};

// One size a set is made at.
using SetSize = base::Size;

// Every size in `sizes` (the largest last) in every format, from one decode of `in`, which is let
// go once decoded: the source is shrunk on load to the largest size, and the others are made
// from that in memory. The pixels are upright by the orientation, in sRGB, without metadata.
// `done(n)` is told after each of the sizes x formats files is encoded. Nothing is returned
// unless every file was made.
base::Result<std::vector<SetOutput>, ConvertError> MakeImageSet(std::vector<std::uint8_t> in, ImageKind from,
                                                                const std::vector<SetSize>& sizes,
                                                                const std::vector<SetFormat>& formats,
                                                                const std::function<void(int)>& done);

}  // namespace images
