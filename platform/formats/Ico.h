#pragma once

#include <cstdint>
#include <span>

#include "base/Result.h"
#include "platform/formats/FormatError.h"

namespace platform::formats {

// The size of an icon file: the first image of its directory (a width or height byte of 0
// stands for 256). The file must be an icon (type 1) with at least one image, and every
// directory entry must point inside the file; otherwise FormatError::IconNotValid.
Result<PixelSize, FormatError> ReadIcoSize(std::span<const std::uint8_t> file);

} // namespace platform::formats
