#include "images/core/ImageError.h"

#include "images/core/JpegCodec.h"

namespace images {

std::string UserText(const ImageError& error) {
    switch (error.Kind) {
    case ImageErrorKind::CannotOpen: return io::CannotOpenFileText(error.FileName);
    case ImageErrorKind::CannotCreate: return io::CannotCreateFileText(error.FileName);
    case ImageErrorKind::Jpeg: {
        std::string text = "JPEG error #" + std::to_string(error.JpegCode);
        if (!error.JpegMessage.empty()) text += ": " + error.JpegMessage;
        return text;
    }
    case ImageErrorKind::Format: return gfx::UserText(error.Reason);
    case ImageErrorKind::JpegTooManyScans:
        return "JPEG image has more than " + std::to_string(kMaxJpegScans) + " scans";
    case ImageErrorKind::JpegNoCompleteScan: return "JPEG image has no complete scan: " + error.JpegMessage;
    }
    return {};
}

}  // namespace images
