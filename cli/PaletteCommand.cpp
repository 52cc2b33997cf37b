/*
 * Turns colours from one of three sources into palette text. The words are parsed and checked in
 * full first, so a usage error is reported before any file is read. The chosen source then fills
 * one list of named entries, which is formatted in a single step at the end.
 */
#include "cli/PaletteCommand.h"

#include "base/TextEscape.h"
#include "cli/ColourCommands.h"

#include "colour/core/CssNames.h"
#include "colour/core/Palette.h"
#include "colour/core/Picks.h"
#include "io/RegularFile.h"

namespace cli {

const std::string_view kPaletteHelp =
    "Usage: tintmill palette [--from FILE.css | --picks | COLOUR...] --format gpl|css|scss|tailwind|tokens|json\n"
    "Writes the colours as a GIMP palette, CSS custom properties (with an @supports block for their\n"
    "oklch forms), SCSS variables, a Tailwind 4 @theme block, design tokens JSON or plain JSON.\n"
    "--from gathers every colour the stylesheet declares; a custom property names its colour.\n"
    "--picks takes the screen picker's last picks, oldest first ($XDG_STATE_HOME/tintmill/picks).\n";

int PaletteCommand(const std::vector<std::string>& words, Output& out) {
    std::string from, format;
    bool hasFrom = false, hasFormat = false, hasPicks = false;
    std::vector<std::string> colours;
    bool operandsOnly = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // Only the first "--" is a separator; after it every word is a colour, even one that
        // begins with dashes.
        if (!operandsOnly && w == "--") {
            operandsOnly = true;
            continue;
        }
        // A word with a single dash, such as "-x", also counts as a colour and is left for the
        // colour parser to judge.
        if (operandsOnly || !w.starts_with("--")) {
            colours.push_back(w);
            continue;
        }
        if (w == "--picks") {
            if (hasPicks) return Usage(out, "palette", "option --picks given twice");
            hasPicks = true;
            continue;
        }
        // Without "=", find gives npos and substr returns the whole word, so "--format=css" and
        // "--format css" yield the same name.
        const auto eq = w.find('=');
        const std::string name = w.substr(0, eq);
        if (name != "--from" && name != "--format") return Usage(out, "palette", "unknown option " + w);
        // A reference, so setting `seen` below marks the right option for the duplicate check.
        bool& seen = name == "--from" ? hasFrom : hasFormat;
        if (seen) return Usage(out, "palette", "option " + name + " given twice");
        seen = true;
        std::string value;
        if (eq != std::string::npos) {
            value = w.substr(eq + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like: in "--from --picks" the file name is
            // "--picks". The increment keeps the loop from reading it again.
            value = words[++i];
        }
        // Catches both "--format=" and an option that is the last word.
        if (value.empty()) return Usage(out, "palette", "option " + name + " needs a value");
        (name == "--from" ? from : format) = value;
    }
    if (!hasFormat) return Usage(out, "palette", "--format needed");
    const auto f = colour::PaletteFormatNamed(format);
    if (!f) return Usage(out, "palette", "--format takes gpl, css, scss, tailwind, tokens or json");
    // Exactly one source must be given: none sums to 0, and "--picks red" sums to 2.
    if (int(hasFrom) + int(hasPicks) + int(!colours.empty()) != 1)
        return Usage(out, "palette", "either --from FILE, --picks or colours");
    std::vector<colour::PaletteEntry> entries;
    if (hasPicks) {
        // No picks yet, or a file that is not ours, make an empty palette.
        const std::vector<std::string> picks = colour::LoadPicks(colour::PicksFilePath());
        // Names count from 1 in the order loaded. The result of ParseCss is used unchecked, so
        // each pick must be valid colour text once "#" is put before it.
        for (std::size_t i = 0; i < picks.size(); ++i)
            entries.push_back({"pick-" + std::to_string(i + 1), *colour::ParseCss("#" + picks[i])});
    } else if (hasFrom) {
        const auto bytes = io::ReadRegularFile(from);
        if (!bytes) {
            out.Err += "tintmill: " + base::OneLineText(from) + ": " +
                       base::OneLineText(io::ReadFailureText(from, bytes.Error())) + "\n";
            return kFailure;
        }
        // The view borrows from `bytes`, which stays alive throughout this call.
        entries = colour::GatherStylesheetColours(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } else {
        // Counts only colours without a CSS name: "red #123456 blue #abcdef" gives red, colour-1,
        // blue, colour-2.
        int unnamed = 0;
        for (const std::string& text : colours) {
            auto parsed = colour::ParseCss(text);
            if (!parsed) {
                const std::string& expected = parsed.Error().Expected;
                out.Err += "tintmill: " + base::OneLineText(text) + ": Unknown colour value" +
                           (expected.empty() ? "" : ": " + base::OneLineText(expected)) + "\n";
                // One bad colour ends the command before anything is added to the standard output
                // text.
                return kFailure;
            }
            std::string lower = text;
            // Lowers ASCII letters only, whatever the locale, so "Red" is looked up and named as
            // "red".
            for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            const bool named = colour::CssNamedColour(lower).has_value();
            entries.push_back({named ? lower : "colour-" + std::to_string(++unnamed), *parsed});
        }
    }
    // Reached with an empty list too, as when there are no picks; that still succeeds.
    out.Out += colour::WritePalette(entries, *f);
    return kSuccess;
}

}  // namespace cli
