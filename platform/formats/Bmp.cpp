/*
 * Reads bitmap files from memory into 32-bit pixels and builds new ones. ParseHeaders stands
 * before the three readers: it turns the header variants into one BmpInfo or fails, and
 * ReadBmpSize stops there, while ViewBmp24Rows and DecodeBmp go on to the pixels. Decoded pixels
 * hold alpha, red, green and blue from the top byte down, top row first, whichever order the file
 * stores. The encoders go the other way: BmpSkeleton lays out a zeroed file with its header, and
 * the palette and rows are then written into it, bottom row first.
 */
#include "platform/formats/Bmp.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/ByteReader.h"

namespace platform::formats {
namespace {

// Serves twice: as the colour of pixels without data, and as the alpha bits set on a colour that
// carries none.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

// The values are those of the header's compression field, so the raw number is compared directly;
// ParseHeaders refuses the rest.
enum Compression : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kAlphaBitFields = 6,
};

// One channel of a bit-field pixel: where its bits are and how to widen them to 8 bits.
struct Channel {
    // A mask of 0 marks a channel the file does not have; shift and bits then stay 0.
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // The shift is the place of the lowest set bit and bits the span up to the highest: 0x7C00
    // gives shift 10 and 5 bits. The zero test keeps an empty mask from yielding a shift of 32,
    // which is undefined on a 32-bit value.
    static Channel From(std::uint32_t mask) {
        Channel c;
        c.mask = mask;
        if (mask != 0) {
            c.shift = std::countr_zero(mask);
            c.bits = std::bit_width(mask >> c.shift);
        }
        return c;
    }
    // Returns the channel as 0 to 255, or `absent` when there is no mask. Wide channels keep their
    // top 8 bits, so 1023 of 10 bits becomes 255. Narrow ones are scaled with rounding: 16 of 5
    // bits gives (16 * 255 + 15) / 31 = 132, and the full value 31 gives 255.
    std::uint32_t Extract(std::uint32_t pixel, std::uint32_t absent) const {
        if (mask == 0) return absent;
        std::uint64_t v = (pixel & mask) >> shift;
        if (bits >= 8) return static_cast<std::uint32_t>(v >> (bits - 8));
        std::uint64_t max = (std::uint64_t{1} << bits) - 1;
        return static_cast<std::uint32_t>((v * 255 + max / 2) / max);
    }
};

// The one form in which the header variants reach the decoders. The palette is filled only on
// request and may hold fewer colours than the bit depth can index.
struct BmpInfo {
    int width = 0;
    int height = 0;  // always positive; topDown tells the row order
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t compression = kRgb;
    // Set for 16 and 32 bits per pixel only; alpha stays empty unless the file brings a mask for
    // it.
    Channel red, green, blue, alpha;
    std::vector<std::uint32_t> palette;
    // Counted from the start of the file.
    std::size_t pixelOffset = 0;
};

using Fail = Result<BmpInfo, FormatError>;

// Leaves the pixel data unchecked, since how much is needed depends on the compression; each
// decoder does that itself. With wantPalette false the palette must still lie inside the file, but
// its colours are not copied.
Result<BmpInfo, FormatError> ParseHeaders(std::span<const std::uint8_t> file, bool wantPalette) {
    const auto bad = Fail::Fail(FormatError::BitmapNotValid);
    ByteReader r(file);
    // 18 bytes cover the 14-byte file header and the size field of the header behind it, so the
    // reads up to headerSize stay inside.
    if (!r.Has(18) || file[0] != 'B' || file[1] != 'M') return bad;
    r.Seek(10);
    std::uint32_t offBits = r.ReadU32LE();
    std::uint32_t headerSize = r.ReadU32LE();
    if (!r.HasAt(14, headerSize)) return bad;

    BmpInfo info;
    std::int64_t width = 0, height = 0;
    int planes = 0;
    std::uint32_t clrUsed = 0;
    std::size_t paletteEntry = 4;
    bool os2 = false;
    bool headerMasks = false;
    bool alphaMask = false;

    // The reader now stands at offset 18, just behind the size field, where this header's width
    // begins.
    if (headerSize == 12) {
        // OS/2 1.x core header: 16-bit unsigned width and height, always bottom-up.
        width = r.ReadU16LE();
        height = r.ReadU16LE();
        planes = r.ReadU16LE();
        info.bitsPerPixel = r.ReadU16LE();
        paletteEntry = 3;
    } else if (headerSize == 16 || headerSize == 40 || headerSize == 52 || headerSize == 56 ||
               headerSize == 64 || headerSize == 108 || headerSize == 124) {
        os2 = headerSize == 16 || headerSize == 64;
        // Fields a short OS/2 2.x header leaves out read as 0, which is their default.
        std::vector<std::uint8_t> h(40, 0);
        // The copy starts at the size field, so offsets in h are header offsets: width at 4,
        // colour count at 32. A 16-byte header ends before the compression field, which therefore
        // reads as 0, kRgb.
        std::memcpy(h.data(), file.data() + 14, std::min<std::size_t>(headerSize, 40));
        ByteReader hr(h);
        hr.Seek(4);
        width = hr.ReadI32LE();
        height = hr.ReadI32LE();
        planes = hr.ReadU16LE();
        info.bitsPerPixel = hr.ReadU16LE();
        info.compression = hr.ReadU32LE();
        hr.Seek(32);
        clrUsed = hr.ReadU32LE();
        headerMasks = headerSize >= 52 && !os2;
        alphaMask = headerSize >= 56 && !os2;
    } else {
        return bad;
    }

    // INT32_MIN is refused because its positive counterpart, 2147483648, does not fit the int
    // height.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) return bad;
    info.topDown = height < 0;
    if (info.topDown) height = -height;
    // Both factors are below 2^31, so the 64-bit product cannot wrap before it meets the limit.
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxBmpPixels) return bad;
    info.width = static_cast<int>(width);
    info.height = static_cast<int>(height);

