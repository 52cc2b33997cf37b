#include "images/core/NamedFileSize.h"

#include "images/core/JpegSupport.h"
#include "io/RegularFile.h"

namespace images {
namespace {

constexpr std::size_t kFirstRead = std::size_t{64} << 10;

// Whether a reader's failure on a prefix could go away with more of the file: it met the end
// of what it was given. libjpeg meets it as a missing marker or table, so any JPEG failure but
// a missing start of image counts.
bool RanOffTheEnd(const ImageError& error) {
    switch (error.Kind) {
    case ImageErrorKind::Jpeg: return error.JpegCode != JERR_NO_SOI;
    case ImageErrorKind::Format:
        switch (error.Reason) {
        case gfx::FormatError::BmpTruncated:
        case gfx::FormatError::IcoTruncated:
        case gfx::FormatError::IcoEntryOutside:
        case gfx::FormatError::MetafileTruncated:
        case gfx::FormatError::GifTruncated: return true;
        default: return false;
        }
    case ImageErrorKind::CannotOpen:
    case ImageErrorKind::CannotCreate: break;
    }
    return false;
}

}  // namespace

SizeResult MeasureNamedFile(SizeReader reader, const std::string& path) {
    auto opened = io::RegularFile::Open(path);
    if (!opened) return SizeResult::Fail(ImageError::Open(path, opened.Error()));
    io::RegularFile& file = opened.Value();
    if (reader == SizeReader::None) return ImageSize{};
    const bool whole = reader == SizeReader::Bmp;
    for (std::size_t want = kFirstRead;; want *= 4) {
        auto bytes = whole ? file.All() : file.Prefix(want);
        if (!bytes) return SizeResult::Fail(ImageError::Open(path, bytes.Error()));
        auto size = MeasureSize(reader, *bytes);
        if (size || whole || file.ReadWhole() || !RanOffTheEnd(size.Error())) return size;
    }
}

}  // namespace images
