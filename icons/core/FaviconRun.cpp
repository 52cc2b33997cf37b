/*
 * Builds the command line for the favicon program and turns what it printed into short texts for
 * the user. It also tells by content whether a file is a PNG or SVG source. The functions keep no
 * state and start nothing themselves.
 */
#include "icons/core/FaviconRun.h"

#include <string_view>

#include "gfx/formats/Png.h"
#include "gfx/formats/Svg.h"
#include "io/FileNames.h"

namespace icons {

std::vector<std::string> FaviconArguments(const std::string& source, const std::string& outDir, std::optional<int> icon,
                                          bool enlarge) {
    // The subcommand, source and folder come first and the options follow. Icon 0 is passed on
    // too, since the test is for presence, not value.
    std::vector<std::string> args = {"favicon", source, outDir};
    if (icon) {
        args.push_back("--icon");
        args.push_back(std::to_string(*icon));
    }
    if (enlarge) args.push_back("--allow-upscale");
    return args;
}

std::string FaviconEnlargeQuestion(int side) {
    return "The picture is " + std::to_string(side) + " pixels: the " + std::to_string(kFaviconSmallest) +
           " pixel icon and all larger ones are enlarged from it. Make the set anyway?";
}

namespace {

std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find('\n')); }

}  // namespace

std::string FaviconWrittenText(const std::string& out, const std::string& outDir) {
    const std::string_view line = FirstLine(out);
    const std::string tail = " in " + outDir + ".";
    // Matching the end against outDir itself keeps a folder name containing " in " from splitting
    // the line wrongly. The size test ensures that some text is left between the two parts.
    if (line.starts_with("Wrote ") && line.ends_with(tail) && line.size() > 6 + tail.size()) {
        const std::string_view files = line.substr(6, line.size() - 6 - tail.size());
        std::string folder = io::NamePart(outDir);
        if (folder.empty()) folder = outDir;
        return std::string(files) + " in " + folder;
    }
    return std::string(line);
}

std::string FaviconFailureText(const std::string& errors) {
    std::size_t at = 0;
    while (at < errors.size()) {
        auto end = errors.find('\n', at);
        if (end == std::string::npos) end = errors.size();
        std::string_view line(errors.data() + at, end - at);
        at = end + 1;
        // The prefix goes before the tests, so "tintmill: warning: x" is skipped as well.
        if (line.starts_with("tintmill: ")) line.remove_prefix(10);
        if (line.empty() || line.starts_with("warning: ") || line.starts_with("Try '")) continue;
        return std::string(line);
    }
    return "The favicon set could not be made";
}

PictureKind PictureSourceKind(std::span<const std::uint8_t> bytes) {
    // The signature alone decides for PNG, while an SVG must have readable size information.
    if (gfx::HasPngSignature(bytes)) return PictureKind::Png;
    if (gfx::ReadSvgInfo(bytes).Ok()) return PictureKind::Svg;
    return PictureKind::None;
}

}  // namespace icons
