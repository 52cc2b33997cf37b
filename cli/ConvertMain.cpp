// `tintmill-convert`: `tintmill convert` between JPEG, PNG, WebP, AVIF and BMP (and from GIF,
// JPEG XL, HEIC and SVG, to JPEG XL) through libvips. It is a program of its own, which the
// front runs for these conversions only, so no other command and not the desktop loads libvips.
// A plain BMP to JPEG or JPEG to BMP stays with tintmill-cli's libjpeg path.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/ConvertErrors.h"
#include "cli/ConvertHelp.h"
#include "cli/SrcsetCommand.h"
#include "images/core/ImageNames.h"
#include "images/vips/VipsConvert.h"
#include "images/vips/VipsImage.h"
#include "io/AtomicFile.h"
#include "io/FileNames.h"
#include "io/FileTexts.h"
#include "io/RegularFile.h"

namespace {

using cli::kFailure;
using cli::kSuccess;

void Fail(const std::string& subject, const std::string& message) { cli::PrintFailure(subject, message); }
int Usage(const std::string& message) { return cli::PrintUsage("convert", message); }

}  // namespace

int main(int argc, char** argv) {
    io::RemoveTemporaryFilesOnSignals();
    // argv: tintmill convert ARGUMENT... (or srcset ARGUMENT...), as the front was started.
    const std::vector<std::string> args(argv + std::min(argc, 2), argv + argc);
    if (argc >= 2 && std::string(argv[1]) == "srcset") return cli::SrcsetCommand(args, argv[0]);
    if (cli::WantsHelp(args)) {
        std::fputs(cli::kConvertHelp, stdout);
        return kSuccess;
    }
    // As every command parses: an option given twice, or a value on a flag, is a usage error.
    const cli::Parsed p = cli::ParseArgs(args, {"--lossless", "--keep-profile", "--keep-metadata", "--keep-gps"},
                                         {"--quality"});
    if (!p.Error.empty()) return Usage(p.Error);
    const std::vector<std::string>& operands = p.Operands;
    images::ConvertOptions options;
    options.Lossless = p.Options.contains("--lossless");
    options.KeepProfile = p.Options.contains("--keep-profile");
    options.KeepMetadata = p.Options.contains("--keep-metadata");
    options.KeepGps = p.Options.contains("--keep-gps");
    if (const auto q = p.Options.find("--quality"); q != p.Options.end()) {
        char* end = nullptr;
        const long quality = std::strtol(q->second.c_str(), &end, 10);
        if (q->second.empty() || *end != '\0' || quality < 1 || quality > 100) return Usage("--quality takes 1 to 100");
        options.Quality = static_cast<int>(quality);
    }
    if (operands.size() != 2) return Usage("IN and OUT needed");
    if (options.KeepGps && !options.KeepMetadata) return Usage("--keep-gps goes with --keep-metadata");
    const std::string& in = operands[0];
    const std::string& out = operands[1];
    const images::ImageKind from = images::KindForExtension(io::NameExtension(in));
    const images::ImageKind to = images::KindForExtension(io::NameExtension(out));
    if (from == images::ImageKind::None) return Usage("IN is not a kind it reads: " + in);
    if (to == images::ImageKind::None || !images::CanWrite(to)) return Usage("OUT is not a kind it writes: " + out);
    // What OUT cannot hold is refused, not dropped: the user asked to keep it.
    if (options.KeepProfile && to == images::ImageKind::Bmp)
        return Usage("--keep-profile: a BMP holds no colour profile");
    if (options.KeepMetadata && to == images::ImageKind::Bmp) return Usage("--keep-metadata: a BMP holds no metadata");
    if (options.KeepMetadata && to == images::ImageKind::Jxl)
        return Usage("--keep-metadata: a JPEG XL is written without metadata");
    // The converter's output-name check, on the file's own name.
    if (!images::ConvertOutputNameValid(out)) {
        Fail(out, images::kInvalidFileName);
        return kFailure;
    }
    auto bytes = io::ReadRegularFile(in);
    if (!bytes) {
        Fail(in, io::ReadFailureText(in, bytes.Error()));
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
    if (!io::WriteFileAtomically(out, *converted)) {
        Fail(out, io::CannotCreateFileText(out));
        return kFailure;
    }
    return kSuccess;
}
