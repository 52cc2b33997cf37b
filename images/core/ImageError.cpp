/*
 * Builds the sentence the user sees for an ImageError, using for each kind the fields that belong
 * to it.
 */
#include "images/core/ImageError.h"

#include "images/core/JpegCodec.h"

namespace images {

std::string ImageError::Text() const {
    switch (Kind) {
    case ImageErrorKind::CannotOpen: return io::CannotOpenFileText(FileName);
    case ImageErrorKind::CannotCreate: return io::CannotCreateFileText(FileName);
    case ImageErrorKind::Jpeg: {
        std::string text = "JPEG error #" + std::to_string(JpegCode);
        // With no message the text ends at the number, as in "JPEG error #42".
        if (!JpegMessage.empty()) text += ": " + JpegMessage;
        return text;
    }
    case ImageErrorKind::Format: return gfx::UserText(Reason);
    case ImageErrorKind::JpegTooManyScans:
        return "JPEG image has more than " + std::to_string(kMaxJpegScans) + " scans";
    case ImageErrorKind::JpegNoCompleteScan: return "JPEG image has no complete scan: " + JpegMessage;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

}  // namespace images
