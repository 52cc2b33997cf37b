#include "images/core/ImageError.h"

namespace images {

std::string ImageError::Text() const {
    switch (kind) {
    case ImageErrorKind::CannotOpen: return "Cannot open file " + fileName;
    case ImageErrorKind::CannotCreate: return "Cannot create file " + fileName;
    case ImageErrorKind::Jpeg: return "JPEG error #" + std::to_string(jpegCode);
    case ImageErrorKind::Format: return platform::formats::FormatErrorText(format);
    }
    return {};
}

} // namespace images
