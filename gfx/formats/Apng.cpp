/*
 * Walks the chunks of a PNG by their lengths in two ways. The strict walk needs each chunk whole
 * up to IEND and gives the size and frame count, or an error. The lenient one also serves callers
 * that hold only a file's start: it gives 1 for a malformed chunk or count, and nothing when the
 * bytes end too soon to tell. The two public functions at the end turn that nothing into 1 and
 * into false.
 */
#include "gfx/formats/Apng.h"

#include <algorithm>
#include <optional>

#include "gfx/formats/Png.h"

namespace gfx {
namespace {

constexpr std::uint32_t kIhdr = 0x49484452u;  // "IHDR"
constexpr std::uint32_t kActl = 0x6163544Cu;  // "acTL"
constexpr std::uint32_t kIdat = 0x49444154u;  // "IDAT"
constexpr std::uint32_t kIend = 0x49454E44u;  // "IEND"
// A chunk's length is at most 2^31 - 1; its header and CRC add 12 bytes.
constexpr std::uint32_t kMaxChunk = 0x7FFFFFFFu;
constexpr std::size_t kChunkOverhead = 12;

InfoResult Fail(FormatError e) { return InfoResult::Fail(e); }

}  // namespace

InfoResult ReadApngInfo(std::span<const std::uint8_t> file) {
    const std::size_t sig = kPngSignature.size();
    if (file.size() < sig) {
        // A short file that agrees with the signature as far as it goes is cut off, not foreign.
        // An empty one agrees too, so it counts as truncated.
        if (std::equal(file.begin(), file.end(), kPngSignature.begin())) return Fail(FormatError::PngTruncated);
        return Fail(FormatError::PngBadSignature);
    }
    if (!HasPngSignature(file)) return Fail(FormatError::PngBadSignature);
    ByteReader r(file, sig);
    PixelSize size;
    std::uint32_t frames = 1;
    bool first = true, seenData = false;
    // Each chunk takes at least 12 bytes, so the walk ends within the file.
    while (true) {
        if (!r.Has(8)) return Fail(FormatError::PngTruncated);
        const std::uint32_t length = r.ReadU32BE();
        const std::uint32_t type = r.ReadU32BE();
        if (length > kMaxChunk) return Fail(FormatError::PngBadChunk);
        if (!r.Has(static_cast<std::size_t>(length) + 4)) return Fail(FormatError::PngTruncated);
        // A second reader that ends with this chunk's data. r itself stays at the data's start, so
        // the skip at the bottom is the same however much was read.
        ByteReader data(file.first(r.Position() + length), r.Position());
        if (first) {
            if (type != kIhdr || length < 13) return Fail(FormatError::PngBadChunk);
            const std::uint32_t w = data.ReadU32BE(), h = data.ReadU32BE();
            if (w == 0 || h == 0 || w > kMaxDimension || h > kMaxDimension) return Fail(FormatError::PngBadDimensions);
            size = {static_cast<int>(w), static_cast<int>(h)};
            first = false;
        } else if (type == kActl) {
            if (seenData || length < 8) return Fail(FormatError::PngBadAnimation);
            frames = data.ReadU32BE();
            if (frames == 0) return Fail(FormatError::PngBadAnimation);
        } else if (type == kIdat) {
            seenData = true;
        } else if (type == kIend) {
            return Upright(size, frames);
        }
        // Past the data and its CRC: an IHDR of 13 bytes at 8 has its data at 16, and 17 more lead
        // to the next chunk at 33.
        r.Skip(static_cast<std::size_t>(length) + 4);
    }
}

namespace {

// A chunk type is four ASCII letters; anything else is no chunk, and nothing after it can be
// followed.
bool ChunkType(std::uint32_t type) {
    for (int shift = 0; shift < 32; shift += 8) {
        const auto c = static_cast<char>(type >> shift);
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

// The frame count, or nothing when the bytes end before a chunk that settles it.
std::optional<std::uint32_t> FrameCountOf(std::span<const std::uint8_t> file) {
    // No signature is a settled answer, so a caller does not read on through a file that is no
    // PNG.
    if (!HasPngSignature(file)) return 1;
    ByteReader r(file, kPngSignature.size());
    while (r.Has(kChunkOverhead)) {
        const std::uint32_t length = r.ReadU32BE();
        const std::uint32_t type = r.ReadU32BE();
        if (type == kIdat || type == kIend || length > kMaxChunk || !ChunkType(type)) return 1;
        if (type == kActl) {
            ByteReader data(file, r.Position());
            if (length >= 8 && !data.Has(4)) return std::nullopt;
            // Too short a chunk or a count of 0 ends as 1 frame here, where ReadApngInfo fails.
            const std::uint32_t frames = length >= 8 ? data.ReadU32BE() : 0;
            return frames == 0 ? 1 : frames;
        }
        r.Skip(static_cast<std::size_t>(length) + 4);
    }
    return std::nullopt;
}

}  // namespace

std::uint32_t PngFrameCount(std::span<const std::uint8_t> file) { return FrameCountOf(file).value_or(1); }

bool PngFrameCountSettled(std::span<const std::uint8_t> bytes) { return FrameCountOf(bytes).has_value(); }

}  // namespace gfx
