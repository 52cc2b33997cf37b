// `tintmill-favicon`: `tintmill favicon`, the site's icon set from one picture, and its check.
// A program of its own beside tintmill-convert, for it draws and decodes through libvips, which
// neither the desktop nor the other commands load.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <vips/vips.h>

#include "base/TextEscape.h"
#include "base/Utf8.h"
#include "colour/core/CssColour.h"
#include "colour/core/CssParser.h"
#include "icons/favicon/FaviconCheck.h"
#include "images/vips/VipsImage.h"
#include "icons/favicon/FaviconSet.h"

namespace {

// The status tells a mistyped command from work that failed: 2 for wrong arguments, 1 when a set
// cannot be made or does not pass its check. A colour that cannot be parsed also gives 1, although
// it comes from the command line.
constexpr int kSuccess = 0, kFailure = 1, kUsage = 2;

constexpr const char* kHelp =
    "Usage: tintmill favicon SOURCE OUTDIR [--background COLOUR] [--dark SOURCE] [--name NAME]\n"
    "                        [--allow-upscale] [--allow-external] [--icon N]\n"
    "       tintmill favicon --check DIR [--html FILE] [--json]\n"
    "Writes a site's icons into OUTDIR: favicon.ico (16, 32 and 48 pixels, each stored as PNG or BMP,\n"
    "whichever is smaller), icon.svg (when SOURCE is an SVG), apple-touch-icon.png (180 pixels, opaque),\n"
    "icon-192.png, icon-512.png, icon-mask-512.png (maskable) and site.webmanifest, then prints the\n"
    "<head> lines to paste. SOURCE is an SVG, PNG, JPEG, WebP, ICO, or a program file with icons.\n"
    "Every size is drawn from SOURCE at that size. The files are moved in only once all are made.\n"
    "  --background COLOUR  behind the opaque icons and the manifest's colours, as `tintmill colour`\n"
    "                       reads it (default white)\n"
    "  --dark SOURCE        an SVG for dark themes: icon.svg then shows it where the page is dark\n"
    "  --name NAME          the manifest's name (default SOURCE's file name)\n"
    "  --allow-upscale      take a source smaller than 48 pixels, enlarging it\n"
    "  --allow-external     take an SVG with references outside itself or scripts; nothing is fetched\n"
    "  --icon N             the icon of a program file, counted from 0 as the icon screen shows them\n"
    "  --check DIR          checks a set in DIR, each check printed as pass, fail or warn; the status\n"
    "                       is 0 when every check passes\n"
    "  --html FILE          with --check: the page whose <link> tags point at the set\n"
    "  --json               with --check: the checks as JSON\n";

// Hands back the status so that a caller can print and leave in one `return`. The message may
// carry an argument as it was typed, so it is escaped to keep the error on its own line.
int Usage(const std::string& message) {
    std::fprintf(stderr, "tintmill: favicon: %s\nTry 'tintmill favicon --help'.\n", base::OneLineText(message).c_str());
    return kUsage;
}

}  // namespace

