/*
 * Turns a command line into output text and an exit status. Run answers the version and general
 * help requests itself, looks any other first word up in kCommands and calls the function found
 * there with the remaining words. Those functions share one Context around the caller's Output:
 * results are appended to Out, errors to Err, and the return value is the exit status. The size,
 * convert and icons commands check their words with ParseArgs before they touch a file, while
 * colour, contrast and palette are passed on to functions that take the Output directly.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string_view>
#include <sys/stat.h>

#include "base/TextEscape.h"
#include "base/Utf8.h"
#include "chars/core/Entities.h"
#include "cli/PickCommand.h"
#include "cli/Args.h"
#include "cli/ColourCommands.h"
#include "cli/ConvertHelp.h"
#include "cli/PaletteCommand.h"
#include "icons/core/IcoWriter.h"
#include "icons/core/IconPng.h"
#include "icons/core/IconReader.h"
#include "images/core/HeaderReaders.h"
#include "images/core/ImageMeasure.h"
#include "images/core/ImageNames.h"
#include "images/core/ImgMarkup.h"
#include "images/core/JpegCodec.h"
#include "images/core/NamedFileSize.h"
#include "io/FileStreams.h"
#include "io/AtomicFile.h"
#include "io/FileNames.h"
#include "io/FileTexts.h"
#include "io/RegularFile.h"

namespace cli {

namespace {

// The project's own version, from the build.
constexpr std::string_view kVersion = "tintmill " TINTMILL_VERSION "\n";

constexpr std::string_view kUsageText =
    "Usage: tintmill [COMMAND [ARGUMENT...]]\n"
    "Without a command the desktop screens start.\n"
    "\n"
    "Commands:\n"
    "  size [--json] FILE...                  width and height of images, as <img> markup\n"
    "  convert [OPTION...] IN OUT             between JPEG, PNG, WebP, AVIF, BMP and more, by the extensions\n"
    "  srcset [OPTION...] IMAGE...            responsive image sets: the files and their <picture>\n"
    "  icons [--png DIR] [--ico DIR] FILE     icon count of a PE, NE or ICO file; write the icons\n"
    "  favicon SOURCE OUTDIR [OPTION...]      a site's icon set and manifest; --check DIR checks one\n"
    "  colour VALUE                           a colour in every CSS notation\n"
    "  contrast FG BG                         WCAG 2.2 contrast ratio of two colours\n"
    "  contrast --matrix COLOUR...            the ratio of every pair\n"
    "  palette --format F COLOUR...           a palette file: gpl, css, scss, tailwind, tokens, json\n"
    "  pick [--average N] [--format F]        one colour from the screen, as colour prints it\n"
    "  entity QUERY                           HTML named character references\n"
    "\n"
    "  tintmill COMMAND --help                what a command takes\n"
    "  tintmill --version                     the version\n";

// Each name in kCommands except "color" needs an entry here, because Run looks it up with at(),
// which throws for a missing key. "color" has none: Run and HelpCommand both turn it into "colour"
// before the lookup. The keys are views, so they have to be literals or other text that lasts as
// long as the map.
const std::map<std::string_view, std::string_view> kCommandHelp = {
    {"size", "Usage: tintmill size [--json] FILE...\n"
             "Prints <img src=\"FILE\" width=\"W\" height=\"H\" alt=\"\"> for each JPEG, GIF, PNG, BMP, ICO,\n"
             "EMF, WMF, WebP, AVIF, HEIC/HEIF, JPEG XL, SVG or APNG file, the kind chosen by the\n"
             "extension. W and H are the size as shown, after any EXIF orientation, crop or turn.\n"
             "--json prints one JSON array of {\"file\": ..., \"format\": ..., \"width\": W, \"height\": H,\n"
             "\"stored_width\": ..., \"stored_height\": ..., \"orientation\": 1-8, \"frames\": N}, or\n"
             "{\"file\": ..., \"error\": ...} for a file that fails.\n"},
    {"convert", kConvertHelp},
    {"srcset", kSrcsetHelp},
    {"icons", "Usage: tintmill icons [--png DIR] [--ico DIR] FILE\n"
              "Prints the number of icons in a program file, library (PE or NE) or icon file.\n"
              "--png DIR writes each icon as DIR/NAME-I.png, a 32 x 32 image with transparency;\n"
              "--ico DIR writes each as DIR/NAME-I.ico, a 16-colour icon file. NAME is FILE's name\n"
              "without its extension, I counts from 0.\n"},
    {"colour", kColourHelp},
    {"contrast", kContrastHelp},
    {"palette", kPaletteHelp},
    {"pick", kPickHelp},
    {"entity", "Usage: tintmill entity QUERY\n"
               "QUERY: an entity name (with or without & and ;), one character, U+XXXX, &#n; or &#xh;,\n"
               "or words of the Unicode name. Prints, tab-separated: the character, its code points, its\n"
               "names, &#n;, &#xH; and its Unicode name, a line per character.\n"},
};

// Every error is one line: a name's newline or control characters are escaped in it.
struct Context {
    // A reference, so the caller's Output has to outlive the Context. Run makes one on its stack
    // for each call.
    Output& Io;
    // Only adds the line. The caller decides what follows: SizeCommand goes on with the next file,
    // ConvertCommand returns kFailure.
    void Fail(std::string_view subject, std::string_view message) {
        Io.Err += "tintmill: ";
        Io.Err += base::OneLineText(subject);
        Io.Err += ": ";
        Io.Err += base::OneLineText(message);
        Io.Err += '\n';
    }
    // Returns kUsage so that a caller can write "return c.Usage(...)". An empty command is for
    // errors found before a command is known and gives "Try 'tintmill --help'." The message is
    // escaped because it can quote a word the user typed; the command is printed as it is, since
    // callers pass a literal.
    int Usage(std::string_view command, std::string_view message) {
        Io.Err += "tintmill: ";
        if (!command.empty()) {
            Io.Err += command;
            Io.Err += ": ";
        }
        Io.Err += base::OneLineText(message);
        Io.Err += "\nTry 'tintmill ";
        if (!command.empty()) {
            Io.Err += command;
            Io.Err += ' ';
        }
        Io.Err += "--help'.\n";
        return kUsage;
    }
};

// ---------------------------------------------------------------------------------------------
// size

// "file" holds a name that is not UTF-8 with U+FFFD in its place; "file_bytes" then gives it
// exactly.
std::string FileBytesMember(std::string_view file) {
    // The member brings its own leading comma because it follows "file" inside the object; a valid
    // name adds nothing at all.
    return base::IsValidUtf8(file) ? std::string() : ", \"file_bytes\": " + base::JsonByteArray(file);
}

// Image holds a measurement only while Error is empty. With an error it is default-made, so Error
// has to be tested first.
struct Measured {
    images::MeasuredImage Image;
    std::string Error;  // the user's text, empty when measured
};

// As the size screen measures: the reader by the extension of the whole path, and "Image cannot
// be determined" for a size the readers could not find or a file no reader takes. A file that
// cannot be read says why.
Measured SizeOrReason(const std::string& path) {
    const std::string undetermined = gfx::kImageCannotBeDetermined;
    const auto extension = images::SizeScreenExtension(path);
    const images::SizeReader reader = extension ? images::ReaderForExtension(*extension) : images::SizeReader::None;
    const auto image = images::MeasureNamedImage(reader, path);
    // This test has to come before the one for a missing reader. An unreadable file with an
    // unknown extension then says why it could not be read, while a readable one falls through to
    // the next line and is undetermined.
    if (!image && image.Error().Kind == images::ImageErrorKind::CannotOpen)
        return {{}, io::ReadFailureText(path, image.Error().ReadReason)};
    if (reader == images::SizeReader::None) return {{}, undetermined};
    if (!image) return {{}, image.Error().SizeUndetermined() ? undetermined : images::UserText(image.Error())};
    // A reader can succeed and still report a side of 0. Markup with such a size would be useless,
    // so it counts as not determined.
    if (image->Info.Displayed.Width == 0 || image->Info.Displayed.Height == 0) return {{}, undetermined};
    return {*image, {}};
}

// The JSON fields of a measured file: the displayed width and height that markup takes, then
// the stored ones, the EXIF orientation they differ by and the frame count.
std::string SizeFields(const images::MeasuredImage& image) {
    const gfx::ImageInfo& i = image.Info;
    // Starts with a comma, as the caller has already written the "file" member. The caller also
    // opens and closes the braces.
    return ", \"format\": " + base::JsonString(image.Format) + ", \"width\": " + std::to_string(i.Displayed.Width) +
           ", \"height\": " + std::to_string(i.Displayed.Height) +
           ", \"stored_width\": " + std::to_string(i.Stored.Width) +
           ", \"stored_height\": " + std::to_string(i.Stored.Height) +
           ", \"orientation\": " + std::to_string(i.Orientation) + ", \"frames\": " + std::to_string(i.Frames);
}

// The words are checked in full before any output is added, so a usage error never leaves half a
// JSON array behind.
int SizeCommand(Context& c, const std::vector<std::string>& args) {
    const Parsed p = ParseArgs(args, {"--json"}, {});
    if (!p.Error.empty()) return c.Usage("size", p.Error);
    if (p.Operands.empty()) return c.Usage("size", "no FILE given");
    const bool json = p.Options.contains("--json");
    int status = kSuccess;
    std::string& out = c.Io.Out;
    if (json) out += "[";
    bool first = true;
    for (const std::string& file : p.Operands) {
        const Measured m = SizeOrReason(file);
        if (!m.Error.empty()) {
            // A failing file does not end the loop; it only turns the final status into kFailure.
            // With --json it is told twice, as a line in Err and as an object with "error", so the
            // array keeps one entry for each FILE in the order given.
            c.Fail(file, m.Error);
            status = kFailure;
        }
        if (json) {
            // The separator is written before an entry, not after it, so no comma is left after
            // the last one. Two files give "[", then an entry after "\n  ", then one after ",\n
            // ".
            out += first ? "\n  " : ",\n  ";
            out += "{\"file\": " + base::JsonString(file) + FileBytesMember(file);
            out += m.Error.empty() ? SizeFields(m.Image) : ", \"error\": " + base::JsonString(m.Error);
            out += "}";
        } else if (m.Error.empty()) {
            out += images::ImgMarkup(file, m.Image.Info.Displayed.Width, m.Image.Info.Displayed.Height) + "\n";
        }
        first = false;
    }
    if (json) out += "\n]\n";
    return status;
}

// ---------------------------------------------------------------------------------------------
// convert

int ConvertCommand(Context& c, const std::vector<std::string>& args) {
    const Parsed p = ParseArgs(args, {}, {});
    if (!p.Error.empty()) return c.Usage("convert", p.Error);
    if (p.Operands.size() != 2) return c.Usage("convert", "IN and OUT needed");
    const std::string& in = p.Operands[0];
    const std::string& out = p.Operands[1];
    const std::string inExt = io::NameExtension(in), outExt = io::NameExtension(out);
    const bool inJpeg = inExt == "jpg" || inExt == "jpeg", outJpeg = outExt == "jpg" || outExt == "jpeg";
    const bool toJpeg = inExt == "bmp" && outJpeg;
    const bool toBmp = inJpeg && outExt == "bmp";
    // Past this line exactly one of the two directions holds, which is why testing toJpeg alone is
    // enough to pick the converter below. "a.bmp b.jpeg" sets toJpeg and "a.jpg b.bmp" sets toBmp;
    // "a.jpg b.jpeg" sets neither and stops here, before a file is opened.
    if (!toJpeg && !toBmp) return c.Usage("convert", "converts .bmp to .jpg or .jpeg, or .jpg or .jpeg to .bmp");
    // The converter's output-name check, on the file's own name.
    if (!images::ConvertOutputNameValid(out)) {
        c.Fail(out, images::kInvalidFileName);
        return kFailure;
    }
    // The input is read and the output written as the conversion goes, never held whole.
    auto source = io::FileSource::Open(in);
    // The input is opened first, so a missing or unreadable one ends the run before a sink for the
    // output is created.
    if (!source) {
        c.Fail(in, io::ReadFailureText(in, source.Error()));
        return kFailure;
    }
    auto writer = io::AtomicFileSink::Create(out);
    if (!writer) {
        c.Fail(out, io::CannotCreateFileText(out));
        return kFailure;
    }
    const auto converted = toJpeg ? images::ConvertBmpToJpeg(*source.Value(), *writer.Value())
                                  : images::DecodeJpegToBmp(*source.Value(), *writer.Value());
    if (!converted) {
        // Picks the file to blame. CannotCreate concerns the output, everything else the input.
        // The input did open above, so a CannotOpen from the converter is told as a failed read.
        switch (converted.Error().Kind) {
        case images::ImageErrorKind::CannotCreate: c.Fail(out, io::CannotCreateFileText(out)); break;
        case images::ImageErrorKind::CannotOpen:
            c.Fail(in, io::ReadFailureText(in, io::FileReadError::ReadFailed));
            break;
        default: c.Fail(in, images::UserText(converted.Error())); break;
        }
        return kFailure;
    }
    // Reached only after a conversion without an error; the failure paths above return with the
    // sink uncommitted. Commit can itself fail, so its result decides whether the output counts as
    // written.
    if (!writer.Value()->Commit()) {
        c.Fail(out, io::CannotCreateFileText(out));
        return kFailure;
    }
    // What libjpeg decoded past a warning is written, and the warning still fails the run.
    if (converted->Warning) {
        c.Fail(in, images::UserText(*converted->Warning));
        return kFailure;
    }
    return kSuccess;
}

// ---------------------------------------------------------------------------------------------
// icons

bool IsFolder(const std::string& path) {
    // stat follows symbolic links, so a link to a folder counts as one. A path that cannot be
    // examined counts as no folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int IconsCommand(Context& c, const std::vector<std::string>& args) {
    // Both options go in the last list, not the valued one, so that a missing or empty value is
    // reported as needing a folder.
    const Parsed p = ParseArgs(args, {}, {}, {"--png", "--ico"});
    if (!p.Error.empty()) return c.Usage("icons", p.Error);
    if (p.Operands.size() != 1) return c.Usage("icons", "one FILE needed");
    const std::string& file = p.Operands[0];
    std::vector<std::pair<std::string, bool>> targets;  // folder, as PNG
    // Options is a sorted map, so "--ico" comes before "--png" whatever the order typed, and each
    // icon's .ico is written before its .png.
    for (const auto& [option, folder] : p.Options) targets.emplace_back(folder, option == "--png");
    // Both folders are checked before the file is read, so a mistyped one fails with no count
    // printed and no icon written.
    for (const auto& [folder, png] : targets) {
        if (folder.empty() || !IsFolder(folder)) {
            c.Fail(folder, "Not a folder");
            return kFailure;
        }
    }
    auto bytes = io::ReadRegularFile(file);
    if (!bytes) {
        c.Fail(file, io::ReadFailureText(file, bytes.Error()));
        return kFailure;
    }
    const icons::IconLibrary library(*bytes);
    // A negative count is treated like 0 and gives the same message.
    const int count = std::max(0, library.Count());
    if (count < 1) {
        c.Fail(file, icons::kNoIconsInFile);
        return kFailure;
    }
    c.Io.Out += std::to_string(count) + "\n";
    // Hands the count to a caller that set Stream before the slower extraction begins. Without
    // Stream this does nothing and the text keeps gathering.
    c.Io.Flush();
    int status = kSuccess;
    const std::string name = io::NameStem(file);
    const icons::PngDecoder png = icons::DecodePng;
    // Icons that fail in a row for one reason (a file whose groups all list one broken image)
    // are one line, told when the run ends.
    int runFrom = -1;
    icons::IconError runError{};
    // Reports the open run of failures, if there is one, as ending at icon `to`, then closes it.
    // When icons 1, 2 and 3 fail alike and 4 succeeds, runFrom is 1 and the call with 3 writes
    // "Icons 1 to 3"; a run of one writes "Icon 1". With runFrom at -1 no run is open and the call
    // does nothing.
    auto endRun = [&](int to) {
        if (runFrom < 0) return;
        const std::string which = runFrom == to ? "Icon " + std::to_string(to)
                                                : "Icons " + std::to_string(runFrom) + " to " + std::to_string(to);
        c.Fail(file, which + ": " + icons::UserText(runError));
        runFrom = -1;
    };
    for (int i = 0; i < count && !targets.empty(); ++i) {
        const auto icon = library.Extract(i, png);
        if (!icon) {
            // A different reason closes the old run at the icon before this one. That resets
            // runFrom, so the next test opens a new run here. The two tests have to stay in this
            // order, or the new reason would never be recorded.
            if (runFrom >= 0 && icon.Error() != runError) endRun(i - 1);
            if (runFrom < 0) {
                runFrom = i;
                runError = icon.Error();
            }
            status = kFailure;
            // The last icon has no later one to close its run, so it is closed here or its message
            // would be lost.
            if (i + 1 == count) endRun(i);
            continue;
        }
        // A success ends any run at the icon before it. For i of 0 no run can be open, so the -1
        // is not used.
        endRun(i - 1);
        for (auto& [folder, asPng] : targets) {
            if (folder.empty()) continue;  // a folder that already refused a file
            const std::string path = io::JoinPath(folder, name + "-" + std::to_string(i) + (asPng ? ".png" : ".ico"));
            // Both encoders fit one optional of bytes, so a failed encoding and a failed write
            // share the error path below.
            std::optional<std::vector<std::uint8_t>> data = asPng ? icons::EncodePng(*icon) : icons::WriteIco16(*icon);
            if (!data || !io::WriteFileAtomically(path, *data)) {
                // One line for a folder that cannot be written, not one per icon.
                c.Fail(path, io::CannotCreateFileText(path));
                status = kFailure;
                // The emptied name marks the folder as given up, which is why the loop takes
                // targets by non-const reference. ParseArgs refuses an empty folder, so the mark
                // cannot be mistaken for one the user gave. The other folder still gets its files.
                folder.clear();
            }
        }
        c.Io.Flush();
    }
    return status;
}

// ---------------------------------------------------------------------------------------------
// colour, contrast, entity

int ColourCommand(Context& c, const std::vector<std::string>& args) { return cli::ColourCommand(args, c.Io); }
// The cli:: is needed: an unqualified name would find this wrapper in the unnamed namespace first,
// hiding the outer function that takes an Output. The wrapper exists to give that function the
// signature kCommands holds.
int ContrastCommand(Context& c, const std::vector<std::string>& args) { return cli::ContrastCommand(args, c.Io); }
int PaletteCommand(Context& c, const std::vector<std::string>& args) { return cli::PaletteCommand(args, c.Io); }

// The pick itself needs a display, which this program never opens: `tintmill` runs tintmill-pick
// for it. Reached here, the words are still checked.
int PickCommand(Context& c, const std::vector<std::string>& args) {
    int status = kSuccess;
    // When ReadPick returns false, the status to return is the one it was handed by reference.
    if (!ReadPick(args, c.Io, status)) return status;
    c.Io.Err += "tintmill: pick: needs the desktop; run it as 'tintmill pick'\n";
    return kFailure;
}

int EntityCommand(Context& c, const std::vector<std::string>& args) {
    // A query is often "&amp;" or "-": only a lone "--help" is an option here.
    std::vector<std::string> words = args;
    // Only one leading "--" is dropped. Run's help check stops at it as well, so "entity --
    // --help" searches for the text "--help" instead of printing the help.
    if (!words.empty() && words.front() == "--") words.erase(words.begin());
    if (words.empty()) return c.Usage("entity", "no QUERY given");
    std::string query;
    // Several words become one query joined by single spaces, so "greek small alpha" needs no
    // quotes in the shell.
    for (const auto& w : words) query += (query.empty() ? "" : " ") + w;
    const auto result = chars::SearchEntities(query);
    if (result.Error) {
        c.Fail(query, chars::UserText(*result.Error));
        return kFailure;
    }
    for (const auto& found : result.Found) c.Io.Out += chars::EntityLine(found) + "\n";
    return kSuccess;
}

// "help COMMAND": that command's help, "color" being "colour"; an unknown name is a usage error.
int HelpCommand(Context& c, const std::vector<std::string>& args) {
    if (args.size() != 1) return c.Usage("help", "one COMMAND needed");
    // The two branches differ in kind, so the result is a temporary copy whose life the reference
    // extends; it does not point into args.
    const std::string& name = args.front() == "color" ? std::string("colour") : args.front();
    if (name == "--help" || name == "-h") {
        c.Io.Out += kUsageText;
        return kSuccess;
    }
    const auto help = kCommandHelp.find(name);
    if (help == kCommandHelp.end()) return c.Usage("help", "unknown command '" + name + "'");
    c.Io.Out += help->second;
    return kSuccess;
}

using Command = int (*)(Context&, const std::vector<std::string>&);
// One function signature for all commands. "color" and "colour" share an entry's function, but
// only "colour" has a help text.
const std::map<std::string_view, Command> kCommands = {
    {"size", SizeCommand},     {"convert", ConvertCommand}, {"icons", IconsCommand},
    {"colour", ColourCommand}, {"color", ColourCommand},    {"contrast", ContrastCommand},
    {"entity", EntityCommand}, {"palette", PaletteCommand}, {"pick", PickCommand},
};

}  // namespace

int Run(const std::vector<std::string>& args, Output& output) {
    Context c{output};
    if (args.empty()) return c.Usage("", "no command given");
    const std::string& first = args.front();
    if (first == "--version" || first == "-V") {
        output.Out += kVersion;
        return kSuccess;
    }
    // With a word after it, "help" is about that word and has to be caught here, before the next
    // test answers a bare "help" with the general usage.
    if (first == "help" && args.size() > 1) return HelpCommand(c, {args.begin() + 1, args.end()});
    if (first == "--help" || first == "-h" || first == "help") {
        output.Out += kUsageText;
        return kSuccess;
    }
    const auto command = kCommands.find(first);
    if (command == kCommands.end()) return c.Usage("", "unknown command '" + first + "'");
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // The name is only for the help lookup; the command itself was already found under the
    // spelling typed.
    const std::string_view name = first == "color" ? "colour" : std::string_view(first);
    // Help is answered before the command sees its words, so "size --json --help" prints it even
    // with no FILE given, and the commands need not list --help among their options.
    if (WantsHelp(rest)) {
        output.Out += kCommandHelp.at(name);
        return kSuccess;
    }
    return command->second(c, rest);
}

}  // namespace cli
