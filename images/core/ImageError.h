#pragma once

#include <string>

#include "platform/formats/FormatError.h"

namespace images {

enum class ImageErrorKind {
    CannotOpen,    // "Cannot open file %s"
    CannotCreate,  // "Cannot create file %s"
    Jpeg,          // "JPEG error #%d" with libjpeg's message code
    Format,        // the picture loader's own words ("Bitmap image is not valid")
};

// Why a reader or a conversion failed, with what the user is told about it.
struct ImageError {
    ImageErrorKind kind = ImageErrorKind::CannotOpen;
    std::string fileName;  // CannotOpen, CannotCreate
    int jpegCode = 0;      // Jpeg
    platform::formats::FormatError format = platform::formats::FormatError::BitmapNotValid;  // Format

    static ImageError Open(std::string file) { return {ImageErrorKind::CannotOpen, std::move(file)}; }
    static ImageError Create(std::string file) { return {ImageErrorKind::CannotCreate, std::move(file)}; }
    static ImageError Jpeg(int code) { return {ImageErrorKind::Jpeg, {}, code}; }
    static ImageError Format(platform::formats::FormatError e) { return {ImageErrorKind::Format, {}, 0, e}; }

    std::string Text() const;
};

} // namespace images
