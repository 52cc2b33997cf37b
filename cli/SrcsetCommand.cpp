/*
 * Makes every requested width and format of each image, writes the files and prints the markup
 * that names them. It works in two passes: the first checks and reads all images and counts the
 * files to come, the second encodes, writes and prints image by image. An image that fails is
 * reported and skipped, leaving the exit status a failure, while the others go on. Markup goes to
 * standard output and progress to standard error, so the two can be redirected apart.
 */
#include "cli/SrcsetCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unistd.h>

#include "cli/Args.h"
#include "cli/ConvertErrors.h"
#include "cli/ConvertHelp.h"
#include "images/core/ImageNames.h"
#include "images/core/ImageSet.h"
#include "images/vips/VipsSet.h"
#include "images/vips/VipsImage.h"
#include "io/AtomicFile.h"
#include "io/FileNames.h"
#include "io/FileTexts.h"
#include "io/RegularFile.h"

namespace cli {
namespace {

constexpr int kMaxWidth = 65535;
constexpr auto kQuietTime = std::chrono::seconds(1);

// Reports and no more: the caller sets the status and decides whether to go on.
void Fail(const std::string& subject, const std::string& message) { PrintFailure(subject, message); }
int Usage(const std::string& message) { return PrintUsage("srcset", message); }

// Empty parts are kept, so "640,,1280" gives three parts and the empty text gives one. ParseWidths
// relies on this to refuse a stray comma.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        const auto comma = text.find(',', at);
        parts.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) return parts;
        at = comma + 1;
    }
}

std::optional<std::vector<int>> ParseWidths(const std::string& text) {
    std::vector<int> widths;
    for (const std::string& part : SplitCommas(text)) {
        char* end = nullptr;
        const long w = std::strtol(part.c_str(), &end, 10);
        // The test of the first character refuses the blanks and signs strtol would skip, and *end
        // refuses a tail as in "640px". A number too large for long comes back as the largest long
        // and fails the upper limit.
        if (part.empty() || part[0] < '0' || part[0] > '9' || *end != '\0' || w < 1 || w > kMaxWidth)
            return std::nullopt;
        widths.push_back(static_cast<int>(w));
    }
    return widths;
}

// The progress line: on a terminal once the set has taken a second, rewritten in place; with
// --progress one line per file, for a program reading it.
class Progress {
public:
    // Descriptor 2 is standard error, where the progress line is written.
    Progress(int total, bool lines) : total_(total), lines_(lines), terminal_(::isatty(2) == 1) {}
    ~Progress() {
        if (shown_) std::fputs("\n", stderr);
    }
    void Done(int files) {
        if (lines_) {
            std::fputs(images::SetProgressLine(files, total_).c_str(), stderr);
        } else if (terminal_ && std::chrono::steady_clock::now() - start_ >= kQuietTime) {
            // The carriage return goes back to the start of the line, and the escape sequence
            // clears what a longer earlier text left behind.
            std::fprintf(stderr, "\rtintmill: srcset: %d of %d files\x1b[K", files, total_);
            shown_ = true;
        }
        std::fflush(stderr);
    }
    // An error line starts on a line of its own.
    void Break() {
        if (shown_) std::fputs("\n", stderr);
        // Cleared so that the destructor does not end the same line again; the next Done may draw
        // a new one.
        shown_ = false;
    }

private:
    int total_;
    bool lines_, terminal_, shown_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// One image that passed the first pass. Its Bytes are moved out when the set is made; Path and
// Sizes are still needed after that.
struct Source {
    std::string Path;
    images::ImageKind Kind = images::ImageKind::None;
    std::vector<std::uint8_t> Bytes;
    std::vector<images::SetSize> Sizes;
};

// Bytes is a view, not a copy: the set that owns the data must outlive the write.
struct FileToWrite {
    std::string Path;
    std::span<const std::uint8_t> Bytes;
};

// All of a set's files or none: each is written whole through the atomic writer first, and
// only when every one is complete are they put in place. A failure removes those of this set
// already in place and gives the path that failed.
std::optional<std::string> WriteFilesTogether(const std::vector<FileToWrite>& files) {
    std::vector<io::AtomicFile> pending;
    for (const FileToWrite& file : files) {
        auto created = io::AtomicFile::Create(file.Path);
        // Nothing has been committed yet in this loop, so there is no file in place to remove.
        if (!created || !created.Value().Write(file.Bytes)) return file.Path;
        pending.push_back(std::move(created.Value()));
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (!pending[i].Commit()) {
            // Only files before i were committed by this call; those from i on are left alone.
            for (std::size_t j = 0; j < i; ++j) ::unlink(files[j].Path.c_str());
            return files[i].Path;
        }
    }
    return std::nullopt;
}

}  // namespace

