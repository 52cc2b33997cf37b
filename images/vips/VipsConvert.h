#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace images {

// The kinds the converter reads and writes, by a lower-case extension.
enum class ImageKind { None, Jpeg, Png, Webp, Avif, Bmp, Gif, Jxl, Heic, Svg };
ImageKind KindForExtension(const std::string& lowerExtension);
bool CanWrite(ImageKind kind);

struct ConvertOptions {
    int Quality = 0;  // 0: the kind's default (kDefaultQuality)
    bool Lossless = false;
    bool KeepProfile = false;   // keep an embedded colour profile in place of converting to sRGB
    bool KeepMetadata = false;  // keep EXIF, XMP and IPTC, without GPS unless KeepGps
    bool KeepGps = false;
};

// The quality each lossy kind is written at unless told otherwise.
int DefaultQuality(ImageKind kind);

enum class ConvertError {
    BadInput,     // the image cannot be decoded
    CutPng,       // a PNG whose chunks end before IEND: cut inside its image data
    CannotWrite,  // the encoder refused the image
    Unsupported,  // a kind this build cannot write
    TooLarge,     // declares more pixels than a picture is decoded for
};

const char* UserText(ConvertError error);

// Decodes `in` (of kind `from`) through libvips, turns it upright by its orientation, converts
// an embedded profile to sRGB (or keeps it), drops metadata unless asked, and encodes it as `to`.
// BMP files are decoded and written by our own BMP code.
base::Result<std::vector<std::uint8_t>, ConvertError> ConvertImage(std::span<const std::uint8_t> in, ImageKind from,
                                                                   ImageKind to, const ConvertOptions& options);

}  // namespace images
