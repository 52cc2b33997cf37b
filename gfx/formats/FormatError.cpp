/*
 * Reduces the many failure reasons to four shared texts and treats the text itself as the class of
 * failure: the size check looks up a reason's text and compares it with one constant, so the two
 * can't disagree. It compares characters through a string_view, where two plain pointers would be
 * compared by address.
 */
#include "gfx/formats/FormatError.h"

#include <string_view>

namespace gfx {

const char* UserText(FormatError error) {
    // With no default label, a compiler that warns about unhandled enumerators can point at a
    // reason added to the enum but not here.
    switch (error) {
    case FormatError::BmpBadSignature:
    case FormatError::BmpTruncated:
    case FormatError::BmpBadHeaderSize:
    case FormatError::BmpBadPlanes:
    case FormatError::BmpBadDimensions:
    case FormatError::BmpTooLarge:
    case FormatError::BmpBadBitCount:
    case FormatError::BmpBadCompression:
    case FormatError::BmpBadPalette: return kBitmapImageNotValid;
    case FormatError::IcoTruncated:
    case FormatError::IcoBadType:
    case FormatError::IcoNoImages:
    case FormatError::IcoEntryOutside: return kIconImageNotValid;
    case FormatError::MetafileBadSignature:
    case FormatError::MetafileTruncated:
    case FormatError::WmfBadChecksum:
    case FormatError::WmfBadUnits:
    case FormatError::WmfBadHeader:
    case FormatError::EmfBadRecord:
    case FormatError::EmfBadDevice:
    case FormatError::MetafileTooLarge: return kMetafileNotValid;
    case FormatError::GifBadSignature:
    case FormatError::GifTruncated:
    case FormatError::GifBadBlock:
    case FormatError::GifNoImage:
    case FormatError::PngBadSignature:
    case FormatError::PngTruncated:
    case FormatError::PngBadChunk:
    case FormatError::PngBadDimensions:
    case FormatError::PngBadAnimation:
    case FormatError::WebpBadSignature:
    case FormatError::WebpTruncated:
    case FormatError::WebpBadChunk:
    case FormatError::WebpBadVp8:
    case FormatError::WebpBadVp8l:
    case FormatError::WebpBadDimensions:
    case FormatError::WebpNoFrames:
    case FormatError::HeifBadSignature:
    case FormatError::HeifTruncated:
    case FormatError::HeifBadBox:
    case FormatError::HeifNoPrimaryItem:
    case FormatError::HeifNoSize:
    case FormatError::HeifBadCrop:
    case FormatError::HeifBadDimensions:
    case FormatError::JxlBadSignature:
    case FormatError::JxlTruncated:
    case FormatError::JxlBadBox:
    case FormatError::JxlBadDimensions:
    case FormatError::SvgBadXml:
    case FormatError::SvgTruncated:
    case FormatError::SvgNotSvg:
    case FormatError::SvgEntityRefused:
    case FormatError::SvgNoSize:
    // Moving a reason into or out of this group also changes what SizeUndetermined answers for it:
    // PngTruncated gives true, BmpTruncated false.
    case FormatError::SvgTooLarge: return kImageCannotBeDetermined;
    }
    // Reached only by a value that matches no case, such as an integer cast to the enum; it gets
    // the bitmap text, so SizeUndetermined is false for it.
    return kBitmapImageNotValid;
}

// Every reason whose text is "Image cannot be determined": the size readers' own failures.
bool SizeUndetermined(FormatError error) { return std::string_view(UserText(error)) == kImageCannotBeDetermined; }

}  // namespace gfx