int SrcsetCommand(const std::vector<std::string>& args, const char* argv0) {
    if (WantsHelp(args)) {
        std::fputs(kSrcsetHelp, stdout);
        return kSuccess;
    }
    const Parsed p = ParseArgs(args, {"--progress"}, {"--widths", "--formats", "--sizes", "--alt"}, {"--out"});
    if (!p.Error.empty()) return Usage(p.Error);
    if (p.Operands.empty()) return Usage("IMAGE needed");
    const auto option = [&](const char* name, const char* fallback) {
        const auto o = p.Options.find(name);
        return o == p.Options.end() ? std::string(fallback) : o->second;
    };
    const auto widths = ParseWidths(option("--widths", images::kDefaultWidths));
    if (!widths) return Usage("--widths takes widths of 1 to 65535 pixels, split by commas");
    std::vector<images::SetFormat> formats;
    std::vector<std::string> extensions;
    for (const std::string& name : SplitCommas(option("--formats", images::kDefaultFormats))) {
        const auto format = images::SetFormatForName(images::LowerAscii(name));
        if (!format) return Usage("--formats takes avif, webp, jpg, jpeg, png and jxl: " + name);
        // The comparison is by format, not by spelling, so two names that stand for one format are
        // refused as well.
        for (const auto f : formats)
            if (f == *format) return Usage("--formats names " + name + " twice");
        formats.push_back(*format);
        // The spelling asked for is kept for the file names, at the same index as its format.
        extensions.push_back(images::LowerAscii(name));
    }
    const std::string sizes = option("--sizes", images::kDefaultSizes);
    const std::string alt = option("--alt", "");
    const std::string folder = option("--out", "");

    std::vector<Source> sources;
    int total = 0, status = kSuccess;
    std::set<std::string> names;
    bool started = false;
    for (const std::string& path : p.Operands) {
        Source s{path, images::KindForExtension(io::NameExtension(path)), {}, {}};
        // Checked before the name is recorded, so a file of an unknown kind does not block a later
        // image of the same name.
        if (s.Kind == images::ImageKind::None) {
            Fail(path, "Not a kind of image it reads");
            status = kFailure;
            continue;
        }
        // Two images of one name would write over each other's files.
        if (!names.insert(images::SetName(path)).second) {
            // The name stays taken even if the earlier image then cannot be read.
            Fail(path, "Same name as an earlier image: " + images::SetName(path));
            status = kFailure;
            continue;
        }
        auto bytes = io::ReadRegularFile(path);
        if (!bytes) {
            Fail(path, io::ReadFailureText(path, bytes.Error()));
            status = kFailure;
            continue;
        }
        // The start is tried when the first image has been read and is not repeated once it
        // succeeds. A failure ends the command, since no image could be made without the library.
        if (!started && !(started = images::StartVips(argv0))) {
            Fail(path, "libvips cannot start");
            return kFailure;
        }
        const auto shown = images::ShownSourceSize(*bytes, s.Kind);
        if (!shown) {
            Fail(path, images::UserText(shown.Error()));
            status = kFailure;
            continue;
        }
        for (const int w : images::SetWidths(*widths, shown->Width))
            s.Sizes.push_back({w, images::SetHeight(w, shown->Width, shown->Height)});
        s.Bytes = std::move(*bytes);
        // Counted up front so that progress has a fixed total: two images of four widths in two
        // formats make 16.
        total += static_cast<int>(s.Sizes.size() * formats.size());
        sources.push_back(std::move(s));
    }

    // Created after the reading pass, so the quiet second is measured from the start of the
    // encoding.
    Progress progress(total, p.Options.contains("--progress"));
    int before = 0;
    for (Source& s : sources) {
        // The callback counts within one image, and `before` shifts it to the whole run: with 8
        // files before it, the third file of the second image is reported as 11.
        const auto made = images::MakeImageSet(std::move(s.Bytes), s.Kind, s.Sizes, formats,
                                               [&](int files) { progress.Done(before + files); });
        // Added before the result is looked at, so a failed image does not put the later counts
        // behind the total.
        before += static_cast<int>(s.Sizes.size() * formats.size());
        if (!made) {
            progress.Break();
            Fail(s.Path, images::UserText(made.Error()));
            status = kFailure;
            continue;
        }
        std::vector<images::SetFormatFiles> markup;
        // One entry per format in the order asked for, so index f means the same in formats,
        // extensions and markup.
        for (std::size_t f = 0; f < formats.size(); ++f) markup.push_back({formats[f], {}});
        std::vector<FileToWrite> files;
        const std::string name = images::SetName(s.Path);
        // The outputs come width by width, each in every format in the order asked for.
        for (std::size_t i = 0; i < made->size(); ++i) {
            const images::SetOutput& out = (*made)[i];
            // With two formats, outputs 0, 1, 2, 3 belong to formats 0, 1, 0, 1.
            const std::size_t f = i % formats.size();
            markup[f].Files.push_back(
                {images::SetFilePath(folder, name, out.Width, extensions[f]), out.Width, out.Height});
            files.push_back({markup[f].Files.back().Path, out.Bytes});
        }
        // The files are in place before the markup is printed, so a set that could not be written
        // gets no markup.
        if (const auto failed = WriteFilesTogether(files)) {
            progress.Break();
            Fail(*failed, io::CannotCreateFileText(*failed));
            status = kFailure;
            continue;
        }
        std::fputs(images::PictureMarkup(markup, sizes, alt).c_str(), stdout);
        // Flushed image by image, so a reader of the output gets each finished picture without
        // waiting for the rest.
        std::fflush(stdout);
    }
    return status;
}

}  // namespace cli
