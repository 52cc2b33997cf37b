#include "images/core/HeaderReaders.h"

#include "gfx/formats/Bmp.h"
#include "gfx/formats/Gif.h"
#include "gfx/formats/Ico.h"
#include "gfx/formats/Metafile.h"
#include "gfx/formats/Png.h"
#include "images/core/ImageMeasure.h"
#include "images/core/JpegSupport.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace images {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds only plain data, so the longjmp of an error passes over nothing that needs destroying.
// Read through a source, libjpeg skips the segments before the frame without reading them.
bool ReadJpegHeader(base::ByteSource& file, detail::SourceManager* source, gfx::PixelSize* size,
                    detail::JpegErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    cinfo.err = detail::InstallJpegErrors(*errors);
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    if (file.Size() == 0) ERREXIT(&cinfo, JERR_INPUT_EMPTY);
    detail::UseSource(&cinfo, source, file);
    jpeg_read_header(&cinfo, TRUE);
    size->Width = static_cast<int>(cinfo.image_width);
    size->Height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

ImageSize Cut(gfx::PixelSize size) {
    return {static_cast<std::uint16_t>(size.Width), static_cast<std::uint16_t>(size.Height)};
}

SizeResult Cut(const base::Result<gfx::PixelSize, gfx::FormatError>& size) {
    if (!size) return SizeResult::Fail(ImageError::Format(size.Error()));
    return Cut(*size);
}

}  // namespace

base::Result<gfx::PixelSize, ImageError> GetJpegSize(base::ByteSource& file, std::uint64_t* headerEnd) {
    using JpegSize = base::Result<gfx::PixelSize, ImageError>;
    gfx::PixelSize size;
    detail::JpegErrorManager errors;
    auto source = std::make_unique<detail::SourceManager>();
    if (!ReadJpegHeader(file, source.get(), &size, &errors)) {
        if (errors.stop == detail::JpegStop::SourceFailed) return JpegSize::Fail(ImageError::Open({}));
        return JpegSize::Fail(ImageError::Jpeg(errors.code, errors.message));
    }
    // Where libjpeg stopped: right behind the first scan's header.
    if (headerEnd) *headerEnd = source->offset - source->pub.bytes_in_buffer;
    return size;
}

base::Result<gfx::PixelSize, ImageError> GetJpegSize(std::span<const std::uint8_t> file) {
    base::SpanSource source(file);
    return GetJpegSize(source);
}

SizeResult MeasureStoredSize(SizeReader reader, std::span<const std::uint8_t> file) {
    switch (reader) {
    case SizeReader::Jpeg: {
        auto size = GetJpegSize(file);
        if (!size) return SizeResult::Fail(size.Error());
        return Cut(*size);
    }
    case SizeReader::Gif: return Cut(gfx::GetGifSize(file));
    case SizeReader::Png: return Cut(gfx::GetPngSize(file));
    case SizeReader::Bmp: return Cut(gfx::MeasureBmpFile(file));
    case SizeReader::Ico: return Cut(gfx::ReadIcoSize(file));
    case SizeReader::Metafile: return Cut(gfx::ReadMetafileSize(file));
    default: break;
    }
    return ImageSize{};
}

SizeResult MeasureSize(SizeReader reader, std::span<const std::uint8_t> file) {
    if (reader == SizeReader::None) return ImageSize{};
    auto image = MeasureImage(reader, file);
    if (!image) return SizeResult::Fail(image.Error());
    const gfx::PixelSize shown = image->Info.Displayed;
    if (shown.Width > 0xFFFF || shown.Height > 0xFFFF) return ImageSize{};
    return Cut(shown);
}

SizeResult MeasureSize(SizeReader reader, base::ByteSource& file) {
    if (reader == SizeReader::None) return ImageSize{};
    auto image = MeasureImage(reader, file);
    if (!image) return SizeResult::Fail(image.Error());
    const gfx::PixelSize shown = image->Info.Displayed;
    if (shown.Width > 0xFFFF || shown.Height > 0xFFFF) return ImageSize{};
    return Cut(shown);
}

}  // namespace images
