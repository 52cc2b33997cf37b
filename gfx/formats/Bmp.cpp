#include "gfx/formats/Bmp.h"

#include <algorithm>
#include <cstring>

namespace gfx {
namespace {

// The file header: "BM", then the pixel offset at byte 10; the info header follows at 14.
Result<DibInfo, FormatError> ReadBmpInfo(std::span<const std::uint8_t> file, bool wantPalette) {
    ByteReader r(file);
    if (!r.Has(2) || file[0] != 'B' || file[1] != 'M')
        return Result<DibInfo, FormatError>::Fail(FormatError::BmpBadSignature);
    if (!r.Has(kBmpFileHeaderSize)) return Result<DibInfo, FormatError>::Fail(FormatError::BmpTruncated);
    r.Seek(10);
    const std::uint32_t pixelOffset = r.ReadU32LE();
    return ReadDibInfo(file, kBmpFileHeaderSize, DibContainer::BmpFile, pixelOffset, wantPalette);
}

}  // namespace

SizeResult ReadBmpSize(std::span<const std::uint8_t> file) {
    auto info = ReadBmpInfo(file, false);
    if (!info) return SizeResult::Fail(info.Error());
    return PixelSize{info->Width, info->Height};
}

SizeResult MeasureBmpFile(std::span<const std::uint8_t> file) {
    auto info = ReadBmpInfo(file, false);
    if (!info) return SizeResult::Fail(info.Error());
    if (auto e = CheckDibPixels(*info, file)) return SizeResult::Fail(*e);
    return PixelSize{info->Width, info->Height};
}

std::optional<SizeResult> MeasureBmpHead(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    auto info = ReadBmpInfo(head, false);
    if (!info) return SizeResult::Fail(info.Error());
    if (info->Compression == kBiRle8 || info->Compression == kBiRle4) return std::nullopt;
    const std::uint64_t stride = DibRowStride(info->Width, info->BitCount);
    const std::uint64_t lastRow = (static_cast<std::uint64_t>(info->Width) * info->BitCount + 7) / 8;
    const std::uint64_t need = stride * (static_cast<std::uint64_t>(info->Height) - 1) + lastRow;
    if (fileSize < info->PixelOffset || fileSize - info->PixelOffset < need)
        return SizeResult::Fail(FormatError::BmpTruncated);
    return PixelSize{info->Width, info->Height};
}

std::uint64_t BmpHeadSize(std::span<const std::uint8_t> fileHeader, std::uint64_t fileSize) {
    ByteReader r(fileHeader);
    if (!r.Has(kBmpFileHeaderSize)) return fileSize;
    r.Seek(10);
    const std::uint64_t pixelOffset = r.ReadU32LE();
    return std::min<std::uint64_t>(fileSize, std::max<std::uint64_t>(pixelOffset, kBmpMaxHeadSize));
}

std::optional<Bmp24Layout> ReadBmp24Layout(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    auto parsed = ReadBmpInfo(head, false);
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
    if (!info) return Result<base::ArgbImage, FormatError>::Fail(info.Error());
    return DecodeDib(*info, file);
}

namespace {
void PutU16(std::uint8_t* p, std::uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
}
void PutU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = v & 0xFF;
    p[1] = (v >> 8) & 0xFF;
    p[2] = (v >> 16) & 0xFF;
    p[3] = (v >> 24) & 0xFF;
}
}  // namespace

std::uint64_t BmpFileSize(int width, int height, int bitsPerPixel, int paletteCount) {
    return BmpPixelOffset(paletteCount) +
           std::uint64_t{BmpRowStride(width, bitsPerPixel)} * static_cast<std::uint64_t>(height);
}

std::vector<std::uint8_t> BmpSkeleton(int width, int height, int bitsPerPixel, int paletteCount) {
    std::vector<std::uint8_t> out = BmpHeaders(width, height, bitsPerPixel, paletteCount);
    out.resize(static_cast<std::size_t>(BmpFileSize(width, height, bitsPerPixel, paletteCount)), 0);
    return out;
}

std::vector<std::uint8_t> BmpHeaders(int width, int height, int bitsPerPixel, int paletteCount) {
    const std::size_t stride = BmpRowStride(width, bitsPerPixel);
    const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
    const std::size_t offBits = BmpPixelOffset(paletteCount);
    std::vector<std::uint8_t> out(offBits, 0);
    std::uint8_t* h = out.data();
    h[0] = 'B';
    h[1] = 'M';
    PutU32(h + 2, static_cast<std::uint32_t>(offBits + imageBytes));
    PutU32(h + 10, static_cast<std::uint32_t>(offBits));
    PutU32(h + 14, kInfoHeaderSize);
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

std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels) {
    std::vector<std::uint8_t> out = BmpSkeleton(width, height, 24, 0);
    const std::size_t stride = BmpRowStride(width, 24);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* src = argb + static_cast<std::size_t>(y) * strideInPixels;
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
    const int count = static_cast<int>(std::min<std::size_t>(palette.size(), 256));
    std::vector<std::uint8_t> out = BmpSkeleton(width, height, 8, count);
    for (int i = 0; i < count; ++i) PutU32(out.data() + BmpPaletteOffset() + 4 * i, palette[i] & 0x00FFFFFFu);
    const std::size_t stride = BmpRowStride(width, 8);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.data() + BmpPixelOffset(count) + stride * static_cast<std::size_t>(height - 1 - y),
                    indices + static_cast<std::size_t>(y) * strideInBytes, static_cast<std::size_t>(width));
    }
    return out;
}

}  // namespace gfx
