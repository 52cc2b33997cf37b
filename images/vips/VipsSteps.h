#pragma once

// The steps tintmill-convert's conversion and its image sets share, over libvips's own types.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>
#include <vips/vips.h>

#include "images/vips/VipsConvert.h"
#include "images/vips/VipsImage.h"

namespace images {

// Why `in` is refused before any libvips loader sees it, if it is.
std::optional<ConvertError> CheckSource(std::span<const std::uint8_t> in, ImageKind from);
// `in` decoded by the loader of its kind where libvips would not find it by the bytes: an AVIF
// image sequence's "avis" brand is unknown to libvips 8.14's sniffing, though its HEIF loader
// reads it. Our own reader has checked the kind first. Null when it cannot be loaded.
Image LoadSource(std::span<const std::uint8_t> in, ImageKind from, bool failOnTruncated);
// A BMP through our own decoder, as an 8-bit RGB image; null when it is not valid.
Image FromBmp(std::span<const std::uint8_t> in);
// Converts an embedded profile to sRGB (unless kept), or a profile-less image in another space.
bool ToSrgb(Image& image, bool keepProfile);
// Takes EXIF, XMP, IPTC and comments off the image (all), or only the GPS fields.
void DropMetadata(VipsImage* image, bool all);

// How a file is saved. Effort is the WebP and AVIF encoders' (4 is libvips's own default).
struct SaveSettings {
    int Quality = 0;
    bool Strip = true;
    bool Lossless = false;
    int Effort = 4;
};
// `image` as a JPEG, PNG, WebP, AVIF or JPEG XL file; none when the saver failed, or for a
// kind libvips does not write here.
std::optional<std::vector<std::uint8_t>> SaveBuffer(VipsImage* image, ImageKind to, const SaveSettings& settings);

}  // namespace images
