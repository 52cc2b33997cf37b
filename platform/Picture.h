#pragma once

#include <string>

#include "platform/formats/FormatError.h"

namespace platform {

// The picture loader's size of a BMP, ICO, EMF or WMF file, the format chosen by the name's
// extension as the loader chooses its graphic class. Raises "Cannot open file %s" when the file
// cannot be read, and the loader's own words ("Bitmap image is not valid", "Icon image is not
// valid", "Metafile is not valid") when it cannot load it, or for any other extension.
formats::PixelSize LoadPictureSize(const std::string& path);

} // namespace platform
