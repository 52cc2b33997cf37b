#pragma once

namespace cli {

// `tintmill convert --help`, which tintmill-convert prints, and `tintmill help convert`, which
// tintmill-cli prints: one text for both.
inline constexpr const char* kConvertHelp =
    "Usage: tintmill convert [--quality Q] [--lossless] [--keep-profile] [--keep-metadata [--keep-gps]] IN OUT\n"
    "Converts IN to OUT, the kinds chosen by the extensions. Reads JPEG, PNG, WebP, AVIF, BMP, GIF\n"
    "(its first frame), JPEG XL, HEIC/HEIF and SVG; writes JPEG, PNG, WebP, AVIF, BMP and JPEG XL.\n"
    "A BMP to JPEG or JPEG to BMP with no option is the converter screen's own conversion.\n"
    "  --quality Q      1 to 100 for JPEG (default 90), WebP (80), AVIF (50) and JPEG XL (75)\n"
    "  --lossless       WebP, AVIF and JPEG XL without loss; PNG and BMP are always lossless\n"
    "  --keep-profile   keep an embedded colour profile; by default the pixels are converted to sRGB\n"
    "  --keep-metadata  keep EXIF, XMP and IPTC; by default they are dropped\n"
    "  --keep-gps       with --keep-metadata, keep the GPS position too; it is never written otherwise\n"
    "A BMP holds no profile or metadata, and a JPEG XL is written without metadata: asking to keep\n"
    "them there is an error, not a quiet loss.\n"
    "The pixels are turned upright by their orientation, and OUT is marked upright. OUT is written\n"
    "only when the whole conversion succeeded; a failure leaves any earlier OUT as it was.\n";

// `tintmill srcset --help` (tintmill-convert) and `tintmill help srcset` (tintmill-cli).
inline constexpr const char* kSrcsetHelp =
    "Usage: tintmill srcset [--widths W,...] [--formats F,...] [--sizes SIZES] [--alt TEXT] [--out DIR]\n"
    "                       [--progress] IMAGE...\n"
    "Writes each IMAGE at each width in each format as DIR/NAME-W.EXT, and prints a <picture> for it:\n"
    "a <source> for each format but the last, and an <img> in the last with the width and height\n"
    "of its largest file. NAME is IMAGE's name without its extension.\n"
    "  --widths W,...   the widths in pixels (default 480,800,1200,1600); a set is never upscaled:\n"
    "                   widths above the image's own are dropped, and its own width is added\n"
    "  --formats F,...  avif, webp, jpg (or jpeg), png and jxl (default avif,webp,jpg)\n"
    "  --sizes SIZES    the sizes attribute (default 100vw)\n"
    "  --alt TEXT       the img's alt text (default empty)\n"
    "  --out DIR        the folder the files go to, named so in the markup (default the current one)\n"
    "  --progress       a line on standard error after each file, also when it is not a terminal\n"
    "Heights keep the aspect ratio, rounded; the pixels are turned upright by the orientation, in\n"
    "sRGB, without metadata, at the quality convert uses by default. An image's set is written\n"
    "whole or not at all, and its markup printed only once it is written.\n";

}  // namespace cli
