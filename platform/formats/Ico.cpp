/*
 * Reads an icon's size from its directory alone, without decoding an image.
 */
#include "platform/formats/Ico.h"

#include "base/ByteReader.h"

namespace platform::formats {

Result<PixelSize, FormatError> ReadIcoSize(std::span<const std::uint8_t> file) {
    using R = Result<PixelSize, FormatError>;
    const auto bad = R::Fail(FormatError::IconNotValid);
    ByteReader r(file);
    if (!r.Has(6)) return bad;
    std::uint16_t reserved = r.ReadU16LE();
    std::uint16_t type = r.ReadU16LE();  // 1 icon, 2 cursor
    std::uint16_t count = r.ReadU16LE();
    if (reserved != 0 || type != 1 || count == 0) return bad;
    // The whole directory must be present before the loop seeks into it.
    if (!r.Has(16 * static_cast<std::size_t>(count))) return bad;

    PixelSize size;
    for (std::uint16_t i = 0; i < count; ++i) {
        // Entries of 16 bytes follow the 6-byte header, so the second starts at 22.
        std::size_t at = 6 + 16 * static_cast<std::size_t>(i);
        r.Seek(at);
        int width = r.ReadU8();
        int height = r.ReadU8();
        r.Seek(at + 8);
        std::uint32_t bytes = r.ReadU32LE();
        std::uint32_t offset = r.ReadU32LE();
        if (bytes == 0 || !r.HasAt(offset, bytes)) return bad;
        // Only the first entry sets the size, but it is returned after the later ones have passed
        // too.
        if (i == 0) size = PixelSize{width == 0 ? 256 : width, height == 0 ? 256 : height};
    }
    return size;
}

} // namespace platform::formats
