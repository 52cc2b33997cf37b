#include "gfx/formats/FormatError.h"

namespace gfx {

const char* UserText(FormatError error) {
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
    case FormatError::PngBadSignature: return kImageCannotBeDetermined;
    }
    return kBitmapImageNotValid;
}

bool SizeUndetermined(FormatError error) {
    switch (error) {
    case FormatError::GifBadSignature:
    case FormatError::GifTruncated:
    case FormatError::GifBadBlock:
    case FormatError::GifNoImage:
    case FormatError::PngBadSignature: return true;
    default: return false;
    }
}

}  // namespace gfx
