#pragma once

#include "icons/core/IconReader.h"

namespace icons {

// PNG decoding for the icon reader, done by Qt's image loader.
PngDecoder QtPngDecoder();

} // namespace icons
