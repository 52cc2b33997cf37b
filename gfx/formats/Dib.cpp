#include "gfx/formats/Dib.h"

#include <bit>
#include <optional>

namespace gfx {

DibChannel DibChannel::From(std::uint32_t mask) {
    DibChannel c;
    c.Mask = mask;
    if (mask != 0) {
        c.Shift = std::countr_zero(mask);
        c.Bits = std::bit_width(mask >> c.Shift);
    }
    return c;
}

std::uint32_t DibChannel::Extract(std::uint32_t pixel, std::uint32_t absent) const {
    if (Mask == 0) return absent;
    std::uint64_t v = (pixel & Mask) >> Shift;
    if (Bits >= 8) return static_cast<std::uint32_t>(v >> (Bits - 8));
    std::uint64_t max = (std::uint64_t{1} << Bits) - 1;
    return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
}

std::size_t DibRowStride(int width, int bitCount) {
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

using InfoResult = Result<DibInfo, FormatError>;
using ImageResult = Result<base::ArgbImage, FormatError>;

// ---- The info header, by kind.

enum class HeaderFamily { Core, Os2, Windows };

struct HeaderKind {
    std::uint32_t Size;
    HeaderFamily Family;
    int MasksInside;  // bit-field masks the header itself holds: 0, 3 (red, green, blue) or 4
};

constexpr HeaderKind kHeaderKinds[] = {
    {kCoreHeaderSize, HeaderFamily::Core, 0},    {kOs2ShortHeaderSize, HeaderFamily::Os2, 0},
    {kInfoHeaderSize, HeaderFamily::Windows, 0}, {kV2HeaderSize, HeaderFamily::Windows, 3},
    {kV3HeaderSize, HeaderFamily::Windows, 4},   {kOs2HeaderSize, HeaderFamily::Os2, 0},
    {kV4HeaderSize, HeaderFamily::Windows, 4},   {kV5HeaderSize, HeaderFamily::Windows, 4},
};

const HeaderKind* FindHeaderKind(std::uint32_t size) {
    for (const HeaderKind& kind : kHeaderKinds)
        if (kind.Size == size) return &kind;
    return nullptr;
}

// The header's fields, widened; those a short header leaves out keep their default, 0.
struct HeaderFields {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    int Planes = 0;
    int BitCount = 0;
    std::uint32_t Compression = kBiRgb;
    std::uint32_t ColoursUsed = 0;
    std::size_t PaletteEntry = 4;
};

// OS/2 1.x: 16-bit unsigned width and height, so always bottom-up, and 3-byte palette entries.
HeaderFields ReadCoreHeader(ByteReader& r) {
    HeaderFields f;
    f.Width = r.ReadU16LE();
    f.Height = r.ReadU16LE();
    f.Planes = r.ReadU16LE();
    f.BitCount = r.ReadU16LE();
    f.PaletteEntry = 3;
    return f;
}

// Windows 3 and later and OS/2 2.x share the first 40 bytes; the 16-byte OS/2 header stops
// after the bit count.
HeaderFields ReadInfoHeader(ByteReader& r, std::uint32_t size) {
    HeaderFields f;
    f.Width = r.ReadI32LE();
    f.Height = r.ReadI32LE();
    f.Planes = r.ReadU16LE();
    f.BitCount = r.ReadU16LE();
    if (size >= kInfoHeaderSize) {
        f.Compression = r.ReadU32LE();
        r.Skip(12);  // image size, horizontal and vertical resolution
        f.ColoursUsed = r.ReadU32LE();
    }
    return f;
}

std::optional<FormatError> CheckDimensions(const HeaderFields& f, DibInfo& info) {
    if (f.Planes != 1) return FormatError::BmpBadPlanes;
    if (info.Container == DibContainer::BmpFile) {
        if (f.Width <= 0 || f.Height == 0) return FormatError::BmpBadDimensions;
        info.TopDown = f.Height < 0;
        const std::int64_t height = info.TopDown ? -f.Height : f.Height;
        if (static_cast<std::uint64_t>(f.Width) * static_cast<std::uint64_t>(height) > kMaxBmpPixels)
            return FormatError::BmpTooLarge;
        info.Width = static_cast<int>(f.Width);
        info.Height = static_cast<int>(height);
        return std::nullopt;
    }
    // An icon image is stored bottom-up, its colour image above its mask.
    if (f.Width < 1 || f.Height < 2) return FormatError::BmpBadDimensions;
    if (f.Width > kMaxIconSide || f.Height > 2 * kMaxIconSide) return FormatError::BmpTooLarge;
    info.Width = static_cast<int>(f.Width);
    info.Height = static_cast<int>(f.Height / 2);
    return std::nullopt;
}

std::optional<FormatError> CheckCompression(const HeaderKind& kind, const DibInfo& info) {
    const int bits = info.BitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return FormatError::BmpBadBitCount;
    // Run lengths end rows at will, so they run bottom-up only, and an icon's mask could not be
    // found behind them.
    const bool runsAllowed = !info.TopDown && info.Container == DibContainer::BmpFile;
    switch (info.Compression) {
    case kBiRgb: return std::nullopt;
    case kBiRle8: return bits == 8 && runsAllowed ? std::nullopt : std::optional(FormatError::BmpBadCompression);
    case kBiRle4: return bits == 4 && runsAllowed ? std::nullopt : std::optional(FormatError::BmpBadCompression);
    // OS/2 2.x uses 3 and 4 for Huffman and RLE24, which no one writes.
    case kBiBitFields:
    case kBiAlphaBitFields:
        if (kind.Family == HeaderFamily::Windows && (bits == 16 || bits == 32)) return std::nullopt;
        return FormatError::BmpBadCompression;
    default: return FormatError::BmpBadCompression;
    }
}

// The bit-field masks: inside the later headers, or just behind a 40-byte one (which then
// moves the palette back). Without bit fields, the fixed 5-5-5 and 8-8-8 layouts.
std::optional<FormatError> ReadMasks(const HeaderKind& kind, ByteReader& r, std::size_t headerAt, DibInfo& info,
                                     std::size_t& afterHeader) {
    const bool fields = info.Compression == kBiBitFields || info.Compression == kBiAlphaBitFields;
    if (fields) {
        const int wanted = info.Compression == kBiAlphaBitFields ? 4 : 3;
        const std::size_t maskAt = headerAt + kInfoHeaderSize;
        int present = kind.MasksInside;
        if (present == 0) {
            if (!r.HasAt(maskAt, 4u * wanted)) return FormatError::BmpTruncated;
            afterHeader += 4u * wanted;
            present = wanted;
        }
        r.Seek(maskAt);
        info.Red = DibChannel::From(r.ReadU32LE());
        info.Green = DibChannel::From(r.ReadU32LE());
        info.Blue = DibChannel::From(r.ReadU32LE());
        if (present >= 4) info.Alpha = DibChannel::From(r.ReadU32LE());
    } else if (info.BitCount == 16) {
        info.Red = DibChannel::From(0x7C00);
        info.Green = DibChannel::From(0x03E0);
        info.Blue = DibChannel::From(0x001F);
    } else if (info.BitCount == 32) {
        info.Red = DibChannel::From(0x00FF0000);
        info.Green = DibChannel::From(0x0000FF00);
        info.Blue = DibChannel::From(0x000000FF);
    }
    // An icon keeps its transparency in the fourth byte where no mask says otherwise.
    if (info.Container == DibContainer::IconImage && info.BitCount == 32 && info.Alpha.Mask == 0)
        info.Alpha = DibChannel::From(0xFF000000u);
    return std::nullopt;
}

// The palette of a bitmap of up to 8 bits. A BMP file's palette may be cut short by its pixel
// offset and keeps the entries that fit before it; an icon's palette is exactly as long as it says.
std::optional<FormatError> ReadPalette(std::span<const std::uint8_t> bytes, const HeaderFields& f,
                                       std::size_t afterHeader, std::uint32_t pixelOffset, bool want, DibInfo& info,
                                       std::size_t& paletteEnd) {
    paletteEnd = afterHeader;
    if (info.BitCount > 8) return std::nullopt;
    const std::uint64_t indexable = std::uint64_t{1} << info.BitCount;
    std::uint64_t count = f.ColoursUsed != 0 ? f.ColoursUsed : indexable;
    if (info.Container == DibContainer::IconImage) {
        if (count > indexable) return FormatError::BmpBadPalette;
    } else {
        if (count > 256) count = 256;  // an index can reach no further
        if (pixelOffset >= afterHeader && pixelOffset < afterHeader + count * f.PaletteEntry)
            count = (pixelOffset - afterHeader) / f.PaletteEntry;
    }
    const std::size_t size = static_cast<std::size_t>(count) * f.PaletteEntry;
    if (!ByteReader(bytes).HasAt(afterHeader, size)) return FormatError::BmpTruncated;
    paletteEnd = afterHeader + size;
    if (want) {
        info.Palette.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = bytes.data() + afterHeader + i * f.PaletteEntry;
            info.Palette[i] = kOpaqueBlack | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
        }
    }
    return std::nullopt;
}

// ---- The pixels.

std::uint32_t PaletteColour(const DibInfo& info, unsigned index) {
    return index < info.Palette.size() ? info.Palette[index] : kOpaqueBlack;
}

// How 16- and 32-bit pixels become ARGB: the plain 8-8-8 layout without alpha, the same with
// alpha in the fourth byte, or any bit fields.
enum class WideLayout { Opaque888, Straight8888, Fields };

WideLayout LayoutOf(const DibInfo& info) {
    if (info.BitCount != 32 || info.Red.Mask != 0x00FF0000u || info.Green.Mask != 0x0000FF00u ||
        info.Blue.Mask != 0x000000FFu)
        return WideLayout::Fields;
    if (info.Alpha.Mask == 0) return WideLayout::Opaque888;
    return info.Alpha.Mask == 0xFF000000u ? WideLayout::Straight8888 : WideLayout::Fields;
}

void DecodeRow(const DibInfo& info, WideLayout layout, const std::uint8_t* src, std::uint32_t* dst) {
    const int w = info.Width;
    switch (info.BitCount) {
    case 1:
        for (int x = 0; x < w; ++x) dst[x] = PaletteColour(info, (src[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        for (int x = 0; x < w; ++x) dst[x] = PaletteColour(info, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
        break;
    case 8:
        for (int x = 0; x < w; ++x) dst[x] = PaletteColour(info, src[x]);
        break;
    case 24:
        for (int x = 0; x < w; ++x, src += 3)
            dst[x] = kOpaqueBlack | (std::uint32_t{src[2]} << 16) | (std::uint32_t{src[1]} << 8) | src[0];
        break;
    default: {
        const bool wide = info.BitCount == 32;
        for (int x = 0; x < w; ++x) {
            std::uint32_t px;
            if (wide) {
                px = std::uint32_t{src[0]} | (std::uint32_t{src[1]} << 8) | (std::uint32_t{src[2]} << 16) |
                     (std::uint32_t{src[3]} << 24);
                src += 4;
            } else {
                px = std::uint32_t{src[0]} | (std::uint32_t{src[1]} << 8);
                src += 2;
            }
            switch (layout) {
            case WideLayout::Opaque888: dst[x] = kOpaqueBlack | (px & 0x00FFFFFFu); break;
            case WideLayout::Straight8888: dst[x] = px; break;
            case WideLayout::Fields:
                dst[x] = (info.Alpha.Extract(px, 0xFF) << 24) | (info.Red.Extract(px, 0) << 16) |
                         (info.Green.Extract(px, 0) << 8) | info.Blue.Extract(px, 0);
                break;
            }
        }
        break;
    }
    }
}

// Whether a run-length stream is whole: it must end in its end-of-bitmap mark or by reaching
// the top row, not by running out of bytes. A walk over the codes without drawing, so a file a
// few bytes long that declares a huge picture is refused before any pixel is allocated.
bool RleStreamEnds(const DibInfo& info, std::span<const std::uint8_t> bytes) {
    const bool four = info.Compression == kBiRle4;
    const std::uint8_t* p = bytes.data() + info.PixelOffset;
    const std::uint8_t* end = bytes.data() + bytes.size();
    std::int64_t y = 0;
    while (y < info.Height) {
        if (end - p < 2) return false;
        const unsigned count = p[0], value = p[1];
        p += 2;
        if (count > 0 || value == 0) {
            y += count == 0;  // a run, or the end of a line
            continue;
        }
        if (value == 1) return true;  // end of bitmap
        if (value == 2) {             // delta: move right and up
            if (end - p < 2) return false;
            y += p[1];
            p += 2;
            continue;
        }
        const std::size_t size = four ? (value + 1) / 2 : value;
        const std::size_t padded = (size + 1) & ~std::size_t{1};
        if (padded > static_cast<std::size_t>(end - p)) return false;
        p += padded;
    }
    return true;
}

// Run-length data: pixels the stream never reaches stay black and runs past a row's end are
// cut. The stream has been found whole (RleStreamEnds) before this draws it.
void DecodeRle(const DibInfo& info, std::span<const std::uint8_t> bytes, std::uint32_t* out) {
    const bool four = info.Compression == kBiRle4;
    const std::uint8_t* p = bytes.data() + info.PixelOffset;
    const std::uint8_t* end = bytes.data() + bytes.size();
    std::int64_t x = 0, y = 0;  // y counts stored rows, bottom row first
    auto put = [&](unsigned index) {
        if (x < info.Width && y < info.Height)
            out[static_cast<std::size_t>(info.Height - 1 - y) * info.Width + x] = PaletteColour(info, index);
        ++x;
    };
    while (end - p >= 2 && y < info.Height) {
        unsigned count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (unsigned i = 0; i < count; ++i) put(four ? ((i & 1) ? (value & 0xF) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) {
            x = 0;
            ++y;
            continue;
        }                       // end of line
        if (value == 1) break;  // end of bitmap
        if (value == 2) {       // delta: move right and up
            if (end - p < 2) break;
            x += p[0];
            y += p[1];
            p += 2;
            continue;
        }
        // An absolute run of `value` pixels, padded to a 16-bit boundary.
        std::size_t size = four ? (value + 1) / 2 : value;
        std::size_t padded = (size + 1) & ~std::size_t{1};
        std::size_t avail = static_cast<std::size_t>(end - p);
        for (unsigned i = 0; i < value; ++i) {
            std::size_t at = four ? i / 2 : i;
            if (at >= avail) break;
            put(four ? ((i & 1) ? (p[at] & 0xF) : (p[at] >> 4)) : p[at]);
        }
        if (padded >= avail) break;
        p += padded;
    }
}

// An icon's AND mask follows its colour rows, one bit per pixel, bottom row first. A 32-bit
// image with any alpha keeps its own; older ones leave every alpha byte 0 and rely on the mask.
void ApplyMask(const DibInfo& info, std::span<const std::uint8_t> bytes, bool haveMask, base::ArgbImage& image) {
    const std::size_t w = static_cast<std::size_t>(info.Width);
    const std::size_t rows = static_cast<std::size_t>(info.Height);
    bool anyAlpha = false;
    if (info.BitCount == 32)
        for (std::uint32_t p : image.Pixels) anyAlpha = anyAlpha || (p >> 24) != 0;
    if (info.BitCount == 32 && anyAlpha) return;
    if (!haveMask) {
        for (auto& p : image.Pixels) p |= kOpaqueBlack;
        return;
    }
    const std::size_t maskAt = info.PixelOffset + DibRowStride(info.Width, info.BitCount) * rows;
    const std::size_t maskStride = DibRowStride(info.Width, 1);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::uint8_t* src = bytes.data() + maskAt + (rows - 1 - row) * maskStride;
        std::uint32_t* dst = image.Pixels.data() + row * w;
        for (std::size_t x = 0; x < w; ++x) {
            const bool transparent = (src[x / 8] >> (7 - x % 8)) & 1;
            dst[x] = transparent ? 0u : (dst[x] | kOpaqueBlack);
        }
    }
}

}  // namespace

Result<DibInfo, FormatError> ReadDibInfo(std::span<const std::uint8_t> bytes, std::size_t headerAt,
                                         DibContainer container, std::uint32_t pixelOffset, bool wantPalette) {
    ByteReader r(bytes, headerAt);
    if (!r.Has(4)) return InfoResult::Fail(FormatError::BmpTruncated);
    const std::uint32_t headerSize = r.ReadU32LE();
    const HeaderKind* kind = FindHeaderKind(headerSize);
    if (!kind) return InfoResult::Fail(FormatError::BmpBadHeaderSize);
    if (!r.HasAt(headerAt, headerSize)) return InfoResult::Fail(FormatError::BmpTruncated);
    const HeaderFields f = kind->Family == HeaderFamily::Core ? ReadCoreHeader(r) : ReadInfoHeader(r, headerSize);

    DibInfo info;
    info.Container = container;
    info.BitCount = f.BitCount;
    info.Compression = f.Compression;
    if (auto e = CheckDimensions(f, info)) return InfoResult::Fail(*e);
    if (auto e = CheckCompression(*kind, info)) return InfoResult::Fail(*e);
    std::size_t afterHeader = headerAt + headerSize;
    if (auto e = ReadMasks(*kind, r, headerAt, info, afterHeader)) return InfoResult::Fail(*e);
    std::size_t paletteEnd = afterHeader;
    if (auto e = ReadPalette(bytes, f, afterHeader, pixelOffset, wantPalette, info, paletteEnd))
        return InfoResult::Fail(*e);
    // Some writers leave a file's pixel offset 0; the pixels then follow the palette.
    info.PixelOffset = container == DibContainer::BmpFile && pixelOffset != 0 ? pixelOffset : paletteEnd;
    if (info.PixelOffset > bytes.size()) return InfoResult::Fail(FormatError::BmpTruncated);
    return info;
}

Result<base::ArgbImage, FormatError> DecodeDib(const DibInfo& info, std::span<const std::uint8_t> bytes) {
    base::ArgbImage image;
    image.Width = info.Width;
    image.Height = info.Height;
    const std::size_t pixels = static_cast<std::size_t>(info.Width) * info.Height;
    if (info.Compression == kBiRle8 || info.Compression == kBiRle4) {
        if (!RleStreamEnds(info, bytes)) return ImageResult::Fail(FormatError::BmpTruncated);
        image.Pixels.assign(pixels, kOpaqueBlack);
        DecodeRle(info, bytes, image.Pixels.data());
        return image;
    }
    // Every pixel must be there, checked before the allocation; the last row may lack its padding.
    const std::size_t stride = DibRowStride(info.Width, info.BitCount);
    const std::size_t lastRow = (static_cast<std::size_t>(info.Width) * info.BitCount + 7) / 8;
    const std::size_t need = stride * (static_cast<std::size_t>(info.Height) - 1) + lastRow;
    if (bytes.size() - info.PixelOffset < need) return ImageResult::Fail(FormatError::BmpTruncated);
    bool haveMask = false;
    if (info.Container == DibContainer::IconImage) {
        const std::size_t maskAt = info.PixelOffset + stride * static_cast<std::size_t>(info.Height);
        haveMask = ByteReader(bytes).HasAt(maskAt, DibRowStride(info.Width, 1) * static_cast<std::size_t>(info.Height));
        // Only a 32-bit image can say what is transparent without its mask.
        if (!haveMask && info.BitCount != 32) return ImageResult::Fail(FormatError::BmpTruncated);
    }

    image.Pixels.resize(pixels);
    const WideLayout layout = LayoutOf(info);
    for (int row = 0; row < info.Height; ++row) {
        const std::uint8_t* src = bytes.data() + info.PixelOffset + stride * static_cast<std::size_t>(row);
        const int y = info.TopDown ? row : info.Height - 1 - row;
        DecodeRow(info, layout, src, image.Pixels.data() + static_cast<std::size_t>(y) * info.Width);
    }
    if (info.Container == DibContainer::IconImage) ApplyMask(info, bytes, haveMask, image);
    return image;
}

std::optional<FormatError> CheckDibPixels(const DibInfo& info, std::span<const std::uint8_t> bytes) {
    if (info.Compression == kBiRle8 || info.Compression == kBiRle4)
        return RleStreamEnds(info, bytes) ? std::nullopt : std::optional(FormatError::BmpTruncated);
    const std::size_t stride = DibRowStride(info.Width, info.BitCount);
    const std::size_t lastRow = (static_cast<std::size_t>(info.Width) * info.BitCount + 7) / 8;
    const std::size_t need = stride * (static_cast<std::size_t>(info.Height) - 1) + lastRow;
    if (bytes.size() - info.PixelOffset < need) return FormatError::BmpTruncated;
    return std::nullopt;
}

Result<DibShape, FormatError> ReadIconDibShape(std::span<const std::uint8_t> image) {
    auto info = ReadDibInfo(image, 0, DibContainer::IconImage, 0, false);
    if (!info) return Result<DibShape, FormatError>::Fail(info.Error());
    return DibShape{info->Width, info->Height, info->BitCount};
}

Result<base::ArgbImage, FormatError> DecodeIconDib(std::span<const std::uint8_t> image) {
    auto info = ReadDibInfo(image, 0, DibContainer::IconImage, 0, true);
    if (!info) return ImageResult::Fail(info.Error());
    return DecodeDib(*info, image);
}

}  // namespace gfx
