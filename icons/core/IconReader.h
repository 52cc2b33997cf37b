#pragma once

#include "icons/core/IconImage.h"
#include "base/Result.h"
#include "gfx/formats/Png.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace icons {

enum class IconError {
    NotSupported,  // not a PE, NE or ICO file
    CannotOpen,    // the file could not be read
    TooLarge,      // the file is larger than the reader accepts
    NoSuchIcon,    // index outside the file's icons
    BadGroup,      // the icon group is missing, truncated or empty
    BadImage,      // no image of the group could be decoded
    OverBudget,    // the file's images together have more pixels than the reader decodes
};

const char* IconErrorText(IconError error);

// What both programs say of a file that holds no icon.
inline constexpr const char* kNoIconsInFile = "No icons in file";

// Decodes a PNG stream to ARGB; the reader calls it for PNG-compressed icon images.
// It may return nothing for a stream it cannot decode. The reader checks the PNG's
// declared size before calling, so the decoder only ever sees images of at most 1024 × 1024.
using PngDecoder = gfx::PngDecoder;

enum class FileKind { Unknown, Pe, Ne, Ico };

FileKind DetectKind(std::span<const std::uint8_t> bytes);

// A file's icons are counted up to this; the result list of a search has four places for it,
// and it bounds what one file can make the screen hold (an image of 4 kB per icon).
inline constexpr int MaxIcons = 9999;

// The pixels of all the images decoded from one file, together: 16 images of 1024 × 1024, 256
// of 256 × 256 or 16384 of 32 × 32. Each image counts once however many groups list it, and at
// least as a 32 × 32 icon.
inline constexpr std::uint64_t kIconPixelBudget = std::uint64_t{16} << 20;

// A file's icon directory, read once, for taking many icons of one file: each icon then costs
// its own images only. The bytes must outlive it.
class IconLibrary {
public:
    explicit IconLibrary(std::span<const std::uint8_t> bytes);
    FileKind Kind() const { return kind_; }
    int Count() const { return count_; }
    base::Result<ArgbImage, IconError> Extract(int index, const PngDecoder& png) const;

private:
    struct Index;
    std::span<const std::uint8_t> bytes_;
    FileKind kind_;
    int count_ = 0;
    std::shared_ptr<Index> index_;  // and the decoded images, which the copies share
};

// The number of icons: PE and NE files count their icon groups, an ICO file counts one.
// 0 for a file of no supported kind or without icons.
int IconCount(std::span<const std::uint8_t> bytes);

// Icon `index` (0-based) as a 32 × 32 image with transparency. From a group the 32 × 32
// image of the greatest colour depth is taken; a group without one gives its image nearest
// in size, scaled. PNG-compressed images need `png`; without it they count as undecodable.
base::Result<ArgbImage, IconError> ExtractIcon(std::span<const std::uint8_t> bytes, int index, const PngDecoder& png);

// Files above this size are not read at all: no program file that holds icons comes near it.
inline constexpr std::uintmax_t MaxIconFileSize = 256u * 1024u * 1024u;

base::Result<std::vector<std::uint8_t>, IconError> ReadIconFile(const std::string& path);

// The same operations on a file by path, as the icon screen and the search use them.
int IconCountOfFile(const std::string& path);
base::Result<ArgbImage, IconError> ExtractIconFromFile(const std::string& path, int index, const PngDecoder& png);

}  // namespace icons
