#include "icons/core/IconDecode.h"

#include "base/ByteReader.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace icons {

ArgbImage ScaleToIconSide(const ArgbImage& source) {
    if (source.Width == IconSide && source.Height == IconSide) return source;
    ArgbImage out;
    out.Width = IconSide;
    out.Height = IconSide;
    out.Pixels.resize(static_cast<std::size_t>(IconSide) * IconSide);
    for (int y = 0; y < IconSide; ++y) {
        int sy = y * source.Height / IconSide;
        for (int x = 0; x < IconSide; ++x) {
            int sx = x * source.Width / IconSide;
            out.Pixels[static_cast<std::size_t>(y) * IconSide + x] = source.At(sx, sy);
        }
    }
    return out;
}

namespace detail {
namespace {

using base::ByteReader;
using Decoded = base::Result<ArgbImage, IconError>;

// A directory entry says 1 to 256, but the images' own headers may be larger (a program's
// banner kept as an icon group); this caps every allocation the decoder makes, at 4 MB.
constexpr int MaxSide = 1024;

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool IsPng(std::span<const std::uint8_t> data) {
    return data.size() >= 8 && std::equal(std::begin(PngSignature), std::end(PngSignature), data.begin());
}

std::optional<ImageShape> PeekPng(std::span<const std::uint8_t> data) {
    // The IHDR chunk comes first: length, "IHDR", width and height big-endian, depth, colour type.
    ByteReader r(data, 8);
    if (!r.Has(4 + 4 + 13)) return std::nullopt;
    r.ReadU32BE();
    if (r.ReadU32BE() != 0x49484452u) return std::nullopt;
    std::uint32_t w = r.ReadU32BE();
    std::uint32_t h = r.ReadU32BE();
    int depth = r.ReadU8();
    int type = r.ReadU8();
    if (w == 0 || h == 0 || w > MaxSide || h > MaxSide) return std::nullopt;
    int channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    return ImageShape{static_cast<int>(w), static_cast<int>(h), depth * channels};
}

struct DibHeader {
    std::uint32_t HeaderSize = 0;
    int Width = 0;
    int Height = 0;   // of the colour image, half the stored height
    int Bits = 0;
    std::uint32_t Compression = 0;
    std::uint32_t ColoursUsed = 0;
};

std::optional<DibHeader> ReadDibHeader(std::span<const std::uint8_t> data) {
    ByteReader r(data);
    if (!r.Has(40)) return std::nullopt;
    DibHeader h;
    h.HeaderSize = r.ReadU32LE();
    std::int32_t w = r.ReadI32LE();
    std::int32_t stored = r.ReadI32LE();
    r.ReadU16LE();  // planes
    h.Bits = r.ReadU16LE();
    h.Compression = r.ReadU32LE();
    r.Skip(12);     // image size, resolution
    h.ColoursUsed = r.ReadU32LE();
    // Header versions 3 to 5 are 40 to 124 bytes long; the pixels follow the header.
    if (h.HeaderSize < 40 || h.HeaderSize > 124) return std::nullopt;
    // The stored height covers the colour image and the mask, one above the other.
    if (w < 1 || w > MaxSide || stored < 2 || stored > 2 * MaxSide) return std::nullopt;
    h.Width = w;
    h.Height = stored / 2;
    return h;
}

Decoded DecodeDib(std::span<const std::uint8_t> data) {
    auto header = ReadDibHeader(data);
    if (!header) return Decoded::Fail(IconError::BadImage);
    const DibHeader& h = *header;
    const int bits = h.Bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Decoded::Fail(IconError::BadImage);
    // Uncompressed only; 32-bit images may say "bit fields" with the usual BGRA layout.
    bool bitFields = h.Compression == 3 && bits == 32;
    if (h.Compression != 0 && !bitFields) return Decoded::Fail(IconError::BadImage);

    std::size_t offset = h.HeaderSize;
    if (bitFields && h.HeaderSize == 40) offset += 12;  // the three masks follow a short header

    std::vector<std::uint32_t> palette;
    if (bits <= 8) {
        std::uint32_t entries = h.ColoursUsed == 0 ? (1u << bits) : h.ColoursUsed;
        if (entries > (1u << bits)) return Decoded::Fail(IconError::BadImage);
        ByteReader r(data, offset);
        if (!r.Has(entries * 4u)) return Decoded::Fail(IconError::BadImage);
        palette.resize(entries);
        for (auto& c : palette) {
            std::uint32_t b = r.ReadU8(), g = r.ReadU8(), red = r.ReadU8();
            r.ReadU8();
            c = (red << 16) | (g << 8) | b;
        }
        offset += entries * 4u;
    }

    const std::size_t w = static_cast<std::size_t>(h.Width);
    const std::size_t rows = static_cast<std::size_t>(h.Height);
    const std::size_t colourStride = (w * bits + 31) / 32 * 4;
    const std::size_t maskStride = (w + 31) / 32 * 4;
    ByteReader all(data);
    if (!all.HasAt(offset, colourStride * rows)) return Decoded::Fail(IconError::BadImage);
    const std::size_t maskOffset = offset + colourStride * rows;
    bool haveMask = all.HasAt(maskOffset, maskStride * rows);
    // A 32-bit image carries its transparency in the alpha bytes and may come without a mask.
    if (!haveMask && bits != 32) return Decoded::Fail(IconError::BadImage);

    ArgbImage out;
    out.Width = h.Width;
    out.Height = h.Height;
    out.Pixels.assign(w * rows, 0);
    bool anyAlpha = false;
    for (std::size_t row = 0; row < rows; ++row) {
        // Rows are stored bottom first.
        const std::uint8_t* src = data.data() + offset + (rows - 1 - row) * colourStride;
        std::uint32_t* dst = out.Pixels.data() + row * w;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t rgb = 0;
            std::uint32_t alpha = 0xFF;
            switch (bits) {
            case 1: case 4: case 8: {
                std::size_t bit = x * bits;
                unsigned byte = src[bit / 8];
                unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                rgb = index < palette.size() ? palette[index] : 0;
                break;
            }
            case 24: {
                const std::uint8_t* p = src + x * 3;
                rgb = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
                break;
            }
            default: {
                const std::uint8_t* p = src + x * 4;
                rgb = (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
                alpha = p[3];
                anyAlpha = anyAlpha || alpha != 0;
                break;
            }
            }
            dst[x] = (alpha << 24) | rgb;
        }
    }
    // Older 32-bit icons leave every alpha byte 0 and rely on the mask alone.
    bool useMask = haveMask && (bits != 32 || !anyAlpha);
    if (bits == 32 && !anyAlpha && !haveMask) {
        for (auto& p : out.Pixels) p |= 0xFF000000u;
    }
    if (useMask) {
        for (std::size_t row = 0; row < rows; ++row) {
            const std::uint8_t* src = data.data() + maskOffset + (rows - 1 - row) * maskStride;
            std::uint32_t* dst = out.Pixels.data() + row * w;
            for (std::size_t x = 0; x < w; ++x) {
                bool transparent = (src[x / 8] >> (7 - x % 8)) & 1;
                dst[x] = transparent ? 0u : (dst[x] | 0xFF000000u);
            }
        }
    }
    return out;
}

int Distance(const ImageShape& s) {
    return std::abs(s.Width - IconSide) + std::abs(s.Height - IconSide);
}

} // namespace

std::optional<ImageShape> PeekShape(std::span<const std::uint8_t> data) {
    if (IsPng(data)) return PeekPng(data);
    auto h = ReadDibHeader(data);
    if (!h) return std::nullopt;
    return ImageShape{h->Width, h->Height, h->Bits};
}

base::Result<ArgbImage, IconError> DecodeImage(std::span<const std::uint8_t> data, const PngDecoder& png) {
    if (IsPng(data)) {
        auto shape = PeekPng(data);
        if (!shape || !png) return Decoded::Fail(IconError::BadImage);
        auto image = png(data);
        if (!image || image->Width != shape->Width || image->Height != shape->Height ||
            image->Pixels.size() != static_cast<std::size_t>(image->Width) * image->Height)
            return Decoded::Fail(IconError::BadImage);
        return std::move(*image);
    }
    return DecodeDib(data);
}

base::Result<ArgbImage, IconError> DecodeGroup(const std::vector<ImageEntry>& entries, const PngDecoder& png) {
    struct Candidate {
        std::size_t Index;
        ImageShape Shape;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (auto s = PeekShape(entries[i].Data)) candidates.push_back({i, *s});
    }
    if (candidates.empty()) return Decoded::Fail(entries.empty() ? IconError::BadGroup : IconError::BadImage);
    // Exact size first, then the nearest; at equal distance a larger image scales down better
    // than a smaller one scales up; then the deepest colour; then directory order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        int da = Distance(a.Shape), db = Distance(b.Shape);
        if (da != db) return da < db;
        bool la = a.Shape.Width >= IconSide, lb = b.Shape.Width >= IconSide;
        if (la != lb) return la;
        return a.Shape.Bits > b.Shape.Bits;
    });
    // A few tries at most: a group may name thousands of images that all fail late.
    constexpr std::size_t MaxTries = 8;
    for (std::size_t i = 0; i < candidates.size() && i < MaxTries; ++i) {
        auto image = DecodeImage(entries[candidates[i].Index].Data, png);
        if (image) return ScaleToIconSide(*image);
    }
    return Decoded::Fail(IconError::BadImage);
}

} // namespace detail
} // namespace icons
