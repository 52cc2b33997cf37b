#pragma once

#include <string>

#include "images/core/HeaderReaders.h"
#include "images/core/ImageMeasure.h"

namespace images {

// The one measure of a file the user named, for the screens and the command line, reading only
// as much of the file as its reader needs. The JPEG, GIF, PNG, ICO and metafile readers get
// the file's first 64 KiB, and more, four times as much a step, only when their failure shows
// that they ran off the end of what they were given (a PNG also until its frame count is
// settled); the BMP reader, which decodes the bitmap, and the web formats' readers get the
// whole file. A file that cannot be read is ImageError CannotOpen with the path and the io
// reason; None opens the file and measures nothing.

// As MeasureImage: the kind, the stored and displayed sizes, orientation and frames.
MeasureResult MeasureNamedImage(SizeReader reader, const std::string& path);
// As MeasureSize: the displayed size cut to the screens' 16 bits.
SizeResult MeasureNamedFile(SizeReader reader, const std::string& path);

}  // namespace images
