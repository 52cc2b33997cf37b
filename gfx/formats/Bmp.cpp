/*
 * Reads and writes BMP files. Reading starts in one helper that checks the file header and leaves
 * the info header to the DIB code; its callers differ in how much they ask of the pixels. Some
 * need only a file's head and its full size, and BmpHeadSize tells how much to load for them.
 * Writing builds up in steps: the headers with a blank palette, then zeroed pixels, then an
 * encoder that fills in the rows bottom first.
 */
#include "gfx/formats/Bmp.h"

#include <algorithm>
#include <cstring>

#include "base/ByteWriter.h"

namespace gfx {
namespace {

// The file header: "BM", then the pixel offset at byte 10; the info header follows at 14.
Result<DibInfo, FormatError> ReadBmpInfo(std::span<const std::uint8_t> file, bool wantPalette) {
    ByteReader r(file);
    // Two bytes are enough to tell a foreign file, so a short one without BM has a bad signature,
    // and only one that starts with BM is truncated.
    if (!r.Has(2) || file[0] != 'B' || file[1] != 'M') return base::Fail(FormatError::BmpBadSignature);
    if (!r.Has(kBmpFileHeaderSize)) return base::Fail(FormatError::BmpTruncated);
    r.Seek(10);
    const std::uint32_t pixelOffset = r.ReadU32LE();
    return ReadDibInfo(file, kBmpFileHeaderSize, DibContainer::BmpFile, pixelOffset, wantPalette);
}

}  // namespace

SizeResult ReadBmpSize(std::span<const std::uint8_t> file) {
    // Goes by the headers alone, with no look at whether the pixels are there; MeasureBmpFile
    // checks that as well.
    auto info = ReadBmpInfo(file, false);
    if (!info) return base::Fail(info.Error());
    return base::Size{info->Width, info->Height};
}

SizeResult MeasureBmpFile(std::span<const std::uint8_t> file) {
    auto info = ReadBmpInfo(file, false);
    if (!info) return base::Fail(info.Error());
    if (auto e = CheckDibPixels(*info, file)) return base::Fail(*e);
    return base::Size{info->Width, info->Height};
}

std::optional<SizeResult> MeasureBmpHead(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    auto info = ReadBmpInfo(head, false);
    if (!info) return base::Fail(info.Error());
    // Width and height do not give the length of run-length coded rows, so the head cannot tell
    // whether they are complete. The empty answer means just that, not a failure.
    if (info->Compression == kBiRle8 || info->Compression == kBiRle4) return std::nullopt;
    const std::uint64_t stride = DibRowStride(info->Width, info->BitCount);
    const std::uint64_t lastRow = (static_cast<std::uint64_t>(info->Width) * info->BitCount + 7) / 8;
    // The last row may lack its padding: 3 x 2 at 24 bits needs 12 + 9 = 21 bytes, not 24. Height
    // must be at least 1, or the unsigned subtraction wraps.
    const std::uint64_t need = stride * (static_cast<std::uint64_t>(info->Height) - 1) + lastRow;
    // The first test keeps the subtraction in the second from wrapping.
    if (fileSize < info->PixelOffset || fileSize - info->PixelOffset < need)
        return base::Fail(FormatError::BmpTruncated);
    return base::Size{info->Width, info->Height};
}

std::uint64_t BmpHeadSize(std::span<const std::uint8_t> fileHeader, std::uint64_t fileSize) {
    ByteReader r(fileHeader);
    if (!r.Has(kBmpFileHeaderSize)) return fileSize;
    r.Seek(10);
    const std::uint64_t pixelOffset = r.ReadU32LE();
    // The head reaches at least to the pixels' offset, however far in that is; an offset past the
    // end is cut to the file's size.
    return std::min<std::uint64_t>(fileSize, std::max<std::uint64_t>(pixelOffset, kBmpMaxHeadSize));
}

std::optional<Bmp24Layout> ReadBmp24Layout(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    auto parsed = ReadBmpInfo(head, false);
    // Bad headers, another depth, compression and, further down, missing pixels all give the same
    // empty answer; a caller who needs the reason must use the measuring functions.
    if (!parsed || parsed->BitCount != 24 || parsed->Compression != kBiRgb) return std::nullopt;
    const DibInfo& info = parsed.Value();
    Bmp24Layout layout;
    layout.Width = info.Width;
    layout.Height = info.Height;
    layout.TopDown = info.TopDown;
    layout.PixelOffset = info.PixelOffset;
    layout.Stride = BmpRowStride(info.Width, 24);
    // The last stored row may lack its padding.
    const std::uint64_t need = layout.Stride * (static_cast<std::uint64_t>(info.Height) - 1) +
                               3 * static_cast<std::uint64_t>(info.Width);
    if (fileSize < info.PixelOffset || fileSize - info.PixelOffset < need) return std::nullopt;
    return layout;
}

// The rows point into file and no pixel is copied, so the view holds only while file's bytes stay
// in place.
std::optional<Bmp24Rows> ViewBmp24Rows(std::span<const std::uint8_t> file) {
    auto layout = ReadBmp24Layout(file, file.size());
    if (!layout) return std::nullopt;
    Bmp24Rows view;
    view.Width = layout->Width;
    view.Height = layout->Height;
    view.Rows.resize(static_cast<std::size_t>(layout->Height));
    for (int y = 0; y < layout->Height; ++y)
        view.Rows[static_cast<std::size_t>(y)] = file.data() + layout->RowOffset(y);
    return view;
}

Result<base::ArgbImage, FormatError> DecodeBmp(std::span<const std::uint8_t> file) {
    auto info = ReadBmpInfo(file, true);
    if (!info) return base::Fail(info.Error());
    return DecodeDib(*info, file);
}

std::uint64_t BmpFileSize(int width, int height, int bitsPerPixel, int paletteCount) {
    return BmpPixelOffset(paletteCount) +
           std::uint64_t{BmpRowStride(width, bitsPerPixel)} * static_cast<std::uint64_t>(height);
}

std::vector<std::uint8_t> BmpSkeleton(int width, int height, int bitsPerPixel, int paletteCount) {
    std::vector<std::uint8_t> out = BmpHeaders(width, height, bitsPerPixel, paletteCount);
    // The zeros also serve as the row padding, which the encoders do not write.
    out.resize(static_cast<std::size_t>(BmpFileSize(width, height, bitsPerPixel, paletteCount)), 0);
    return out;
}

BmpResolution ReadBmpResolution(std::span<const std::uint8_t> head) {
    constexpr std::size_t kXPelsAt = kBmpFileHeaderSize + 24;
    ByteReader r(head);
    if (!r.HasAt(kBmpFileHeaderSize, 4)) return {};
    r.Seek(kBmpFileHeaderSize);
    // A shorter, older info header has no resolution fields; what lies at their place is palette
    // or pixels.
    if (r.ReadU32LE() < kInfoHeaderSize || !r.HasAt(kXPelsAt, 8)) return {};
    r.Seek(kXPelsAt);
    BmpResolution resolution;
    resolution.XPelsPerMetre = static_cast<std::int32_t>(r.ReadU32LE());
    resolution.YPelsPerMetre = static_cast<std::int32_t>(r.ReadU32LE());
    return resolution;
}

std::vector<std::uint8_t> BmpHeaders(int width, int height, int bitsPerPixel, int paletteCount,
                                     BmpResolution resolution) {
    const std::size_t stride = BmpRowStride(width, bitsPerPixel);
    const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
    const std::size_t offBits = BmpPixelOffset(paletteCount);
    std::vector<std::uint8_t> out;
    out.reserve(offBits);
    base::ByteWriter w(out);
    // The file header: "BM", the file size, two reserved words, the pixel offset.
    w.WriteU8('B');
    w.WriteU8('M');
    w.WriteU32LE(static_cast<std::uint32_t>(offBits + imageBytes));
    w.WriteU32LE(0);
    w.WriteU32LE(static_cast<std::uint32_t>(offBits));
    // The Windows 3 info header.
    w.WriteU32LE(kInfoHeaderSize);
    w.WriteI32LE(width);
    w.WriteI32LE(height);  // positive: bottom row first
    w.WriteU16LE(1);       // planes
    w.WriteU16LE(static_cast<std::uint16_t>(bitsPerPixel));
    w.WriteU32LE(0);  // no compression
    w.WriteU32LE(static_cast<std::uint32_t>(imageBytes));
    w.WriteI32LE(resolution.XPelsPerMetre);
    w.WriteI32LE(resolution.YPelsPerMetre);
    w.WriteU32LE(static_cast<std::uint32_t>(paletteCount));
    w.WriteU32LE(0);  // every colour important
    // The palette, zero until the caller fills it; the pixels follow it.
    w.WriteZeros(offBits - out.size());
    return out;
}

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels) {
    std::vector<std::uint8_t> out = BmpSkeleton(width, height, 24, 0);
    const std::size_t stride = BmpRowStride(width, 24);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = argb + static_cast<std::size_t>(y) * strideInPixels;
        // A positive height means bottom row first, so row 0 goes last: for 3 x 2 it lands at 54 +
        // 12 = 66, and row 1 at 54.
        std::uint8_t* dst = out.data() + BmpPixelOffset(0) + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x, dst += 3) {
            dst[0] = src[x] & 0xFF;
            dst[1] = (src[x] >> 8) & 0xFF;
            dst[2] = (src[x] >> 16) & 0xFF;
        }
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmp8(int width, int height, const std::uint8_t* indices, std::size_t strideInBytes,
                                     std::span<const std::uint32_t> palette) {
    // An 8-bit index reaches at most 256 entries, so further colours are left out. The indices are
    // copied unchecked: each must be below count to have a colour.
    const int count = static_cast<int>(std::min<std::size_t>(palette.size(), 256));
    std::vector<std::uint8_t> out = BmpSkeleton(width, height, 8, count);
    // The writer appends, while the palette's place in out already exists, so the entries are
    // built apart and copied over the zeros.
    std::vector<std::uint8_t> entries;
    base::ByteWriter w(entries);
    for (int i = 0; i < count; ++i) w.WriteU32LE(palette[i] & 0x00FFFFFFu);
    std::copy(entries.begin(), entries.end(), out.begin() + static_cast<std::ptrdiff_t>(BmpPaletteOffset()));
    const std::size_t stride = BmpRowStride(width, 8);
    for (int y = 0; y < height; ++y) {
        // Copies width bytes, not the stride, as the source need not hold any padding.
        std::memcpy(out.data() + BmpPixelOffset(count) + stride * static_cast<std::size_t>(height - 1 - y),
                    indices + static_cast<std::size_t>(y) * strideInBytes, static_cast<std::size_t>(width));
    }
    return out;
}

}  // namespace gfx
