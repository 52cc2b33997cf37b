#include "images/core/NamedFileSize.h"

#include "gfx/formats/Apng.h"
#include "images/core/JpegSupport.h"
#include "io/FileStreams.h"
#include "io/RegularFile.h"

namespace images {
namespace {

constexpr std::size_t kFirstRead = std::size_t{64} << 10;

// The readers whose answer on a file's first bytes is the answer on the whole file whenever
// they give one, and whose failure says when they met the end of those bytes.
bool ReadsAPrefix(SizeReader reader) {
    switch (reader) {
    case SizeReader::Jpeg:
    case SizeReader::Gif:
    case SizeReader::Png:
    case SizeReader::Ico:
    case SizeReader::Metafile: return true;
    default: return false;
    }
}

// Whether a reader's failure on a prefix could go away with more of the file: it met the end
// of what it was given. libjpeg meets it as a missing marker or table, so any JPEG failure but
// a missing start of image counts.
bool RanOffTheEnd(const ImageError& error) {
    switch (error.Kind) {
    case ImageErrorKind::Jpeg: return error.JpegCode != JERR_NO_SOI;
    case ImageErrorKind::Format:
        switch (error.Reason) {
        case gfx::FormatError::IcoTruncated:
        case gfx::FormatError::IcoEntryOutside:
        case gfx::FormatError::MetafileTruncated:
        case gfx::FormatError::GifTruncated: return true;
        default: return false;
        }
    case ImageErrorKind::CannotOpen:
    case ImageErrorKind::CannotCreate:
    case ImageErrorKind::JpegTooManyScans:
    case ImageErrorKind::JpegNoCompleteScan: break;
    }
    return false;
}

template <typename Measure>
auto WithWhatItNeeds(SizeReader reader, const std::string& path, Measure measure) -> decltype(measure({})) {
    using R = decltype(measure({}));
    auto opened = io::RegularFile::Open(path);
    if (!opened) return R::Fail(ImageError::Open(path, opened.Error()));
    io::RegularFile& file = opened.Value();
    if (reader == SizeReader::None) return measure({});
    const bool prefix = ReadsAPrefix(reader);
    for (std::size_t want = kFirstRead;; want *= 4) {
        auto bytes = prefix ? file.Prefix(want) : file.All();
        if (!bytes) return R::Fail(ImageError::Open(path, bytes.Error()));
        auto result = measure(*bytes);
        if (!prefix || file.ReadWhole()) return result;
        if (result ? reader != SizeReader::Png || gfx::PngFrameCountSettled(*bytes) : !RanOffTheEnd(result.Error()))
            return result;
    }
}

// A BMP's size needs its headers and the file's size, a JPEG's the segments up to its first
// scan, which libjpeg skips unread: both are read through a source where they need it.
bool ReadsThroughASource(SizeReader reader) { return reader == SizeReader::Bmp || reader == SizeReader::Jpeg; }

template <typename R, typename Measure>
R ThroughASource(const std::string& path, Measure measure) {
    auto file = io::FileSource::Open(path);
    if (!file) return R::Fail(ImageError::Open(path, file.Error()));
    auto result = measure(*file.Value());
    if (!result && result.Error().Kind == ImageErrorKind::CannotOpen)
        return R::Fail(ImageError::Open(path, io::FileReadError::ReadFailed));
    return result;
}

}  // namespace

MeasureResult MeasureNamedImage(SizeReader reader, const std::string& path) {
    if (ReadsThroughASource(reader))
        return ThroughASource<MeasureResult>(path, [reader](base::ByteSource& f) { return MeasureImage(reader, f); });
    return WithWhatItNeeds(reader, path,
                           [reader](std::span<const std::uint8_t> bytes) { return MeasureImage(reader, bytes); });
}

SizeResult MeasureNamedFile(SizeReader reader, const std::string& path) {
    if (ReadsThroughASource(reader))
        return ThroughASource<SizeResult>(path, [reader](base::ByteSource& f) { return MeasureSize(reader, f); });
    return WithWhatItNeeds(reader, path,
                           [reader](std::span<const std::uint8_t> bytes) { return MeasureSize(reader, bytes); });
}

}  // namespace images
