#include "gfx/formats/Gif.h"

namespace gfx {
namespace {

// "GIF87a" or "GIF89a", then the logical screen descriptor: width, height, packed field,
// background colour index, pixel aspect ratio.
constexpr std::size_t kGifHeaderSize = 13;
constexpr std::size_t kPackedFieldAt = 10;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;
// Left, top, width and height, the packed field, and at least the LZW minimum code size behind it.
constexpr std::size_t kImageDescriptorNeed = 10;

// Bit 7 of a packed field is its colour table flag; bits 0-2 give the table's 2^(n+1) entries
// of 3 bytes.
std::size_t ColourTableSize(std::uint8_t packed) {
    return (packed & 0x80) ? 3 * (std::size_t{1} << ((packed & 7) + 1)) : 0;
}

// Skips an extension's data sub-blocks, each a length byte and that many bytes, up to and
// including the zero-length terminator.
bool SkipSubBlocks(ByteReader& r) {
    for (;;) {
        if (!r.Has(1)) return false;
        const std::uint8_t length = r.ReadU8();
        if (length == 0) return true;
        if (!r.Has(length)) return false;
        r.Skip(length);
    }
}

}  // namespace

SizeResult GetGifSize(std::span<const std::uint8_t> file) {
    ByteReader r(file);
    if (!r.Has(3) || file[0] != 'G' || file[1] != 'I' || file[2] != 'F')
        return base::Fail(FormatError::GifBadSignature);
    if (!r.Has(kGifHeaderSize)) return base::Fail(FormatError::GifTruncated);
    const std::size_t table = ColourTableSize(file[kPackedFieldAt]);
    if (!r.HasAt(kGifHeaderSize, table)) return base::Fail(FormatError::GifTruncated);
    r.Seek(kGifHeaderSize + table);

    while (r.Has(1)) {
        const std::uint8_t introducer = r.ReadU8();
        if (introducer == kImageSeparator) {
            if (!r.Has(kImageDescriptorNeed)) return base::Fail(FormatError::GifTruncated);
            r.Skip(4);  // left and top
            const int width = r.ReadU16LE();
            const int height = r.ReadU16LE();
            return base::Size{width, height};
        }
        if (introducer == kTrailer) return base::Fail(FormatError::GifNoImage);
        if (introducer != kExtensionIntroducer) return base::Fail(FormatError::GifBadBlock);
        if (!r.Has(1)) return base::Fail(FormatError::GifTruncated);
        r.ReadU8();  // the extension's label
        if (!SkipSubBlocks(r)) return base::Fail(FormatError::GifTruncated);
    }
    return base::Fail(FormatError::GifTruncated);
}

}  // namespace gfx