    const int bpp = info.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return bad;
    switch (info.compression) {
    case kRgb: break;
    // DecodeRle writes stored rows from the bottom up and does not look at topDown, so a top-down
    // run-length file has to stop here.
    case kRle8: if (bpp != 8 || info.topDown) return bad; break;
    case kRle4: if (bpp != 4 || info.topDown) return bad; break;
    // OS/2 2.x uses 3 and 4 for Huffman and RLE24, which no one writes.
    case kBitFields: if (os2 || (bpp != 16 && bpp != 32)) return bad; break;
    case kAlphaBitFields: if (os2 || (bpp != 16 && bpp != 32)) return bad; break;
    default: return bad;
    }

    std::size_t afterHeader = 14 + static_cast<std::size_t>(headerSize);
    if (info.compression == kBitFields || info.compression == kAlphaBitFields) {
        // A 40-byte header keeps its masks just behind it; later headers hold them inside.
        std::size_t maskAt = 14 + 40;
        // Three masks take 12 bytes and four take 16; behind a 40-byte header they push the
        // palette or pixels from offset 54 to 66 or 70.
        std::size_t maskCount = info.compression == kAlphaBitFields ? 4 : 3;
        if (headerSize == 40) {
            if (!r.HasAt(maskAt, 4 * maskCount)) return bad;
            afterHeader += 4 * maskCount;
        }
        r.Seek(maskAt);
        info.red = Channel::From(r.ReadU32LE());
        info.green = Channel::From(r.ReadU32LE());
        info.blue = Channel::From(r.ReadU32LE());
        if (maskCount == 4 || alphaMask) info.alpha = Channel::From(r.ReadU32LE());
    } else if (bpp == 16) {
        // Without masks of its own a 16-bit pixel has 5 bits per colour, and its top bit is
        // ignored.
        info.red = Channel::From(0x7C00);
        info.green = Channel::From(0x03E0);
        info.blue = Channel::From(0x001F);
    } else if (bpp == 32) {
        info.red = Channel::From(0x00FF0000);
        info.green = Channel::From(0x0000FF00);
        info.blue = Channel::From(0x000000FF);
    }
    (void)headerMasks;

