#include "gfx/formats/Png.h"

#include <algorithm>

namespace gfx {
namespace {

constexpr std::size_t kWidthLowAt = 18;
constexpr std::size_t kHeightLowAt = 22;
constexpr std::uint32_t kIhdr = 0x49484452u;  // "IHDR"

// The two bytes at `offset` as a big-endian number, first byte high; 0 unless both are there.
std::uint16_t ReadWordBE(std::span<const std::uint8_t> file, std::size_t offset) {
    ByteReader r(file, offset);
    return r.Has(2) ? r.ReadU16BE() : 0;
}

}  // namespace

bool HasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kPngSignature.size() &&
           std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin());
}

SizeResult GetPngSize(std::span<const std::uint8_t> file) {
    if (!HasPngSignature(file)) return base::Fail(FormatError::PngBadSignature);
    return base::Size{ReadWordBE(file, kWidthLowAt), ReadWordBE(file, kHeightLowAt)};
}

int PngHeader::BitsPerPixel() const {
    // Colour types 2 (RGB), 4 (grey and alpha) and 6 (RGBA); grey and palette have one sample.
    const int samples = ColourType == 2 ? 3 : ColourType == 4 ? 2 : ColourType == 6 ? 4 : 1;
    return BitDepth * samples;
}

std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> stream) {
    if (!HasPngSignature(stream)) return std::nullopt;
    // The IHDR chunk comes first: length, type, then width and height big-endian, depth, colour type.
    ByteReader r(stream, kPngSignature.size());
    if (!r.Has(4 + 4 + 10)) return std::nullopt;
    r.ReadU32BE();
    if (r.ReadU32BE() != kIhdr) return std::nullopt;
    PngHeader h;
    h.Width = r.ReadU32BE();
    h.Height = r.ReadU32BE();
    h.BitDepth = r.ReadU8();
    h.ColourType = r.ReadU8();
    return h;
}

}  // namespace gfx
