/*
 * Measures an image file into its format name, stored and displayed size, orientation and frame
 * count. The form taking bytes does the full work for each kind. The form taking a source first
 * decides how much of the file to read, then either finishes by itself (JPEG, most BMP files) or
 * hands the bytes to the first form. DisplayedSizeNote explains afterwards why the stored and
 * displayed sizes differ.
 */
#include "images/core/ImageMeasure.h"

#include "gfx/formats/Apng.h"
#include "gfx/formats/Exif.h"
#include "gfx/formats/Heif.h"
#include "gfx/formats/Jxl.h"
#include "gfx/formats/Svg.h"
#include "gfx/formats/Webp.h"
#include "images/core/HeaderReaders.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "gfx/formats/Bmp.h"

namespace images {
namespace {

const char* FormatName(SizeReader reader) {
    switch (reader) {
    case SizeReader::Jpeg: return "jpeg";
    case SizeReader::Gif: return "gif";
    case SizeReader::Png: return "png";
    case SizeReader::Bmp: return "bmp";
    case SizeReader::Ico: return "ico";
    case SizeReader::Metafile: return "metafile";
    case SizeReader::Webp: return "webp";
    case SizeReader::Heif: return "heif";
    case SizeReader::Jxl: return "jxl";
    case SizeReader::Svg: return "svg";
    case SizeReader::Apng: return "apng";
    case SizeReader::None: break;
    }
    return "";
}

MeasureResult Measured(SizeReader reader, const gfx::InfoResult& info) {
    if (!info) return base::Fail(ImageError::Format(info.Error()));
    return MeasuredImage{FormatName(reader), *info};
}

}  // namespace

MeasureResult MeasureImage(SizeReader reader, std::span<const std::uint8_t> file) {
    switch (reader) {
    case SizeReader::Webp: return Measured(reader, gfx::ReadWebpInfo(file));
    case SizeReader::Jxl: return Measured(reader, gfx::ReadJxlInfo(file));
    case SizeReader::Svg: return Measured(reader, gfx::ReadSvgInfo(file));
    case SizeReader::Apng: return Measured(reader, gfx::ReadApngInfo(file));
    case SizeReader::Heif: {
        // One reader serves both kinds, so the name comes from what the file contains and not from
        // its extension.
        auto heif = gfx::ReadHeifInfo(file);
        if (!heif) return base::Fail(ImageError::Format(heif.Error()));
        return MeasuredImage{heif->Kind == gfx::HeifKind::Avif ? "avif" : "heif", heif->Image};
    }
    case SizeReader::Jpeg: {
        auto size = GetJpegSize(file);
        if (!size) return base::Fail(size.Error());
        // Cut before the orientation is applied, so the displayed size is made from the same
        // 16-bit sides as the stored one.
        const base::Size stored{static_cast<std::uint16_t>(size->Width), static_cast<std::uint16_t>(size->Height)};
        const int orientation = gfx::ReadJpegOrientation(file);
        return MeasuredImage{"jpeg", {stored, gfx::Orient(stored, orientation), orientation, 1}};
    }
    default: break;
    }
    // The remaining older kinds have no orientation, so their displayed size is the stored one.
    // None also ends here, as a success with 0 x 0 and an empty format name.
    auto size = MeasureStoredSize(reader, file);
    if (!size) return base::Fail(size.Error());
    const std::uint32_t frames = reader == SizeReader::Png ? gfx::PngFrameCount(file) : 1;
    return MeasuredImage{FormatName(reader), gfx::Upright({size->Width, size->Height}, frames)};
}

MeasureResult MeasureImage(SizeReader reader, base::ByteSource& file) {
    const std::uint64_t size = file.Size();
    // Reads the first `count` bytes, or the whole file if it is shorter. A read that returns fewer
    // bytes than asked counts as failed, so no reader is given a buffer with an unfilled tail.
    auto read = [&file, size](std::uint64_t count) -> std::optional<std::vector<std::uint8_t>> {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(count, size)));
        if (file.ReadAt(0, bytes) != static_cast<std::int64_t>(bytes.size())) return std::nullopt;
        return bytes;
    };
    const MeasureResult cannotRead = base::Fail(ImageError::Open({}));
    switch (reader) {
    case SizeReader::Jpeg: {
        // Set by GetJpegSize only on success; it then bounds the second read, which fetches the
        // segments libjpeg skipped.
        std::uint64_t headerEnd = 0;
        auto jpeg = GetJpegSize(file, &headerEnd);
        if (!jpeg) return base::Fail(jpeg.Error());
        // The EXIF segment is among those before the first scan.
        auto head = read(headerEnd);
        if (!head) return cannotRead;
        const base::Size stored{static_cast<std::uint16_t>(jpeg->Width), static_cast<std::uint16_t>(jpeg->Height)};
        const int orientation = gfx::ReadJpegOrientation(*head);
        return MeasuredImage{"jpeg", {stored, gfx::Orient(stored, orientation), orientation, 1}};
    }
    case SizeReader::Png: {
        auto head = read(kPngHeadBytes);
        if (!head) return cannotRead;
        return MeasureImage(reader, *head);
    }
    case SizeReader::Bmp: {
        // Read in two steps: the fixed file header comes first, because BmpHeadSize needs it to
        // tell how far the remaining headers reach.
        auto fileHeader = read(gfx::kBmpFileHeaderSize);
        if (!fileHeader) return cannotRead;
        auto head = read(gfx::BmpHeadSize(*fileHeader, size));
        if (!head) return cannotRead;
        // Two layers: an empty optional means the headers alone cannot settle it, and a filled one
        // holds either an error or the size. The file's size goes in too, as the pixels themselves
        // are not read.
        auto measured = gfx::MeasureBmpHead(*head, size);
        if (!measured) break;  // run lengths: walked whole below
        if (!*measured) return base::Fail(ImageError::Format(measured->Error()));
        const base::Size stored{static_cast<std::uint16_t>((*measured)->Width),
                                static_cast<std::uint16_t>((*measured)->Height)};
        return MeasuredImage{FormatName(reader), gfx::Upright(stored, 1)};
    }
    default: break;
    }
    // Reached by the kinds without a case above and by the BMP files that left the switch early.
    auto whole = read(size);
    if (!whole) return cannotRead;
    return MeasureImage(reader, *whole);
}

std::string DisplayedSizeNote(const MeasuredImage& image) {
    const gfx::ImageInfo& info = image.Info;
    // Compares sizes only, so a half turn, a mirroring or a quarter turn of a square image gives
    // no note.
    if (info.Displayed == info.Stored) return {};
    const bool turned = gfx::OrientationSwaps(info.Orientation);
    // Turns the stored size first; a difference that remains must be a crop. Stored 4000 x 3000
    // with orientation 6 gives 3000 x 4000: if that is displayed, the image was only turned, while
    // 3000 x 3000 means cropped and turned.
    const bool cropped = gfx::Orient(info.Stored, info.Orientation) != info.Displayed;
    // Without a crop the sizes can differ only by swapped sides, so the last branch need not test
    // `turned`.
    std::string note = cropped
                           ? (turned ? "Cropped and turned by its orientation" : "Cropped")
                           : (image.Format == "jpeg" ? "Turned by its EXIF orientation" : "Turned by its orientation");
    // U+00D7 MULTIPLICATION SIGN between the sides.
    return note + " (stored " + std::to_string(info.Stored.Width) + " \u00d7 " + std::to_string(info.Stored.Height) +
           ")";
}

}  // namespace images