    std::size_t paletteEnd = afterHeader;
    if (bpp <= 8) {
        // A colour count of 0 means the full set, 256 entries at 8 bits. If such a file has a
        // 40-byte header and pixels at offset 118, (118 - 54) / 4 cuts the palette to 16 entries.
        std::uint64_t count = clrUsed != 0 ? clrUsed : (std::uint64_t{1} << bpp);
        if (count > 256) count = 256;  // an index can reach no further
        // A palette cut short by the pixel offset has only the entries that fit before it.
        if (offBits >= afterHeader && offBits < afterHeader + count * paletteEntry)
            count = (offBits - afterHeader) / paletteEntry;
        std::size_t bytes = static_cast<std::size_t>(count) * paletteEntry;
        if (!r.HasAt(afterHeader, bytes)) return bad;
        paletteEnd = afterHeader + bytes;
        if (wantPalette) {
            info.palette.resize(static_cast<std::size_t>(count));
            for (std::size_t i = 0; i < count; ++i) {
                const std::uint8_t* p = file.data() + afterHeader + i * paletteEntry;
                // Entries are stored blue, green, red; a fourth byte, where there is one, is
                // skipped.
                info.palette[i] = kOpaqueBlack | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
            }
        }
    }
    // Some writers leave the pixel offset 0; the pixels then follow the palette.
    info.pixelOffset = offBits != 0 ? offBits : paletteEnd;
    // Later code subtracts this offset from the file size without a sign, so an offset past the
    // end would turn into a huge remainder. An offset equal to the size passes here and leaves no
    // pixel bytes.
    if (info.pixelOffset > file.size()) return bad;
    return info;
}

// Palettes may be short, so an index beyond the last entry is drawn black instead of failing the
// file.
std::uint32_t PaletteColour(const BmpInfo& info, unsigned index) {
    return index < info.palette.size() ? info.palette[index] : kOpaqueBlack;
}

// Needs `out` to hold width * height pixels. Returns false before writing anything when the rows
// do not all fit in the file.
bool DecodeUncompressed(const BmpInfo& info, std::span<const std::uint8_t> file, std::uint32_t* out) {
    const std::size_t stride = BmpRowStride(info.width, info.bitsPerPixel);
    // Bytes that carry pixels in a row, without padding: 10 pixels of 1 bit take 2 bytes, while
    // the stride is 4.
    const std::size_t lastRow = (static_cast<std::size_t>(info.width) * info.bitsPerPixel + 7) / 8;
    // The last row may lack its padding; every pixel must be there.
    const std::size_t need = stride * (static_cast<std::size_t>(info.height) - 1) + lastRow;
    if (file.size() - info.pixelOffset < need) return false;

    const int w = info.width;
    for (int row = 0; row < info.height; ++row) {
        const std::uint8_t* src = file.data() + info.pixelOffset + stride * static_cast<std::size_t>(row);
        // `row` counts in file order and y in output order, so the first stored row of a bottom-up
        // file lands on the last output row.
        int y = info.topDown ? row : info.height - 1 - row;
        std::uint32_t* dst = out + static_cast<std::size_t>(y) * w;
        switch (info.bitsPerPixel) {
        case 1:
            // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
            for (int x = 0; x < w; ++x) dst[x] = PaletteColour(info, (src[x >> 3] >> (7 - (x & 7))) & 1);
            break;
        case 4:
            // Even x takes the high half of the byte, odd x the low half.
            for (int x = 0; x < w; ++x) dst[x] = PaletteColour(info, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF);
            break;
        case 8:
            for (int x = 0; x < w; ++x) dst[x] = PaletteColour(info, src[x]);
            break;
        case 24:
            for (int x = 0; x < w; ++x, src += 3)
                dst[x] = kOpaqueBlack | (std::uint32_t{src[2]} << 16) | (std::uint32_t{src[1]} << 8) | src[0];
            break;
        case 16:
        case 32: {
            const bool wide = info.bitsPerPixel == 32;
            // A plain 32-bit pixel has no alpha mask, so its fourth byte is dropped and the pixel
            // made opaque.
            const bool plain32 = wide && info.compression == kRgb;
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
                if (plain32) { dst[x] = kOpaqueBlack | (px & 0x00FFFFFFu); continue; }
                // A missing alpha mask gives 255, opaque, while a missing colour mask gives 0.
                dst[x] = (info.alpha.Extract(px, 0xFF) << 24) | (info.red.Extract(px, 0) << 16) |
                         (info.green.Extract(px, 0) << 8) | info.blue.Extract(px, 0);
            }
            break;
        }
        }
    }
    return true;
}

