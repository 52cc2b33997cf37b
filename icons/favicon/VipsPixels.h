#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <vips/vips.h>

#include "base/Image.h"
#include "images/vips/VipsImage.h"

namespace icons::vips {

using images::Image;

// Width times height as the file's header gives them, read without decoding; 0 where the header
// does not read.
std::uint64_t DeclaredPixels(std::span<const std::uint8_t> bytes);
// Decoded whole, upright, in 8-bit sRGB with an alpha band; nothing when it does not decode.
Image Decode(std::span<const std::uint8_t> bytes);
// An SVG drawn by librsvg so that its longer side is `side` pixels.
Image RenderSvg(std::span<const std::uint8_t> svg, int side);
// The picture scaled so that its longer side is `side` pixels, by libvips's Lanczos filter
// on premultiplied alpha; the picture itself where it has that side already.
Image Scale(VipsImage* picture, int side);
Image FromArgb(const base::ArgbImage& image);
std::optional<base::ArgbImage> ToArgb(VipsImage* image);
// Decode, then ToArgb; nothing when either fails.
std::optional<base::ArgbImage> DecodeArgb(std::span<const std::uint8_t> bytes);
// RenderSvg, then ToArgb; nothing when either fails.
std::optional<base::ArgbImage> RenderSvgArgb(std::span<const std::uint8_t> svg, int side);
// Centred on a transparent square of `side`.
Image OnSquare(VipsImage* picture, int side);
// Flattened on an opaque colour (0xRRGGBB), three bands.
Image OnColour(VipsImage* picture, std::uint32_t rgb);
// A PNG of the image, before it is recompressed.
std::optional<std::vector<std::uint8_t>> SavePng(VipsImage* image);

}  // namespace icons::vips
