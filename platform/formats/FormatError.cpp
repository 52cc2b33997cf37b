/*
 * Turns a FormatError into its fixed message; a value outside the enumeration falls through to the
 * bitmap text.
 */
#include "platform/formats/FormatError.h"

namespace platform::formats {

const char* FormatErrorText(FormatError error) {
    switch (error) {
    case FormatError::BitmapNotValid: return "Bitmap image is not valid";
    case FormatError::IconNotValid: return "Icon image is not valid";
    case FormatError::MetafileNotValid: return "Metafile is not valid";
    }
    return "Bitmap image is not valid";
}

} // namespace platform::formats
