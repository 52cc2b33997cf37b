/*
 * Prepares the arguments of a srcset run from the values it is given, and reads that run's output
 * back. The list AddImages builds can go to SrcsetArguments, which puts the paths last.
 * ParseSetProgress turns a progress line into counts, and SetFailureText uses it to keep such
 * lines out of the message. Nothing is remembered between calls.
 */
#include "images/core/WebImagesModel.h"

#include <algorithm>
#include <charconv>

#include "images/core/ImageNames.h"

namespace images {

void AddImages(std::vector<std::string>& images, const std::vector<std::string>& paths) {
    // Searching the growing list also catches a path that occurs twice within `paths`.
    for (const std::string& p : paths)
        if (std::find(images.begin(), images.end(), p) == images.end()) images.push_back(p);
}

std::vector<std::string> SrcsetArguments(const std::vector<std::string>& images, const std::string& widths,
                                         const std::string& formats, const std::string& sizes,
                                         const std::string& folder) {
    std::vector<std::string> args = {"srcset", "--progress"};
    const auto add = [&](const char* option, const std::string& value) {
        // An empty value drops its option too, so no option is left without a word after it.
        if (value.empty()) return;
        args.push_back(option);
        args.push_back(value);
    };
    add("--widths", widths);
    add("--formats", formats);
    add("--sizes", sizes);
    std::string out = folder;
    if (out.empty() && !images.empty()) out = FolderPart(images.front());
    add("--out", out);
    // By convention this ends the options, so that an image path starting with a dash is still
    // taken as a path.
    args.push_back("--");
    args.insert(args.end(), images.begin(), images.end());
    return args;
}

std::optional<std::pair<int, int>> ParseSetProgress(std::string_view line) {
    constexpr std::string_view kStart = "tintmill: srcset: ";
    if (!line.starts_with(kStart)) return std::nullopt;
    line.remove_prefix(kStart.size());
    int done = 0, total = 0;
    auto [p, e] = std::from_chars(line.data(), line.data() + line.size(), done);
    if (e != std::errc() || !std::string_view(p, line.data() + line.size()).starts_with(" of ")) return std::nullopt;
    p += 4;
    auto [q, f] = std::from_chars(p, line.data() + line.size(), total);
    // The rest must be exactly " files". Counts of 0 of 0 pass, 5 of 3 do not.
    if (f != std::errc() || std::string_view(q, line.data() + line.size()) != " files" || done < 0 || total < done)
        return std::nullopt;
    return std::make_pair(done, total);
}

std::string SetFailureText(const std::string& errors) {
    std::string text;
    std::size_t at = 0;
    while (at < errors.size()) {
        auto end = errors.find('\n', at);
        if (end == std::string::npos) end = errors.size();
        std::string_view line(errors.data() + at, end - at);
        at = end + 1;
        // ParseSetProgress expects the program's prefix, so this test comes before the prefix is
        // removed.
        if (line.starts_with("Try '") || ParseSetProgress(line)) continue;
        if (line.starts_with("tintmill: ")) line.remove_prefix(10);
        if (line.empty()) continue;
        if (!text.empty()) text += "\n";
        text += line;
    }
    return text.empty() ? std::string("The image set could not be made") : text;
}

}  // namespace images
