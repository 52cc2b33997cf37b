#pragma once

#include "base/ByteReader.h"
#include "base/Result.h"

namespace platform::formats {

using base::ByteReader;
using base::Result;

// What a picture reader found wrong; the user sees the loader's own words for each format.
enum class FormatError {
    BitmapNotValid,
    IconNotValid,
    MetafileNotValid,
};

const char* FormatErrorText(FormatError error);

// Width and height in pixels as a picture reader reports them.
struct PixelSize {
    int width = 0;
    int height = 0;
};

} // namespace platform::formats
