#pragma once

#include <string>

#include "gfx/formats/FormatError.h"
#include "io/RegularFile.h"

namespace images {

enum class ImageErrorKind {
    CannotOpen,          // "Cannot open file %s"
    CannotCreate,        // "Cannot create file %s"
    Jpeg,                // "JPEG error #%d: " and libjpeg's own message
    Format,              // a reader's reason, shown as its user text ("Bitmap image is not valid")
    JpegTooManyScans,    // "JPEG image has more than 100 scans"
    JpegNoCompleteScan,  // "JPEG image has no complete scan: " and libjpeg's first warning, whose
                         // code and text JpegCode and JpegMessage hold
};

// Why a reader or a conversion failed, with what the user is told about it.
struct ImageError {
    ImageErrorKind Kind = ImageErrorKind::CannotOpen;
    std::string FileName;                                          // CannotOpen, CannotCreate
    int JpegCode = 0;                                              // Jpeg: libjpeg's message code
    std::string JpegMessage;                                       // Jpeg: libjpeg's text for it
    gfx::FormatError Reason = gfx::FormatError::BmpBadSignature;   // Format
    io::FileReadError ReadReason = io::FileReadError::CannotOpen;  // CannotOpen

    static ImageError Open(std::string file, io::FileReadError why = io::FileReadError::CannotOpen) {
        return {ImageErrorKind::CannotOpen, std::move(file), 0, {}, {}, why};
    }
    static ImageError Create(std::string file) { return {ImageErrorKind::CannotCreate, std::move(file), 0, {}, {}}; }
    static ImageError Jpeg(int code, std::string message) {
        return {ImageErrorKind::Jpeg, {}, code, std::move(message), {}};
    }
    static ImageError Format(gfx::FormatError e) { return {ImageErrorKind::Format, {}, 0, {}, e}; }
    static ImageError Of(ImageErrorKind kind, int code = 0, std::string message = {}) {
        return {kind, {}, code, std::move(message), {}};
    }

    // A GIF or PNG whose size the readers could not find: the check "Image cannot be
    // determined" rather than an error report.
    bool SizeUndetermined() const { return Kind == ImageErrorKind::Format && gfx::SizeUndetermined(Reason); }

    std::string Text() const;
};

}  // namespace images