// Run-length data: pixels the stream never reaches stay black, runs past a row's end are cut,
// and a stream that stops without its end-of-bitmap mark keeps what it drew.
void DecodeRle(const BmpInfo& info, std::span<const std::uint8_t> file, std::uint32_t* out) {
    const bool four = info.compression == kRle4;
    const std::uint8_t* p = file.data() + info.pixelOffset;
    const std::uint8_t* end = file.data() + file.size();
    std::int64_t x = 0, y = 0;  // y counts stored rows, bottom row first
    // x moves on even when nothing is drawn, so a run past the right edge does not wrap into the
    // next row.
    auto put = [&](unsigned index) {
        if (x < info.width && y < info.height)
            out[static_cast<std::size_t>(info.height - 1 - y) * info.width + x] = PaletteColour(info, index);
        ++x;
    };
    // Each command is a pair of bytes: a count above 0 repeats the value, and a count of 0 makes
    // the value an escape code or a literal length.
    while (end - p >= 2 && y < info.height) {
        unsigned count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            // A 4-bit run alternates the two halves of its value, high first: count 5 with 0x1F
            // draws 1, F, 1, F, 1.
            for (unsigned i = 0; i < count; ++i) put(four ? ((i & 1) ? (value & 0xF) : (value >> 4)) : value);
            continue;
        }
        if (value == 0) { x = 0; ++y; continue; }       // end of line
        if (value == 1) break;                           // end of bitmap
        if (value == 2) {                                // delta: move right and up
            if (end - p < 2) break;
            // The steps add to the present position, and the pixels passed over keep their fill. A
            // y beyond the image ends the loop.
            x += p[0];
            y += p[1];
            p += 2;
            continue;
        }
        // Absolute run of `value` pixels, padded to a 16-bit boundary.
        std::size_t bytes = four ? (value + 1) / 2 : value;
        // Five 4-bit pixels take 3 bytes and are padded to 4.
        std::size_t padded = (bytes + 1) & ~std::size_t{1};
        std::size_t avail = static_cast<std::size_t>(end - p);
        for (unsigned i = 0; i < value; ++i) {
            std::size_t at = four ? i / 2 : i;
            // A literal run cut off by the end of the file keeps the pixels that are there.
            if (at >= avail) break;
            put(four ? ((i & 1) ? (p[at] & 0xF) : (p[at] >> 4)) : p[at]);
        }
        // Leaves before p could be moved past the end of the file.
        if (padded >= avail) break;
        p += padded;
    }
}

} // namespace

// Rows are rounded up to whole 4-byte units: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32
// * 4 gives 16 bytes.
std::size_t BmpRowStride(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// Succeeds on a file whose pixel data is cut short, as only headers and palette bounds are
// checked.
Result<PixelSize, FormatError> ReadBmpSize(std::span<const std::uint8_t> file) {
    auto info = ParseHeaders(file, false);
    if (!info) return Result<PixelSize, FormatError>::Fail(info.Error());
    return PixelSize{info->width, info->height};
}

// Gives row pointers straight into `file`, top row first, without copying pixels, so the file's
// bytes must outlive the view. Other depths and cut-off files give nullopt.
std::optional<Bmp24Rows> ViewBmp24Rows(std::span<const std::uint8_t> file) {
    auto parsed = ParseHeaders(file, false);
    if (!parsed || parsed->bitsPerPixel != 24 || parsed->compression != kRgb) return std::nullopt;
    const BmpInfo& info = parsed.Value();
    const std::size_t stride = BmpRowStride(info.width, 24);
    // The last stored row may come without its padding, hence its bare 3 * width bytes.
    const std::size_t need = stride * (static_cast<std::size_t>(info.height) - 1) + 3 * static_cast<std::size_t>(info.width);
    if (file.size() - info.pixelOffset < need) return std::nullopt;
    Bmp24Rows view;
    view.width = info.width;
    view.height = info.height;
    view.rows.resize(static_cast<std::size_t>(info.height));
    for (int row = 0; row < info.height; ++row) {
        const int y = info.topDown ? row : info.height - 1 - row;
        view.rows[static_cast<std::size_t>(y)] = file.data() + info.pixelOffset + stride * static_cast<std::size_t>(row);
    }
    return view;
}

// A run-length stream may end early and still succeed, whereas uncompressed pixels must be
// complete.
Result<DecodedImage, FormatError> DecodeBmp(std::span<const std::uint8_t> file) {
    using R = Result<DecodedImage, FormatError>;
    auto parsed = ParseHeaders(file, true);
    if (!parsed) return R::Fail(parsed.Error());
    const BmpInfo& info = parsed.Value();
    DecodedImage image;
    image.width = info.width;
    image.height = info.height;
    const std::size_t pixels = static_cast<std::size_t>(info.width) * info.height;
    if (info.compression == kRle8 || info.compression == kRle4) {
        // The stream can skip pixels, so each one gets its colour beforehand.
        image.argb.assign(pixels, kOpaqueBlack);
        DecodeRle(info, file, image.argb.data());
    } else {
        // Checked before the allocation, so a short file costs nothing.
        const std::size_t stride = BmpRowStride(info.width, info.bitsPerPixel);
        // The added 1 admits a last row without padding: with stride 16 and 3 rows, 47 bytes give
        // 2 + 1 and pass. DecodeUncompressed then makes the exact check.
        if ((file.size() - info.pixelOffset) / stride + 1 < static_cast<std::size_t>(info.height))
            return R::Fail(FormatError::BitmapNotValid);
        image.argb.resize(pixels);
        if (!DecodeUncompressed(info, file, image.argb.data())) return R::Fail(FormatError::BitmapNotValid);
    }
    return image;
}

namespace {
void PutU16(std::uint8_t* p, std::uint32_t v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; }
// Written byte by byte, lowest first, so the result does not depend on the machine's byte order or
// on alignment.
void PutU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; p[2] = (v >> 16) & 0xFF; p[3] = (v >> 24) & 0xFF;
}
} // namespace

