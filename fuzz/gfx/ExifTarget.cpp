// The EXIF orientation of a JPEG file and of a bare TIFF block, on arbitrary bytes.
#include <cstdint>
#include <cstdlib>

#include "gfx/formats/Exif.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int jpeg = gfx::ReadJpegOrientation({data, size});
    const int tiff = gfx::ReadTiffOrientation({data, size});
    if (jpeg < 1 || jpeg > 8 || tiff < 1 || tiff > 8) std::abort();
    return 0;
}
