#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Image.h"
#include "gfx/formats/FormatError.h"

namespace gfx {

// The device-independent bitmap: one decoder for the pixels of BMP files and of icon images.

// The info header's first field is its size, which tells its kind.
inline constexpr std::uint32_t kCoreHeaderSize = 12;      // OS/2 1.x: 16-bit width and height
inline constexpr std::uint32_t kOs2ShortHeaderSize = 16;  // OS/2 2.x cut after the bit count
inline constexpr std::uint32_t kInfoHeaderSize = 40;      // Windows 3: masks, if any, follow it
inline constexpr std::uint32_t kV2HeaderSize = 52;        // red, green and blue masks inside
inline constexpr std::uint32_t kV3HeaderSize = 56;        // and the alpha mask
inline constexpr std::uint32_t kOs2HeaderSize = 64;       // OS/2 2.x in full
inline constexpr std::uint32_t kV4HeaderSize = 108;       // and a colour space
inline constexpr std::uint32_t kV5HeaderSize = 124;       // and a colour profile

// Compression values of the info header.
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiRle8 = 1;
inline constexpr std::uint32_t kBiRle4 = 2;
inline constexpr std::uint32_t kBiBitFields = 3;
inline constexpr std::uint32_t kBiAlphaBitFields = 6;

// BMP files above this many pixels are refused before anything is allocated.
inline constexpr std::uint64_t kMaxBmpPixels = std::uint64_t{1} << 27;
// An icon directory says 1 to 256, but the images' own headers may be larger (a program's
// banner kept as an icon group); this caps every allocation the icon decoder makes, at 4 MB.
inline constexpr int kMaxIconSide = 1024;

// A BMP file's bitmap follows its file header and says where its pixels start; an icon
// image is headless: its stored height covers the colour image and the AND mask below it, and
// its pixels follow the palette.
enum class DibContainer { BmpFile, IconImage };

// One channel of a bit-field pixel: where its bits are and how to widen them to 8 bits.
struct DibChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    static DibChannel From(std::uint32_t mask);
    std::uint32_t Extract(std::uint32_t pixel, std::uint32_t absent) const;
};

// A bitmap's header, masks and palette, read and checked.
struct DibInfo {
    DibContainer Container = DibContainer::BmpFile;
    int Width = 0;
    int Height = 0;  // always positive, of the colour image alone; TopDown tells the row order
    bool TopDown = false;
    int BitCount = 0;
    std::uint32_t Compression = kBiRgb;
    DibChannel Red, Green, Blue, Alpha;
    std::vector<std::uint32_t> Palette;  // 0xFFRRGGBB
    std::size_t PixelOffset = 0;         // within the bytes given
};

// Reads the info header at `headerAt`, then its masks and palette. For a BMP file, the pixels
// start at `pixelOffset` (0: right behind the palette). Without `wantPalette` the palette is
// checked but not kept.
Result<DibInfo, FormatError> ReadDibInfo(std::span<const std::uint8_t> bytes, std::size_t headerAt,
                                         DibContainer container, std::uint32_t pixelOffset, bool wantPalette);

// The picture, rows top first. A BMP file's pixels are opaque unless alpha bit fields say
// otherwise; run-length pixels the stream never reaches stay black. An icon image takes its
// transparency from the AND mask (1 = transparent), or from its alpha bytes at 32 bits, where
// the mask may be missing.
Result<base::ArgbImage, FormatError> DecodeDib(const DibInfo& info, std::span<const std::uint8_t> bytes);

// Whether the bytes hold every pixel the header declares: the whole of an uncompressed bitmap,
// or a run-length stream that ends in its end-of-bitmap mark (or at the top row) rather than by
// running out. Walks no more than the bytes; decodes nothing. BmpTruncated otherwise.
std::optional<FormatError> CheckDibPixels(const DibInfo& info, std::span<const std::uint8_t> bytes);

// Bytes in one stored row of a bitmap with this width and bit depth (rows are padded to 4 bytes).
std::size_t DibRowStride(int width, int bitCount);

// An icon image's bitmap (a headless DIB with its AND mask): its shape from the header alone,
// and the whole picture.
struct DibShape {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
};
Result<DibShape, FormatError> ReadIconDibShape(std::span<const std::uint8_t> image);
Result<base::ArgbImage, FormatError> DecodeIconDib(std::span<const std::uint8_t> image);

}  // namespace gfx