// Returns the whole file at its final size with only the header filled in. The caller adds palette
// and rows; whatever it leaves alone, such as row padding, stays 0.
std::vector<std::uint8_t> BmpSkeleton(int width, int height, int bitsPerPixel, int paletteCount) {
    const std::size_t stride = BmpRowStride(width, bitsPerPixel);
    const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
    const std::size_t offBits = BmpPixelOffset(paletteCount);
    std::vector<std::uint8_t> out(offBits + imageBytes, 0);
    std::uint8_t* h = out.data();
    h[0] = 'B';
    h[1] = 'M';
    PutU32(h + 2, static_cast<std::uint32_t>(out.size()));
    PutU32(h + 10, static_cast<std::uint32_t>(offBits));
    PutU32(h + 14, 40);
    PutU32(h + 18, static_cast<std::uint32_t>(width));
    PutU32(h + 22, static_cast<std::uint32_t>(height));  // positive: bottom row first
    PutU16(h + 26, 1);
    PutU16(h + 28, static_cast<std::uint32_t>(bitsPerPixel));
    PutU32(h + 30, 0);
    PutU32(h + 34, static_cast<std::uint32_t>(imageBytes));
    PutU32(h + 38, 3780);  // 96 pixels per inch
    PutU32(h + 42, 3780);
    PutU32(h + 46, static_cast<std::uint32_t>(paletteCount));
    PutU32(h + 50, 0);
    return out;
}

// Alpha is dropped. strideInPixels is the distance between source rows and may exceed the width,
// so part of a larger picture can be written.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint32_t* argb,
                                      std::size_t strideInPixels) {
    std::vector<std::uint8_t> out = BmpSkeleton(width, height, 24, 0);
    const std::size_t stride = BmpRowStride(width, 24);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = argb + static_cast<std::size_t>(y) * strideInPixels;
        // Source row 0, the top one, goes to the last stored row, as the positive height in the
        // header demands.
        std::uint8_t* dst = out.data() + BmpPixelOffset(0) + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x, dst += 3) {
            dst[0] = src[x] & 0xFF;
            dst[1] = (src[x] >> 8) & 0xFF;
            dst[2] = (src[x] >> 16) & 0xFF;
        }
    }
    return out;
}

// Indices are copied unchanged, one byte per pixel; palette colours past the 256th are left out
// because no index reaches them.
std::vector<std::uint8_t> EncodeBmp8(int width, int height, const std::uint8_t* indices,
                                     std::size_t strideInBytes,
                                     std::span<const std::uint32_t> palette) {
    const int count = static_cast<int>(std::min<std::size_t>(palette.size(), 256));
    std::vector<std::uint8_t> out = BmpSkeleton(width, height, 8, count);
    // The fourth byte of an entry is reserved, so the colour's alpha is cleared.
    for (int i = 0; i < count; ++i) PutU32(out.data() + BmpPaletteOffset() + 4 * i, palette[i] & 0x00FFFFFFu);
    const std::size_t stride = BmpRowStride(width, 8);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.data() + BmpPixelOffset(count) + stride * static_cast<std::size_t>(height - 1 - y),
                    indices + static_cast<std::size_t>(y) * strideInBytes, static_cast<std::size_t>(width));
    }
    return out;
}

} // namespace platform::formats