// Reads all the arguments before doing any work, then takes one of two paths: --check examines a
// folder and prints what it found, otherwise SOURCE and OUTDIR make a new set. libvips is started
// after the arguments are accepted, so a usage error is reported without it.
int main(int argc, char** argv) {
    // argv: tintmill favicon ARGUMENT..., as the front was started.
    std::vector<std::string> operands;
    icons::FaviconOptions options;
    std::string check, html;
    // `checking` is kept apart from `check` because the folder may be given as an empty string,
    // which could not show that the option was used.
    bool json = false, checking = false;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value, whatever it looks like: in `--name
        // --json` the name is "--json". Moving `i` on keeps the loop from reading that argument a
        // second time. False means that the option came last.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        // A lone "-" and an empty argument count as operands; a longer argument that begins with a
        // dash has to be a known option.
        if (a.size() < 2 || a[0] != '-') {
            operands.push_back(a);
        } else if (a == "--help") {
            std::fputs(kHelp, stdout);
            return kSuccess;
        } else if (a == "--allow-upscale") {
            options.AllowUpscale = true;
        } else if (a == "--allow-external") {
            options.AllowExternal = true;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--check") {
            checking = true;
            if (!value(check)) return Usage("--check needs a folder");
        } else if (a == "--html") {
            if (!value(html)) return Usage("--html needs a file");
        } else if (a == "--dark") {
            if (!value(options.Dark)) return Usage("--dark needs a file");
        } else if (a == "--name") {
            if (!value(options.Name)) return Usage("--name needs a value");
            if (!base::IsValidUtf8(options.Name)) return Usage("--name takes UTF-8 text");
        } else if (a == "--background") {
            std::string text;
            if (!value(text)) return Usage("--background needs a colour");
            // Read as `tintmill colour` reads a colour; the icons it lies behind are opaque.
            const auto parsed = colour::ParseCss(text);
            if (!parsed) {
                const std::string& expected = parsed.Error().Expected;
                std::fprintf(stderr, "tintmill: %s: Unknown colour value%s\n", base::OneLineText(text).c_str(),
                             expected.empty() ? "" : (": " + base::OneLineText(expected)).c_str());
                return kFailure;
            }
            if (parsed->AlphaNone || parsed->Alpha < 1) return Usage("--background takes an opaque colour");
            const colour::Rgb8 rgb = colour::ToSrgb8(*parsed);
            const auto value = colour::ColourValue::FromComponents(rgb[0], rgb[1], rgb[2]);
            // The colour is kept in two forms that must agree: a number for the pixels and a text
            // for the manifest. Components 255, 128, 0 pack to 0xFF8000.
            options.Background = static_cast<std::uint32_t>(rgb[0] << 16 | rgb[1] << 8 | rgb[2]);
            options.BackgroundText = colour::LowerHex(value);
        } else if (a == "--icon") {
            std::string text;
            if (!value(text)) return Usage("--icon needs a number");
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            // `end` stops at the first character that is not part of the number, so "12x" is
            // refused. Text too large for a long is clamped by strtol to its limit, which the
            // range test refuses, so the cast to int loses nothing.
            if (text.empty() || *end != '\0' || n < 0 || n > 9999) return Usage("--icon takes 0 to 9999");
            options.Icon = static_cast<int>(n);
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (checking) {
        if (!operands.empty()) return Usage("--check takes one folder and no other operand");
        if (!images::StartVips(argv[0])) {
            std::fputs("tintmill: libvips cannot start\n", stderr);
            return kFailure;
        }
        const auto checks = icons::CheckFaviconSet(check, html);
        std::fputs((json ? icons::ChecksJson(checks) : icons::ChecksText(checks)).c_str(), stdout);
        return icons::AllPass(checks) ? kSuccess : kFailure;
    }
    // An empty --html value counts as not given here.
    if (!html.empty() || json) return Usage("--html and --json go with --check");
    if (operands.size() != 2) return Usage("SOURCE and OUTDIR needed");
    if (!images::StartVips(argv[0])) {
        std::fputs("tintmill: libvips cannot start\n", stderr);
        return kFailure;
    }
    const auto made = icons::MakeFaviconSet(operands[0], operands[1], options);
    if (!made) {
        const auto& f = made.Error();
        // Names and references are escaped so that the error stays one line.
        std::fprintf(stderr, "tintmill: %s: %s%s\n", base::OneLineText(f.Subject).c_str(),
                     icons::FaviconErrorText(f.Error),
                     f.Detail.empty() ? "" : (" (" + base::OneLineText(f.Detail) + ")").c_str());
        return kFailure;
    }
    for (const auto& w : made->Warnings) std::fprintf(stderr, "tintmill: warning: %s\n", base::OneLineText(w).c_str());
    std::string files;
    // Two names become "a and b", three become "a, b and c". Testing for the first name before the
    // last keeps a single name free of a leading " and ".
    for (std::size_t i = 0; i < made->Files.size(); ++i)
        files += (i == 0 ? "" : i + 1 == made->Files.size() ? " and " : ", ") + made->Files[i];
    std::printf("Wrote %s in %s.\n", files.c_str(), operands[1].c_str());
    for (const auto& n : made->Notes) std::printf("%s\n", n.c_str());
    // The head text ends in its own newline, so the format adds none.
    std::printf("Paste into <head>:\n%s", made->Head.c_str());
    return kSuccess;
}
