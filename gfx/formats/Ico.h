#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "gfx/formats/FormatError.h"

namespace gfx {

// An icon file: a 6-byte header (reserved 0, type 1, image count), then one 16-byte entry per
// image with its size and offset.
inline constexpr std::size_t kIcoHeaderSize = 6;
inline constexpr std::size_t kIcoEntrySize = 16;
inline constexpr std::uint16_t kIcoTypeIcon = 1;

struct IcoEntry {
    int Width = 0;  // a width or height byte of 0 stands for 256
    int Height = 0;
    // The image's bytes (a headless DIB with its AND mask, or a PNG stream); none when the entry
    // is empty or points past the end of the file.
    std::optional<std::span<const std::uint8_t>> Data;
};

// The directory of an icon file: an icon (type 1) with at least one image and a whole directory.
// The images the entries point at are not looked at; an entry outside the file has no Data.
Result<std::vector<IcoEntry>, FormatError> ReadIcoDirectory(std::span<const std::uint8_t> file);

// The size of an icon file: that of its directory's first image, where every entry must point
// inside the file.
SizeResult ReadIcoSize(std::span<const std::uint8_t> file);

}  // namespace gfx
