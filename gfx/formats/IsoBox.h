#pragma once

// The boxes of ISO base media files, which HEIF and AVIF are made of and the JPEG XL container
// borrows.
#include <cstdint>
#include <span>
#include <string_view>

#include "gfx/formats/FormatError.h"

namespace gfx {

// A box type, as its four characters read as a big-endian word.
constexpr std::uint32_t FourCc(std::string_view s) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(s[2])) << 8 | static_cast<std::uint8_t>(s[3]);
}

struct IsoBox {
    std::uint32_t Type = 0;
    std::span<const std::uint8_t> Body;  // the bytes after the header
};

// The box at the reader's position: a 32-bit size (1: a 64-bit size follows; 0: to the end) and
// its type. Leaves the reader after the box. The format's own errors name a box that runs past
// the bytes (`truncated`) and one smaller than its header (`bad`).
inline Result<IsoBox, FormatError> NextIsoBox(ByteReader& r, FormatError truncated, FormatError bad) {
    const std::size_t start = r.Position();
    if (!r.Has(8)) return base::Fail(truncated);
    std::uint64_t size = r.ReadU32BE();
    const std::uint32_t type = r.ReadU32BE();
    std::size_t header = 8;
    if (size == 1) {
        if (!r.Has(8)) return base::Fail(truncated);
        size = static_cast<std::uint64_t>(r.ReadU32BE()) << 32;
        size |= r.ReadU32BE();
        header = 16;
    } else if (size == 0) {
        size = r.Size() - start;
    }
    if (size < header) return base::Fail(bad);
    if (!r.HasAt(start, size)) return base::Fail(truncated);
    IsoBox box{type, r.Bytes().subspan(start + header, static_cast<std::size_t>(size) - header)};
    r.Seek(start + static_cast<std::size_t>(size));
    return box;
}

}  // namespace gfx
