/*
 * Reads an icon's directory in one forward pass and gives each image's size and bytes. ReadIcoSize
 * builds on ReadIcoDirectory but is stricter: a single entry without Data fails the file.
 */
#include "gfx/formats/Ico.h"

namespace gfx {

Result<std::vector<IcoEntry>, FormatError> ReadIcoDirectory(std::span<const std::uint8_t> file) {
    ByteReader r(file);
    if (!r.Has(kIcoHeaderSize)) return base::Fail(FormatError::IcoTruncated);
    const std::uint16_t reserved = r.ReadU16LE();
    const std::uint16_t type = r.ReadU16LE();  // 1 icon, 2 cursor
    const std::uint16_t count = r.ReadU16LE();
    if (reserved != 0 || type != kIcoTypeIcon) return base::Fail(FormatError::IcoBadType);
    if (count == 0) return base::Fail(FormatError::IcoNoImages);
    // Checked before the vector is sized, so a count the file cannot back allocates nothing: 3
    // images need 48 more bytes.
    if (!r.Has(kIcoEntrySize * count)) return base::Fail(FormatError::IcoTruncated);

    std::vector<IcoEntry> entries(count);
    for (IcoEntry& entry : entries) {
        const int width = r.ReadU8();
        const int height = r.ReadU8();
        r.Skip(6);  // colour count, reserved, planes, bits per pixel
        const std::uint32_t size = r.ReadU32LE();
        const std::uint32_t offset = r.ReadU32LE();
        entry.Width = width == 0 ? 256 : width;
        entry.Height = height == 0 ? 256 : height;
        // subspan needs its range inside the file, so HasAt comes first.
        if (size != 0 && ByteReader(file).HasAt(offset, size)) entry.Data = file.subspan(offset, size);
    }
    return entries;
}

SizeResult ReadIcoSize(std::span<const std::uint8_t> file) {
    auto directory = ReadIcoDirectory(file);
    if (!directory) return base::Fail(directory.Error());
    for (const IcoEntry& entry : *directory)
        if (!entry.Data) return base::Fail(FormatError::IcoEntryOutside);
    // front() is valid because a count of 0 was refused above.
    return base::Size{directory->front().Width, directory->front().Height};
}

}  // namespace gfx
