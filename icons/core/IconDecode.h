#pragma once

// Decoding of the single images an icon group points at, shared by the PE, NE and ICO readers.

#include "icons/core/IconReader.h"

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace icons::detail {

// One image of an icon group: its bytes (a DIB with its AND mask, or a PNG stream).
struct ImageEntry {
    std::span<const std::uint8_t> Data;
};

// Width, height and bits per pixel read from the image's own header, which are more
// trustworthy than the group's directory entry.
struct ImageShape {
    int Width = 0;
    int Height = 0;
    int Bits = 0;
};

std::optional<ImageShape> PeekShape(std::span<const std::uint8_t> data);

base::Result<ArgbImage, IconError> DecodeImage(std::span<const std::uint8_t> data, const PngDecoder& png);

// The icons a file's images give, each image decoded once however many groups list it, and
// all of them within kIconPixelBudget. Each kept result is one IconSide × IconSide icon.
class ImageCache {
public:
    base::Result<ArgbImage, IconError> Icon(std::span<const std::uint8_t> data, const ImageShape& shape,
                                            const PngDecoder& png);

private:
    struct Key {
        const std::uint8_t* Data;
        std::size_t Size;
        auto operator<=>(const Key&) const = default;
    };
    std::map<Key, base::Result<ArgbImage, IconError>> done_;
    std::uint64_t pixelsLeft_ = kIconPixelBudget;
};

// Picks the group's best image (32 × 32 and deepest first, else the nearest size) and
// decodes it, falling back to the next best when one cannot be decoded. With a cache, through it.
base::Result<ArgbImage, IconError> DecodeGroup(const std::vector<ImageEntry>& entries, const PngDecoder& png,
                                               ImageCache* cache = nullptr);

}  // namespace icons::detail
