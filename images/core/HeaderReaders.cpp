/*
 * Finds the pixel size of an image from its bytes. JPEG files are parsed here through libjpeg, and
 * GetJpegSize gives their sides in full; the other older kinds go to their gfx readers.
 * MeasureStoredSize cuts both sides to 16 bits. MeasureSize takes the longer way through
 * MeasureImage, which calls back into GetJpegSize and MeasureStoredSize and adds orientation and
 * the web formats.
 */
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
bool ReadJpegHeader(base::ByteSource& file, detail::SourceManager* source, base::Size* size,
                    detail::JpegErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    cinfo.err = detail::InstallJpegErrors(*errors);
    // A fatal libjpeg error jumps back to this point with a nonzero value. It has to be set before
    // jpeg_create_decompress, since that call can already raise an error.
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Raised as a libjpeg error, so an empty file leaves by the same jump as a damaged one and is
    // reported the same way.
    if (file.Size() == 0) ERREXIT(&cinfo, JERR_INPUT_EMPTY);
    detail::UseSource(&cinfo, source, file);
    jpeg_read_header(&cinfo, TRUE);
    size->Width = static_cast<int>(cinfo.image_width);
    size->Height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Keeps the low 16 bits of each side: 65535 stays, 65536 becomes 0 and 70000 becomes 4464.
base::Size Cut(base::Size size) {
    return {static_cast<std::uint16_t>(size.Width), static_cast<std::uint16_t>(size.Height)};
}

base::Result<base::Size, ImageError> Cut(const base::Result<base::Size, gfx::FormatError>& size) {
    if (!size) return base::Fail(ImageError::Format(size.Error()));
    return Cut(*size);
}

}  // namespace

base::Result<base::Size, ImageError> GetJpegSize(base::ByteSource& file, std::uint64_t* headerEnd) {
    base::Size size;
    detail::JpegErrorManager errors;
    // Owned here and not in ReadJpegHeader, so a longjmp there cannot skip its destructor.
    auto source = std::make_unique<detail::SourceManager>();
    if (!ReadJpegHeader(file, source.get(), &size, &errors)) {
        // A failed read of the file also ends in libjpeg's error exit; the stop reason tells it
        // from bad JPEG data.
        if (errors.stop == detail::JpegStop::SourceFailed) return base::Fail(ImageError::Open({}));
        return base::Fail(ImageError::Jpeg(errors.code, errors.message));
    }
    // Where libjpeg stopped: right behind the first scan's header.
    if (headerEnd) *headerEnd = source->offset - source->pub.bytes_in_buffer;
    return size;
}

base::Result<base::Size, ImageError> GetJpegSize(std::span<const std::uint8_t> file) {
    base::SpanSource source(file);
    return GetJpegSize(source);
}

base::Result<base::Size, ImageError> MeasureStoredSize(SizeReader reader, std::span<const std::uint8_t> file) {
    switch (reader) {
    case SizeReader::Jpeg: {
        auto size = GetJpegSize(file);
        if (!size) return base::Fail(size.Error());
        return Cut(*size);
    }
    case SizeReader::Gif: return Cut(gfx::GetGifSize(file));
    case SizeReader::Png: return Cut(gfx::GetPngSize(file));
    case SizeReader::Bmp: return Cut(gfx::MeasureBmpFile(file));
    case SizeReader::Ico: return Cut(gfx::ReadIcoSize(file));
    case SizeReader::Metafile: return Cut(gfx::ReadMetafileSize(file));
    default: break;
    }
    return base::Size{};
}

namespace {

// The displayed size, or 0 x 0 where a side does not fit the screens.
base::Result<base::Size, ImageError> ShownSize(const MeasureResult& image) {
    if (!image) return base::Fail(image.Error());
    const base::Size shown = image->Info.Displayed;
    // Web formats arrive here uncut, so a side of 65536 gives 0 x 0 instead of wrapping. The older
    // kinds were already cut by MeasureImage and pass.
    return FitsScreens(shown) ? Cut(shown) : base::Size{};
}

}  // namespace

base::Result<base::Size, ImageError> MeasureSize(SizeReader reader, std::span<const std::uint8_t> file) {
    if (reader == SizeReader::None) return base::Size{};
    return ShownSize(MeasureImage(reader, file));
}

base::Result<base::Size, ImageError> MeasureSize(SizeReader reader, base::ByteSource& file) {
    // Without this exit MeasureImage would read the whole file just to answer 0 x 0.
    if (reader == SizeReader::None) return base::Size{};
    return ShownSize(MeasureImage(reader, file));
}

}  // namespace images
