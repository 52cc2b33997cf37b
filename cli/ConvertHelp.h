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
    "The pixels are turned upright by their orientation, and OUT is marked upright. OUT is written\n"
    "only when the whole conversion succeeded; a failure leaves any earlier OUT as it was.\n";

}  // namespace cli
