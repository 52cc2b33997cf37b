/*
 * Turns the words after `pick` into a checked request, and prints a picked colour by handing its
 * hex text to ColourCommand. The two halves meet in the request's Format: ReadPick accepts `json`
 * or a label from ColourLabels, and PrintPicked later looks for the line of that label in
 * ColourCommand's text. Reading stops at the first word refused, with the status set.
 */
#include "cli/PickCommand.h"

#include <algorithm>
#include <cstdio>

#include "cli/ColourCommands.h"
#include "colour/core/PickAverage.h"

namespace cli {

const std::string_view kPickHelp =
    "Usage: tintmill pick [--average N] [--format F]\n"
    "Picks one colour from the screen and prints it as `tintmill colour` does. Where the desktop\n"
    "portal offers its own colour picker it is used; otherwise, and with --average, the screen is\n"
    "shown frozen and a click picks. --average N takes the mean of N x N pixels round the one\n"
    "clicked (1, 3, 5 or 9), in linear light. --format F prints only the value of that line\n"
    "(hex, HEX, short, rgb, hsl, hwb, oklch, name, nearest-name, browser, alpha, oklab, lab, lch,\n"
    "p3, gamut) or json its JSON object. Escape picks nothing: status 1, nothing printed.\n";

namespace {

std::string HexText(std::uint32_t rgb) {
    // Room for "#", six digits and the closing null. The mask keeps higher bits from adding
    // digits, so 0xFF0000FF still gives #0000ff.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFFu));
    return buffer;
}

}  // namespace

std::optional<PickRequest> ReadPick(const std::vector<std::string>& words, Output& out, int& status) {
    PickRequest request;
    bool averageSeen = false, formatSeen = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--help" || w == "-h") {
            out.Out += kPickHelp;
            status = kSuccess;
            return std::nullopt;
        }
        std::string name = w, value;
        bool hasValue = false;
        // Both `--average=3` and `--average 3` are taken. `--average=` counts as having a value,
        // the empty one, and is refused below instead of swallowing the next word.
        if (const auto eq = w.find('='); w.starts_with("--") && eq != std::string::npos) {
            name = w.substr(0, eq);
            value = w.substr(eq + 1);
            hasValue = true;
        }
        if (name != "--average" && name != "--format") {
            status = Usage(out, "pick", w.starts_with("-") ? "unknown option " + w : "unexpected word " + w);
            return std::nullopt;
        }
        if (!hasValue) {
            if (i + 1 >= words.size()) {
                status = Usage(out, "pick", "option " + name + " needs a value");
                return std::nullopt;
            }
            // The next word is the value whatever it looks like: `--average --format` complains of
            // the value '--format'.
            value = words[++i];
        }
        bool& seen = name == "--average" ? averageSeen : formatSeen;
        if (seen) {
            status = Usage(out, "pick", "option " + name + " given twice");
            return std::nullopt;
        }
        seen = true;
        if (name == "--average") {
            // At most two digits reach std::stoi, so it can neither throw nor overflow. A leading
            // zero passes: 05 is read as 5.
            const bool digits = !value.empty() && value.size() <= 2 &&
                                std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (!digits || !colour::IsSampleSize(std::stoi(value))) {
                status = Usage(out, "pick", "--average takes 1, 3, 5 or 9, not '" + value + "'");
                return std::nullopt;
            }
            request.Average = std::stoi(value);
        } else {
            const std::vector<std::string> labels = ColourLabels();
            if (value != "json" && std::find(labels.begin(), labels.end(), value) == labels.end()) {
                status = Usage(out, "pick", "unknown format '" + value + "'");
                return std::nullopt;
            }
            request.Format = value;
        }
    }
    return request;
}

void PrintPicked(std::uint32_t rgb, const std::string& format, Output& out) {
    const std::string hex = HexText(rgb);
    if (format.empty()) {
        ColourCommand({hex}, out);
    } else if (format == "json") {
        ColourCommand({"--json", hex}, out);
    } else {
        // The whole text goes to an Output of its own, from which the one line wanted is copied
        // without its label.
        Output all;
        ColourCommand({hex}, all);
        // The blank ends the label, so a longer label that begins with the same letters does not
        // match.
        const std::string prefix = format + " ";
        std::size_t at = 0;
        while (at < all.Out.size()) {
            const std::size_t end = all.Out.find('\n', at);
            const std::string line = all.Out.substr(at, end - at);
            if (line.starts_with(prefix)) out.Out += line.substr(prefix.size()) + "\n";
            if (end == std::string::npos) break;
            at = end + 1;
        }
    }
}

}  // namespace cli
