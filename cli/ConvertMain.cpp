// `tintmill-convert`: `tintmill convert` between JPEG, PNG, WebP, AVIF and BMP (and from GIF,
// JPEG XL, HEIC and SVG, to JPEG XL) through libvips. It is a program of its own, which the
// front runs for these conversions only, so no other command and not the desktop loads libvips.
// A plain BMP to JPEG or JPEG to BMP stays with tintmill-cli's libjpeg path.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/FileIo.h"
#include "images/core/ImageNames.h"
#include "images/vips/VipsConvert.h"
#include "platform/RegularFile.h"

namespace {

constexpr int kSuccess = 0, kFailure = 1, kUsage = 2;

constexpr const char* kHelp =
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

void Fail(const std::string& subject, const std::string& message) {
    std::fprintf(stderr, "tintmill: %s: %s\n", subject.c_str(), message.c_str());
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "tintmill: convert: %s\nTry 'tintmill convert --help'.\n", message.c_str());
    return kUsage;
}

std::string Extension(const std::string& path) {
    const std::string name = images::NamePart(path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : images::LowerAscii(name.substr(dot + 1));
}

}  // namespace

int main(int argc, char** argv) {
    // argv: tintmill convert ARGUMENT..., as the front was started.
    std::vector<std::string> operands;
    images::ConvertOptions options;
    bool operandsOnly = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (operandsOnly || a.size() < 2 || a[0] != '-') {
            operands.push_back(a);
        } else if (a == "--") {
            operandsOnly = true;
        } else if (a == "--help") {
            std::fputs(kHelp, stdout);
            return kSuccess;
        } else if (a == "--lossless") {
            options.Lossless = true;
        } else if (a == "--keep-profile") {
            options.KeepProfile = true;
        } else if (a == "--keep-metadata") {
            options.KeepMetadata = true;
        } else if (a == "--keep-gps") {
            options.KeepGps = true;
        } else if (a == "--quality") {
            if (i + 1 >= argc) return Usage("--quality needs a value");
            char* end = nullptr;
            const long q = std::strtol(argv[++i], &end, 10);
            if (!end || *end != '\0' || q < 1 || q > 100) return Usage("--quality takes 1 to 100");
            options.Quality = static_cast<int>(q);
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (operands.size() != 2) return Usage("IN and OUT needed");
    if (options.KeepGps && !options.KeepMetadata) return Usage("--keep-gps goes with --keep-metadata");
    const std::string& in = operands[0];
    const std::string& out = operands[1];
    const images::ImageKind from = images::KindForExtension(Extension(in));
    const images::ImageKind to = images::KindForExtension(Extension(out));
    if (from == images::ImageKind::None) return Usage("IN is not a kind it reads: " + in);
    if (to == images::ImageKind::None || !images::CanWrite(to)) return Usage("OUT is not a kind it writes: " + out);
    // The converter's output-name check, on the file's own name.
    if (images::CountDots(images::NamePart(out)) > 1) {
        Fail(out, "Invalid file name");
        return kFailure;
    }
    auto bytes = platform::ReadRegularFile(in);
    if (!bytes) {
        Fail(in, platform::CannotOpenFileText(in));
        return kFailure;
    }
    if (!images::StartVips(argv[0])) {
        Fail(in, "libvips cannot start");
        return kFailure;
    }
    const auto converted = images::ConvertImage(*bytes, from, to, options);
    if (!converted) {
        Fail(in, images::UserText(converted.Error()));
        return kFailure;
    }
    if (!cli::WriteFileAtomically(out, *converted)) {
        Fail(out, "Cannot create file " + out);
        return kFailure;
    }
    return kSuccess;
}
