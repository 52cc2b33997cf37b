#pragma once

#include <string>

#include "images/core/HeaderReaders.h"

namespace images {

// The one measure of a file the user named, for the screens and the command line: its size by
// the reader given (MeasureSize), reading only as much of the file as that reader needs. A
// header reader gets the file's first 64 KiB, and more only when its failure shows that it
// ran off their end; the BMP reader, which decodes the bitmap, gets the whole file. A file
// that cannot be read is ImageError CannotOpen with the path and the io reason. None opens the
// file and gives 0 x 0.
SizeResult MeasureNamedFile(SizeReader reader, const std::string& path);

}  // namespace images
