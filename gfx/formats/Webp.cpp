#include "gfx/formats/Webp.h"

#include <algorithm>

namespace gfx {
namespace {

constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(a)) << 24 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b)) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(c)) << 8 | static_cast<std::uint8_t>(d);
}

constexpr std::uint32_t kRiff = FourCc('R', 'I', 'F', 'F');
constexpr std::uint32_t kWebp = FourCc('W', 'E', 'B', 'P');
constexpr std::uint32_t kVp8 = FourCc('V', 'P', '8', ' ');
constexpr std::uint32_t kVp8l = FourCc('V', 'P', '8', 'L');
constexpr std::uint32_t kVp8x = FourCc('V', 'P', '8', 'X');
constexpr std::uint32_t kAnmf = FourCc('A', 'N', 'M', 'F');
constexpr std::size_t kRiffHeader = 12;
constexpr std::size_t kChunkHeader = 8;
constexpr std::uint8_t kVp8lSignature = 0x2F;
constexpr std::uint8_t kVp8xAnimation = 0x02;

std::uint32_t ReadU24LE(ByteReader& r) {
    const std::uint32_t lo = r.ReadU16LE();
    return lo | static_cast<std::uint32_t>(r.ReadU8()) << 16;
}

InfoResult Fail(FormatError e) { return InfoResult::Fail(e); }

InfoResult Sized(std::uint32_t width, std::uint32_t height, std::uint32_t frames = 1) {
    if (width == 0 || height == 0) return Fail(FormatError::WebpBadDimensions);
    return Upright({static_cast<int>(width), static_cast<int>(height)}, frames);
}

// A VP8 key frame: a 3-byte frame tag (bit 0 clear for a key frame), the start code 9D 01 2A,
// then width and height little-endian, each 14 bits under 2 scale bits.
InfoResult ReadVp8(ByteReader r, std::size_t size) {
    if (size < 10 || !r.Has(10)) return Fail(FormatError::WebpTruncated);
    const std::uint8_t tag = r.ReadU8();
    r.Skip(2);
    if ((tag & 1) != 0) return Fail(FormatError::WebpBadVp8);
    if (r.ReadU8() != 0x9D || r.ReadU8() != 0x01 || r.ReadU8() != 0x2A) return Fail(FormatError::WebpBadVp8);
    const std::uint32_t width = r.ReadU16LE() & 0x3FFFu;
    const std::uint32_t height = r.ReadU16LE() & 0x3FFFu;
    return Sized(width, height);
}

// A VP8L header: the signature byte, then 14 bits of width - 1, 14 of height - 1, the alpha
// bit and a 3-bit version that must be 0, least significant bit first.
InfoResult ReadVp8l(ByteReader r, std::size_t size) {
    if (size < 5 || !r.Has(5)) return Fail(FormatError::WebpTruncated);
    if (r.ReadU8() != kVp8lSignature) return Fail(FormatError::WebpBadVp8l);
    const std::uint32_t bits = r.ReadU32LE();
    if ((bits >> 29) != 0) return Fail(FormatError::WebpBadVp8l);
    return Sized((bits & 0x3FFFu) + 1, ((bits >> 14) & 0x3FFFu) + 1);
}

}  // namespace

