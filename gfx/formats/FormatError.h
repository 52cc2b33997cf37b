#pragma once

#include <cstdint>

#include "base/ByteReader.h"
#include "base/Result.h"

namespace gfx {

using base::ByteReader;
using base::Result;

// Why a reader refused a file. The reasons are specific, so tests and fuzzers can tell them
// apart; the user sees only the one text each kind of file has (UserText).
enum class FormatError : std::uint8_t {
    // A BMP file, or the device-independent bitmap inside an icon image.
    BmpBadSignature,    // not "BM"
    BmpTruncated,       // a header, the palette, the masks or the pixels end early
    BmpBadHeaderSize,   // none of the eight known info header sizes
    BmpBadPlanes,       // planes is not 1
    BmpBadDimensions,   // width not positive, height 0, or beyond what the container allows
    BmpTooLarge,        // more pixels than the decoder allocates for
    BmpBadBitCount,     // not 1, 4, 8, 16, 24 or 32 bits per pixel
    BmpBadCompression,  // a compression that does not go with the bit count or the container
    BmpBadPalette,      // more palette entries than the bit count can index
    // An icon file's directory.
    IcoTruncated,     // the header or the directory ends early
    IcoBadType,       // reserved word not 0, or not an icon (1): a cursor is type 2
    IcoNoImages,      // a directory of no entries
    IcoEntryOutside,  // an entry whose image is empty or lies past the end of the file
    // An enhanced (EMF) or placeable Windows (WMF) metafile.
    MetafileBadSignature,  // neither an EMF header record nor the placeable key
    MetafileTruncated,
    WmfBadChecksum,
    WmfBadUnits,       // 0 units per inch
    WmfBadHeader,      // the standard header behind the placeable one is not right
    EmfBadRecord,      // the header record's size or " EMF" signature is wrong
    EmfBadDevice,      // no frame and no usable reference device to size the bounds by
    MetafileTooLarge,  // a size beyond 32 bits
    // A GIF file.
    GifBadSignature,  // not "GIF"
    GifTruncated,     // the header, the colour table, a block or the descriptor ends early
    GifBadBlock,      // a byte where a block must start that starts none
    GifNoImage,       // the trailer comes before any image descriptor
    // A PNG file.
    PngBadSignature,
    // A PNG read whole chunk by chunk, as an animated PNG is.
    PngTruncated,      // a chunk or the IEND chunk is missing at the end
    PngBadChunk,       // IHDR not first, or a chunk longer than PNG allows
    PngBadDimensions,  // width or height 0 or too large
    PngBadAnimation,   // acTL after the image data, or of no frames
    // A WebP file.
    WebpBadSignature,   // not "RIFF" .... "WEBP"
    WebpTruncated,      // the RIFF size or a chunk runs past the end
    WebpBadChunk,       // the first chunk is none of VP8, VP8L and VP8X
    WebpBadVp8,         // not a key frame, or no start code
    WebpBadVp8l,        // no signature byte, or a version that is not 0
    WebpBadDimensions,  // a width or height of 0
    WebpNoFrames,       // an animation with no frame
    // An AVIF or HEIF file (ISO base media boxes).
    HeifBadSignature,   // no ftyp box first, or none of the AVIF and HEIF brands
    HeifTruncated,      // a box or an item's data runs past the end, or the file ends before meta
    HeifBadBox,         // a box smaller than its own header, or boxes nested too deep
    HeifNoPrimaryItem,  // no pitm, or no item entry for the primary item
    HeifNoSize,         // the primary item has no ispe property
    HeifBadCrop,        // a clap box that does not fit inside the image
    HeifBadDimensions,  // a width or height of 0 or too large
    // A JPEG XL file, bare codestream or container.
    JxlBadSignature,   // neither the codestream's FF 0A nor the container's signature box
    JxlTruncated,      // a header or a box runs past the end, or the codestream or its last part is missing
    JxlBadBox,         // a box smaller than its own header
    JxlBadDimensions,  // a width or height of 0 or too large
    // An SVG file.
    SvgBadXml,         // not well-formed XML
    SvgTruncated,      // the document ends inside an element
    SvgNotSvg,         // the root element is not svg
    SvgEntityRefused,  // an external entity, or an entity built of other entities
    SvgNoSize,         // no usable width and height and no viewBox to stand in
    SvgTooLarge,       // a size beyond the largest image
};

// The user's text for a reason: "Bitmap image is not valid", "Icon image is not valid",
// "Metafile is not valid", or, for GIF, PNG and the web formats (WebP, AVIF and HEIF, JPEG XL,
// SVG), "Image cannot be determined".
const char* UserText(FormatError error);

inline constexpr const char* kBitmapImageNotValid = "Bitmap image is not valid";
inline constexpr const char* kIconImageNotValid = "Icon image is not valid";
inline constexpr const char* kMetafileNotValid = "Metafile is not valid";
inline constexpr const char* kImageCannotBeDetermined = "Image cannot be determined";

// GIF, PNG and web-format failures are not errors of a loader: the size screen shows them as the check
// "Image cannot be determined" with the file's path, and the viewer page lists 0 x 0.
bool SizeUndetermined(FormatError error);

// Width and height in pixels as a reader reports them.
struct PixelSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const PixelSize&) const = default;
};

using SizeResult = Result<PixelSize, FormatError>;

}  // namespace gfx
