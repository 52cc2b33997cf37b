#pragma once

#include <cstdint>
#include <span>

#include "base/ByteStream.h"
#include "base/Result.h"
#include "gfx/formats/FormatError.h"
#include "images/core/ImageError.h"
#include "images/core/ImageNames.h"

namespace images {

// The frame size of a JPEG file from its header, parsed by libjpeg (jpeg_read_header); no scan
// data is decoded. libjpeg's fatal errors are ImageError Jpeg with its code and message.
base::Result<base::Size, ImageError> GetJpegSize(std::span<const std::uint8_t> file);
// The same, read from the file as far as the first scan's header: the segments before it are
// skipped unread. `headerEnd`, when given, is where the reading stopped.
base::Result<base::Size, ImageError> GetJpegSize(base::ByteSource& file, std::uint64_t* headerEnd = nullptr);

// A file's stored size by the reader its extension chose, each side cut to its low 16 bits as the
// size screen and the viewer page show it (0 in either: not determined), from the file's bytes:
// - Jpeg: GetJpegSize; Gif, Png: gfx::GetGifSize, gfx::GetPngSize, whose failures are
//   ImageError Format with SizeUndetermined();
// - Bmp: the headers, and a check without decoding that the file holds every pixel they
//   declare (gfx::MeasureBmpFile), so a file with missing pixels is refused as a picture loader
//   would; Ico, Metafile: their headers. Their failures are ImageError Format.
// - None, and the web formats, which MeasureImage reads: 0 x 0.
base::Result<base::Size, ImageError> MeasureStoredSize(SizeReader reader, std::span<const std::uint8_t> file);

// Whether both sides fit in the 16 bits the screens hold a size in.
constexpr bool FitsScreens(base::Size size) { return size.Width <= 0xFFFF && size.Height <= 0xFFFF; }

// The size as a browser shows the file, which markup needs: MeasureStoredSize turned by a
// JPEG's EXIF orientation, and the web formats' displayed size (MeasureImage), or 0 x 0 where a
// side does not fit in 16 bits. None: 0 x 0.
base::Result<base::Size, ImageError> MeasureSize(SizeReader reader, std::span<const std::uint8_t> file);

// The same result, reading of the file only what MeasureImage's source form reads. A read that
// fails is ImageError CannotOpen without a file name.
base::Result<base::Size, ImageError> MeasureSize(SizeReader reader, base::ByteSource& file);

}  // namespace images