InfoResult ReadWebpInfo(std::span<const std::uint8_t> file) {
    ByteReader r(file);
    if (!r.Has(kRiffHeader))
        return Fail(r.Has(4) && r.ReadU32BE() != kRiff ? FormatError::WebpBadSignature : FormatError::WebpTruncated);
    if (r.ReadU32BE() != kRiff) return Fail(FormatError::WebpBadSignature);
    const std::uint32_t riffSize = r.ReadU32LE();
    if (r.ReadU32BE() != kWebp) return Fail(FormatError::WebpBadSignature);
    // The RIFF size counts from the form type on; the file holds at least that much.
    if (riffSize < 4 || !r.HasAt(8, riffSize)) return Fail(FormatError::WebpTruncated);
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);
    const auto riff = file.first(end);

    ByteReader c(riff, kRiffHeader);
    if (!c.Has(kChunkHeader)) return Fail(FormatError::WebpTruncated);
    const std::uint32_t type = c.ReadU32BE();
    const std::uint32_t size = c.ReadU32LE();
    if (!c.Has(size)) return Fail(FormatError::WebpTruncated);
    if (type == kVp8) return ReadVp8(c, size);
    if (type == kVp8l) return ReadVp8l(c, size);
    if (type != kVp8x) return Fail(FormatError::WebpBadChunk);

    // VP8X: flags, 3 reserved bytes, then the canvas's width - 1 and height - 1 in 24 bits each.
    if (size < 10) return Fail(FormatError::WebpTruncated);
    const std::uint8_t flags = c.ReadU8();
    c.Skip(3);
    const std::uint32_t width = ReadU24LE(c) + 1;
    const std::uint32_t height = ReadU24LE(c) + 1;
    if ((flags & kVp8xAnimation) == 0) return Sized(width, height);

    // The frames are the ANMF chunks; every chunk is padded to an even length and takes at least
    // its header, so the walk ends within the RIFF.
    std::uint32_t frames = 0;
    std::size_t at = kRiffHeader + kChunkHeader + ((static_cast<std::size_t>(size) + 1) & ~std::size_t{1});
    while (at < end) {
        ByteReader chunk(riff, at);
        if (!chunk.Has(kChunkHeader)) return Fail(FormatError::WebpTruncated);
        const std::uint32_t chunkType = chunk.ReadU32BE();
        const std::size_t chunkSize = chunk.ReadU32LE();
        const std::size_t padded = chunkSize + (chunkSize & 1);
        // A final odd-sized chunk may end without its pad byte.
        if (!chunk.Has(chunkSize)) return Fail(FormatError::WebpTruncated);
        if (chunkType == kAnmf) ++frames;
        at += kChunkHeader + std::min(padded, riff.size() - at - kChunkHeader);
    }
    if (frames == 0) return Fail(FormatError::WebpNoFrames);
    return Sized(width, height, frames);
}

}  // namespace gfx

namespace gfx {

std::vector<std::uint8_t> StripWebpMetadata(std::span<const std::uint8_t> file) {
    const std::vector<std::uint8_t> unchanged(file.begin(), file.end());
    ByteReader r(file);
    if (!r.Has(kRiffHeader) || r.ReadU32BE() != kRiff) return unchanged;
    const std::uint32_t riffSize = r.ReadU32LE();
    if (r.ReadU32BE() != kWebp || riffSize < 4 || !r.HasAt(8, riffSize)) return unchanged;
    const std::size_t end = 8 + static_cast<std::size_t>(riffSize);
    constexpr std::uint32_t kExif = 0x45584946u;  // "EXIF"
    constexpr std::uint32_t kXmp = 0x584D5020u;   // "XMP "
    constexpr std::uint8_t kExifFlag = 0x08, kXmpFlag = 0x04;

    std::vector<std::uint8_t> out(file.begin(), file.begin() + kRiffHeader);
    std::size_t at = kRiffHeader;
    while (at < end) {
        ByteReader c(file.first(end), at);
        if (!c.Has(kChunkHeader)) return unchanged;
        const std::uint32_t type = c.ReadU32BE();
        const std::size_t size = c.ReadU32LE();
        if (!c.Has(size)) return unchanged;
        const std::size_t whole = std::min(kChunkHeader + size + (size & 1), end - at);
        if (type != kExif && type != kXmp) {
            const std::size_t start = out.size();
            out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                       file.begin() + static_cast<std::ptrdiff_t>(at + whole));
            if (type == kVp8x && size >= 1)
                out[start + kChunkHeader] &= static_cast<std::uint8_t>(~(kExifFlag | kXmpFlag));
        }
        at += whole;
    }
    const std::uint32_t newSize = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<std::uint8_t>(newSize >> (8 * i));
    return out;
}

}  // namespace gfx
