#include "gfx/formats/Metafile.h"

#include <cstdlib>

namespace gfx {
namespace {

using R = SizeResult;

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::uint32_t kEmrHeader = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520u;  // " EMF"
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kStandardHeaderSize = 18;
constexpr std::size_t kEmfHeaderSize = 88;

// a * b / c rounded to nearest, for non-negative a, b and positive c, or -1 when out of range.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    if (c <= 0 || a < 0 || b < 0) return -1;
    __int128 v = (static_cast<__int128>(a) * b + c / 2) / c;
    return v > INT32_MAX ? -1 : static_cast<std::int64_t>(v);
}

R ReadWmf(ByteReader& r) {
    // Placeable header: key, handle, bounding box (4 signed words), units per inch, reserved
    // double word, then the XOR of the ten words before it; the 18-byte standard header follows.
    if (!r.Has(kPlaceableHeaderSize + kStandardHeaderSize)) return base::Fail(FormatError::MetafileTruncated);
    std::uint16_t check = 0;
    for (std::size_t i = 0; i < 10; ++i) check ^= r.ReadU16LE();
    r.Seek(6);
    std::int64_t left = static_cast<std::int16_t>(r.ReadU16LE());
    std::int64_t top = static_cast<std::int16_t>(r.ReadU16LE());
    std::int64_t right = static_cast<std::int16_t>(r.ReadU16LE());
    std::int64_t bottom = static_cast<std::int16_t>(r.ReadU16LE());
    std::uint16_t inch = r.ReadU16LE();
    r.Seek(20);
    if (r.ReadU16LE() != check) return base::Fail(FormatError::WmfBadChecksum);
    if (inch == 0) return base::Fail(FormatError::WmfBadUnits);
    // The standard header: type 1 (memory) or 2 (disk), 9 words long, version 1 or 3.
    std::uint16_t type = r.ReadU16LE();
    std::uint16_t words = r.ReadU16LE();
    std::uint16_t version = r.ReadU16LE();
    if ((type != 1 && type != 2) || words != 9 || (version != 0x0100 && version != 0x0300))
        return base::Fail(FormatError::WmfBadHeader);
    std::int64_t w = MulDiv(std::llabs(right - left), kMetafilePixelsPerInch, inch);
    std::int64_t h = MulDiv(std::llabs(bottom - top), kMetafilePixelsPerInch, inch);
    return base::Size{static_cast<int>(w), static_cast<int>(h)};
}

R ReadEmf(ByteReader& r) {
    // ENHMETAHEADER up to szlMillimeters: 88 bytes.
    if (!r.Has(kEmfHeaderSize)) return base::Fail(FormatError::MetafileTruncated);
    r.Seek(4);
    std::uint32_t recordSize = r.ReadU32LE();
    std::int64_t bounds[4], frame[4];
    for (auto& v : bounds) v = r.ReadI32LE();
    for (auto& v : frame) v = r.ReadI32LE();
    std::uint32_t signature = r.ReadU32LE();
    r.Seek(72);
    std::int64_t deviceX = r.ReadI32LE(), deviceY = r.ReadI32LE();
    std::int64_t mmX = r.ReadI32LE(), mmY = r.ReadI32LE();
    if (signature != kEmfSignature || recordSize < kEmfHeaderSize || recordSize > r.Size())
        return base::Fail(FormatError::EmfBadRecord);

    std::int64_t frameW = std::llabs(frame[2] - frame[0]);
    std::int64_t frameH = std::llabs(frame[3] - frame[1]);
    if (frameW == 0 || frameH == 0) {
        // No frame: take the bounds (reference-device pixels, inclusive) into hundredths of mm.
        if (deviceX <= 0 || deviceY <= 0 || mmX <= 0 || mmY <= 0) return base::Fail(FormatError::EmfBadDevice);
        frameW = MulDiv(std::llabs(bounds[2] - bounds[0]) + 1, mmX * 100, deviceX);
        frameH = MulDiv(std::llabs(bounds[3] - bounds[1]) + 1, mmY * 100, deviceY);
        if (frameW < 0 || frameH < 0) return base::Fail(FormatError::MetafileTooLarge);
    }
    std::int64_t w = MulDiv(frameW, kMetafilePixelsPerInch, 2540);
    std::int64_t h = MulDiv(frameH, kMetafilePixelsPerInch, 2540);
    if (w < 0 || h < 0) return base::Fail(FormatError::MetafileTooLarge);
    return base::Size{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

SizeResult ReadMetafileSize(std::span<const std::uint8_t> file) {
    ByteReader r(file);
    if (!r.Has(4)) return base::Fail(FormatError::MetafileTruncated);
    std::uint32_t first = r.ReadU32LE();
    r.Seek(0);
    if (first == kPlaceableKey) return ReadWmf(r);
    if (first == kEmrHeader) return ReadEmf(r);
    return base::Fail(FormatError::MetafileBadSignature);
}

}  // namespace gfx
