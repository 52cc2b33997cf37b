#include "images/core/HeaderReaders.h"

#include "gfx/formats/Bmp.h"
#include "gfx/formats/Gif.h"
#include "gfx/formats/Ico.h"
#include "gfx/formats/Metafile.h"
#include "gfx/formats/Png.h"
#include "images/core/JpegSupport.h"

namespace images {
namespace {

// Holds only plain data, so the longjmp of an error passes over nothing that needs destroying.
bool ReadJpegHeader(std::span<const std::uint8_t> file, gfx::PixelSize* size, detail::JpegErrorManager* errors) {
    jpeg_decompress_struct cinfo;
    cinfo.err = detail::InstallJpegErrors(*errors);
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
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

base::Result<gfx::PixelSize, ImageError> GetJpegSize(std::span<const std::uint8_t> file) {
    gfx::PixelSize size;
    detail::JpegErrorManager errors;
    if (!ReadJpegHeader(file, &size, &errors))
        return base::Result<gfx::PixelSize, ImageError>::Fail(ImageError::Jpeg(errors.code, errors.message));
    return size;
}

SizeResult MeasureSize(SizeReader reader, std::span<const std::uint8_t> file) {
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
    case SizeReader::None: break;
    }
    return ImageSize{};
}

}  // namespace images
