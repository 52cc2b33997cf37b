/*
 * Finds how a picture is to be turned by walking two nested structures. The JPEG walk hops between
 * marker segments until an Exif one turns up, then hands the bytes behind its header to the TIFF
 * walk, which scans one directory for one tag. Both give 1 for input they can't use, so a caller
 * can't tell a missing orientation from a broken block.
 */
#include "gfx/formats/Exif.h"

#include <algorithm>
#include <array>

#include "base/ByteReader.h"

namespace gfx {
namespace {

using base::ByteReader;

constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::size_t kIfdEntry = 12;
constexpr std::array<std::uint8_t, 6> kExifHeader = {'E', 'x', 'i', 'f', 0, 0};

}  // namespace

int ReadTiffOrientation(std::span<const std::uint8_t> tiff) {
    ByteReader r(tiff);
    if (!r.Has(8)) return 1;
    const std::uint16_t order = r.ReadU16BE();
    if (order != 0x4949 && order != 0x4D4D) return 1;  // "II" little-endian, "MM" big-endian
    const bool little = order == 0x4949;
    auto u16 = [&](ByteReader& b) { return little ? b.ReadU16LE() : b.ReadU16BE(); };
    auto u32 = [&](ByteReader& b) { return little ? b.ReadU32LE() : b.ReadU32BE(); };
    if (u16(r) != 42) return 1;
    const std::uint32_t ifd = u32(r);
    // The directory offset counts from the start of the TIFF block, so a second reader over the
    // same bytes starts there.
    ByteReader d(tiff, ifd);
    if (!d.Has(2)) return 1;
    const std::uint16_t count = u16(d);
    // The count comes from the file, so the room check ends the loop when fewer whole entries
    // follow than it claims.
    for (std::uint16_t i = 0; i < count && d.Has(kIfdEntry); ++i) {
        const std::uint16_t tag = u16(d);
        const std::uint16_t type = u16(d);
        const std::uint32_t n = u32(d);
        // A single SHORT sits in the first two bytes of the value field.
        const std::uint16_t value = u16(d);
        d.Skip(2);
        if (tag != kOrientationTag) continue;
        if (type != kShortType || n != 1 || value < 1 || value > 8) return 1;
        return value;
    }
    return 1;
}

int ReadJpegOrientation(std::span<const std::uint8_t> jpeg) {
    ByteReader r(jpeg);
    if (r.ReadU16BE() != 0xFFD8) return 1;
    while (r.Has(4)) {
        if (r.ReadU8() != 0xFF) return 1;
        std::uint8_t marker = r.ReadU8();
        while (marker == 0xFF && r.Has(1)) marker = r.ReadU8();              // fill bytes
        if (marker == 0xDA || marker == 0xD9) return 1;                      // start of scan, end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        const std::uint16_t length = r.ReadU16BE();
        // The length includes its own two bytes, so 8 leaves 6 of payload; below 2 the unsigned
        // subtraction would wrap to a huge number.
        if (length < 2 || !r.Has(length - 2u)) return 1;
        const std::size_t body = r.Position();
        // Skipping before the payload is examined lets each continue below land on the next
        // marker.
        r.Skip(length - 2u);
        if (marker != 0xE1 || length - 2u < kExifHeader.size()) continue;
        const auto segment = jpeg.subspan(body, length - 2u);
        if (!std::equal(kExifHeader.begin(), kExifHeader.end(), segment.begin())) continue;
        return ReadTiffOrientation(segment.subspan(kExifHeader.size()));
    }
    return 1;
}

}  // namespace gfx
