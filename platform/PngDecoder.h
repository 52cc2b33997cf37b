#pragma once

#include "gfx/formats/Png.h"

namespace platform {

// PNG decoding by Qt's image loader, for the readers that take a gfx::PngDecoder.
gfx::PngDecoder QtPngDecoder();

}  // namespace platform
