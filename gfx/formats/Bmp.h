#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/Image.h"
#include "gfx/formats/Dib.h"
#include "gfx/formats/FormatError.h"

namespace gfx {

// The file header in front of a BMP file's bitmap: "BM", file size, two reserved words, pixel offset.
inline constexpr std::size_t kBmpFileHeaderSize = 14;

// Decodes a whole BMP file: 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8, bit fields,
// top-down rows, the OS/2 1.x and 2.x headers and the Windows 3 to 5 headers.
Result<base::ArgbImage, FormatError> DecodeBmp(std::span<const std::uint8_t> file);

// Reads only the headers: the bitmap's width and height (height positive for top-down files).
SizeResult ReadBmpSize(std::span<const std::uint8_t> file);

// The size from the headers, once the file is known to hold every pixel they declare
// (CheckDibPixels): nothing is decoded, so the cost follows the file, not the declared size.
SizeResult MeasureBmpFile(std::span<const std::uint8_t> file);

// The same from the file's head (BmpHeadSize bytes) and its size alone, for an uncompressed
// file; nothing for a run-length one, whose stream must be walked (MeasureBmpFile).
std::optional<SizeResult> MeasureBmpHead(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// The most bytes a BMP file's headers, masks and palette take in front of the pixels when its
// pixel offset does not say more.
inline constexpr std::size_t kBmpMaxHeadSize = kBmpFileHeaderSize + kV5HeaderSize + 16 + 256 * 4;

// How many leading bytes of a file of `fileSize` bytes a reader of its headers needs, from the
// first kBmpFileHeaderSize of them (fewer: all of the file).
std::uint64_t BmpHeadSize(std::span<const std::uint8_t> fileHeader, std::uint64_t fileSize);

// Where the rows of an uncompressed 24-bit BMP lie, from its head (BmpHeadSize bytes) and the
// size of the whole file: for a reader that streams the rows from the file. None for every
// other kind of BMP, and for a file too short for its rows.
struct Bmp24Layout {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    std::uint64_t PixelOffset = 0;
    std::size_t Stride = 0;
    // The file offset of picture row y, top row 0.
    std::uint64_t RowOffset(int y) const {
        const int stored = TopDown ? y : Height - 1 - y;
        return PixelOffset + Stride * static_cast<std::uint64_t>(stored);
    }
};
std::optional<Bmp24Layout> ReadBmp24Layout(std::span<const std::uint8_t> head, std::uint64_t fileSize);

// The stored rows of an uncompressed 24-bit BMP, top row first, pointing into the file's own
// bytes (B, G, R per pixel), for a writer that can take them without a decoded copy. None for
// every other kind of BMP, and for files that DecodeBmp refuses.
struct Bmp24Rows {
    int Width = 0;
    int Height = 0;
    std::vector<const std::uint8_t*> Rows;
};
std::optional<Bmp24Rows> ViewBmp24Rows(std::span<const std::uint8_t> file);

// Bytes in one stored row of a BMP with this width and bit depth (rows are padded to 4 bytes).
inline std::size_t BmpRowStride(int width, int bitsPerPixel) { return DibRowStride(width, bitsPerPixel); }

// A bitmap's resolution as its info header keeps it: biXPelsPerMeter and biYPelsPerMeter,
// signed as the format has them; 0 where the file gives none.
struct BmpResolution {
    std::int32_t XPelsPerMetre = 0;
    std::int32_t YPelsPerMetre = 0;
    bool operator==(const BmpResolution&) const = default;
};
// What the files written here say when nothing else is known: 96 pixels per inch.
inline constexpr BmpResolution kBmpDefaultResolution{3780, 3780};

// The resolution in a BMP file's head: from an info header of 40 bytes or more (Windows 3 to 5,
// and OS/2 2.x's full one); the OS/2 1.x header and a shortened OS/2 2.x one have none.
BmpResolution ReadBmpResolution(std::span<const std::uint8_t> head);

// The 14-byte file header and the 40-byte info header of a bottom-up, uncompressed BMP with a
// palette of paletteCount entries (0 for 24 bits), followed by the palette left zeroed, then the
// pixel area left zeroed: a caller fills the palette at BmpPaletteOffset and the rows at
// BmpPixelOffset.
std::vector<std::uint8_t> BmpSkeleton(int width, int height, int bitsPerPixel, int paletteCount);
// The same file's headers and zeroed palette alone (BmpPixelOffset bytes), and its whole size,
// for a writer that puts the rows in place one at a time.
std::vector<std::uint8_t> BmpHeaders(int width, int height, int bitsPerPixel, int paletteCount,
                                     BmpResolution resolution = kBmpDefaultResolution);
std::uint64_t BmpFileSize(int width, int height, int bitsPerPixel, int paletteCount);
inline constexpr std::size_t BmpPaletteOffset() { return kBmpFileHeaderSize + kInfoHeaderSize; }
inline std::size_t BmpPixelOffset(int paletteCount) {
    return BmpPaletteOffset() + 4 * static_cast<std::size_t>(paletteCount);
}

// A 24-bit BMP of width x height pixels taken from rows of 0xAARRGGBB pixels (alpha ignored),
// top row first, strideInPixels apart.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::uint32_t* argb, std::size_t strideInPixels);

// An 8-bit palette BMP from rows of palette indices, top row first, strideInBytes apart, and a
// palette of at most 256 colours 0x00RRGGBB.
std::vector<std::uint8_t> EncodeBmp8(int width, int height, const std::uint8_t* indices, std::size_t strideInBytes,
                                     std::span<const std::uint32_t> palette);

}  // namespace gfx
