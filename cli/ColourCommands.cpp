/*
 * Parses colours, describes one in many notations and measures the contrast of a pair or of every
 * pair in a list. ReadArgs sorts the words, ReadColour turns text into a colour or an error line,
 * and PairRange gives the ratio that both ContrastCommand and Matrix print. Contrast and
 * simulation work on the colour brought into 8-bit sRGB, while the wide notations in ColourLines
 * start from the colour's own space. Colours are read before any result is written, so a bad one
 * leaves Out untouched.
 */
#include "cli/ColourCommands.h"

#include "base/TextEscape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "colour/core/ContrastTools.h"
#include "colour/core/Contrast.h"
#include "colour/core/CssColour.h"
#include "colour/core/CssParser.h"
#include "io/RegularFile.h"

namespace cli {

// Made from a literal, this view is initialised at compile time. It is therefore ready when a map
// in another source file copies it during start-up.
const std::string_view kColourHelp =
    "Usage: tintmill colour [--json] [--cvd] VALUE\n"
    "VALUE: any CSS colour (hex with 3, 4, 6 or 8 digits, the 148 names, rgb(), hsl(), hwb(), lab(),\n"
    "lch(), oklab(), oklch(), color(), color-mix(), relative colours with \"from\"), or rrggbb and\n"
    "$rrggbb. Prints hex, HEX, short, rgb, hsl, hwb, oklch, name, nearest-name and browser for the\n"
    "colour in sRGB (mapped into it when it lies outside), then alpha, oklab, lab, lch, p3 and the\n"
    "smallest gamut that holds it (srgb, p3, rec2020 or none). --json prints one object; --cvd adds\n"
    "the colour as seen with protanopia, deuteranopia, tritanopia and achromatopsia.\n";

const std::string_view kContrastHelp =
    "Usage: tintmill contrast [--suggest] [--cvd] FG BG\n"
    "       tintmill contrast --matrix COLOUR... | --palette FILE [--csv | --json | --html]\n"
    "FG and BG as for `tintmill colour`. Prints the WCAG 2.2 contrast ratio (truncated to two\n"
    "decimals) and pass or fail for AA normal (4.5), AA large (3), AAA normal (7), AAA large\n"
    "(4.5) and non-text (3). A translucent FG is laid over BG; a translucent BG gives the range\n"
    "over black and white pages, and a level passes only if the whole range does. --suggest gives\n"
    "the nearest colour, changing only OKLCH lightness, that passes AA and AAA normal text, for\n"
    "the foreground (over a translucent BG on both pages) and for the background; --cvd the ratio and deltaEOK of the "
    "pair as seen with\n"
    "each colour-vision deficiency. --matrix and --palette (one colour a line) give the ratio of\n"
    "every pair of up to 64 colours, as a table, CSV, JSON or an HTML page with swatches.\n";

namespace {

// Matrix holds and prints the square of this number, at most 4096 ratios. Its error message and
// kContrastHelp spell the number out, so they have to change with it.
constexpr std::size_t kMatrixLimit = 64;

// Rounds to the given places and drops the sign of a value that rounds to zero: -0.004 at 2 places
// prints as "-0.00" and becomes "0.00", while "-0.01" keeps its sign. Text longer than the buffer
// would be cut at 63 characters.
std::string Fixed(double v, int places) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, v);
    std::string s = buffer;
    if (s.starts_with("-") && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string Json(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters in the test below. As unsigned they go to the last branch and UTF-8 text
        // stays whole.
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char buffer[8];
            // The escape is six characters and a terminating zero, so it fits the 8 bytes.
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

// Good for element text and for attributes in double quotes, the two places Matrix puts it. An
// apostrophe is left as it is, so the result does not belong in a single-quoted attribute.
std::string Html(std::string_view s) {
    std::string out;
    for (const char ch : s) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// Options here carry no value of their own, so a set of names is enough. Callers test Error first;
// the other members are filled even when it is set.
struct Args {
    std::set<std::string> Flags;
    std::vector<std::string> Operands;
    std::string Error;
};

// Unlike ParseArgs, this reads on after a mistake but keeps only the first message. No option
// takes a value: --palette is a plain flag and its FILE an operand, so "--palette FILE" and "FILE
// --palette" mean the same.
Args ReadArgs(const std::vector<std::string>& words, std::initializer_list<std::string_view> flags) {
    Args a;
    bool operandsOnly = false;
    for (const std::string& w : words) {
        // A colour can start with "-" only as a number, which no colour is on its own.
        if (operandsOnly || w.size() < 2 || w[0] != '-' || w[1] != '-') {
            a.Operands.push_back(w);
        } else if (w == "--") {
            operandsOnly = true;
        } else if (std::find(flags.begin(), flags.end(), w) != flags.end()) {
            if (!a.Flags.insert(w).second && a.Error.empty()) a.Error = "option " + w + " given twice";
        } else if (a.Error.empty()) {
            a.Error = "unknown option " + w;
        }
    }
    return a;
}

// `where` names the file and line a colour was read from.
std::optional<colour::CssColour> ReadColour(Output& out, const std::string& text, const std::string& where = {}) {
    // The text is escaped for the error line but `where` is not, so a caller has to pass it
    // already escaped, as Matrix does. The parser's hint of what it expected is added only when
    // there is one.
    auto parsed = colour::ParseCss(text);
    if (!parsed) {
        const std::string& expected = parsed.Error().Expected;
        out.Err += "tintmill: " + where + base::OneLineText(text) + ": Unknown colour value" +
                   (expected.empty() ? "" : ": " + base::OneLineText(expected)) + "\n";
        return std::nullopt;
    }
    return *parsed;
}

// Carries no alpha: callers that need it take AlphaOf from the original colour.
colour::ColourValue Value8(const colour::Rgb8& rgb) {
    return colour::ColourValue::FromComponents(rgb[0], rgb[1], rgb[2]);
}
// An alpha that is "none" or not a number counts as 0, fully transparent. Without this a NaN would
// fail every comparison in PairRange and ContrastCommand and spread through the compositing.
double AlphaOf(const colour::CssColour& c) { return c.AlphaNone || std::isnan(c.Alpha) ? 0 : c.Alpha; }

struct Line {
    std::string Label, Value;
};

// Builds the output in the order in which it is printed; ColourLabels and the JSON object follow
// the same order. The first lines come from the 8-bit sRGB colour, so they show the mapped colour
// when the original lies outside; those from oklab on come from the original channels.
std::vector<Line> ColourLines(const colour::CssColour& c) {
    using namespace colour;
    const Rgb8 rgb = ToSrgb8(c);
    std::vector<Line> lines;
    for (const ColourFormat& f : ColourFormats(Value8(rgb))) lines.push_back({f.Label, f.Value});
    const Triple channels = ResolvedChannels(c);
    const Triple oklab = Convert(c.Space, ColourSpace::Oklab, channels);
    const Triple lab = Convert(c.Space, ColourSpace::Lab, channels);
    Triple lch = Convert(c.Space, ColourSpace::Lch, channels);
    // Such a chroma prints as 0.00, where a hue is only rounding noise. Setting it to 0 keeps a
    // grey from showing a random angle.
    if (lch[1] < 0.005) lch[2] = 0;
    const std::string_view gamut = SmallestGamut(c.Space, channels);
    lines.push_back({"alpha", CssNumber(AlphaOf(c))});
    // Lightness is 0 to 1 here and is printed as a percentage, so 0.5 becomes "50.00%". The clamp
    // hides small overshoots of the conversion and also limits colours that really lie beyond.
    lines.push_back({"oklab", "oklab(" + Fixed(std::clamp(oklab[0] * 100, 0.0, 100.0), 2) + "% " + Fixed(oklab[1], 4) +
                                  " " + Fixed(oklab[2], 4) + ")"});
    lines.push_back({"lab", "lab(" + Fixed(std::clamp(lab[0], 0.0, 100.0), 2) + " " + Fixed(lab[1], 2) + " " +
                                Fixed(lab[2], 2) + ")"});
    // A hue of 359.997 rounds to "360.00", which is the same angle as 0, so the rounded text is
    // compared and "0.00" printed.
    lines.push_back({"lch", "lch(" + Fixed(std::clamp(lch[0], 0.0, 100.0), 2) + " " + Fixed(lch[1], 2) + " " +
                                (Fixed(lch[2], 2) == "360.00" ? "0.00" : Fixed(lch[2], 2)) + ")"});
    lines.push_back({"p3", P3Text(c.Space, channels)});
    lines.push_back({"gamut", std::string(gamut) + (OutsideSrgb(c) ? ", mapped into srgb" : "")});
    return lines;
}

std::string Ratio(double r) { return colour::ContrastRatioText(r); }

}  // namespace

// Takes the labels from a real run, so they cannot drift from what ColourLines prints. The result
// is used unchecked and relies on "#000" parsing. The --cvd lines and the JSON member "mapped" are
// not among them.
std::vector<std::string> ColourLabels() {
    std::vector<std::string> labels;
    for (const Line& l : ColourLines(*colour::ParseCss("#000"))) labels.push_back(l.Label);
    return labels;
}

int ColourCommand(const std::vector<std::string>& words, Output& out) {
    const Args a = ReadArgs(words, {"--json", "--cvd"});
    if (!a.Error.empty()) return Usage(out, "colour", a.Error);
    if (a.Operands.size() != 1) return Usage(out, "colour", "one VALUE needed");
    const auto c = ReadColour(out, a.Operands[0]);
    if (!c) return kFailure;
    std::vector<Line> lines = ColourLines(*c);
    if (a.Flags.contains("--cvd")) {
        // The simulation starts from the mapped 8-bit colour and ignores alpha. Its lines are
        // added before the output format is chosen, so plain text and JSON both get them.
        const colour::Triple srgb = colour::ToUnit(colour::ToSrgb8(*c));
        for (const colour::Deficiency d : colour::kDeficiencies) {
            lines.push_back({std::string(colour::DeficiencyName(d)),
                             colour::LowerHex(Value8(colour::ToBytes(colour::Simulate(d, srgb))))});
        }
    }
    if (a.Flags.contains("--json")) {
        out.Out += "{";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out.Out += (i ? ", " : "") + Json(lines[i].Label) + ": ";
            // Alpha is the one value that is written as a bare JSON number; the others are quoted
            // text.
            out.Out += lines[i].Label == "alpha" ? lines[i].Value : Json(lines[i].Value);
        }
        // The comma can be written unconditionally because ColourLines always returns at least the
        // alpha line.
        out.Out += std::string(", \"mapped\": ") + (colour::OutsideSrgb(*c) ? "true" : "false") + "}\n";
        return kSuccess;
    }
    for (const Line& l : lines) out.Out += l.Label + " " + l.Value + "\n";
    return kSuccess;
}

namespace {

struct Pair {
    colour::CssColour Fg, Bg;
};

// The order of the arguments matters: with a translucent colour, swapping text and background can
// change the result. For two opaque colours Low and High are the very same double, which lets
// callers compare them exactly to tell a single ratio from a range.
colour::ContrastRange PairRange(const colour::CssColour& fg, const colour::CssColour& bg) {
    const colour::Rgb8 f = colour::ToSrgb8(fg), b = colour::ToSrgb8(bg);
    const double fa = AlphaOf(fg), ba = AlphaOf(bg);
    if (fa >= 1 && ba >= 1) {
        // Opaque 8-bit pairs through the exact ratio of the colour screens.
        const double r = colour::ContrastRatio(Value8(f), Value8(b));
        return {r, r};
    }
    return colour::ContrastWithAlpha(colour::ToUnit(f), fa, colour::ToUnit(b), ba);
}

// Works in four steps: collect the texts, parse them all, fill the table of ratios, then print it
// in one format. ContrastCommand has already made sure that at most one format flag is set, so the
// order of the branches below does not matter.
int Matrix(const Args& a, Output& out) {
    // For a palette file the two lists run in parallel, entry for entry. For colours on the
    // command line wheres stays empty.
    std::vector<std::string> texts, wheres;
    if (a.Flags.contains("--palette")) {
        if (a.Operands.size() != 1) return Usage(out, "contrast", "--palette takes one FILE");
        const auto bytes = io::ReadRegularFile(a.Operands[0]);
        if (!bytes) {
            out.Err += "tintmill: " + base::OneLineText(a.Operands[0]) + ": " +
                       base::OneLineText(io::ReadFailureText(a.Operands[0], bytes.Error())) + "\n";
            return kFailure;
        }
        // A byte order mark, as some editors begin a UTF-8 file with, is no part of the first colour.
        std::span<const std::uint8_t> rest(*bytes);
        // The size is tested first, so a file shorter than three bytes is not read past its end.
        if (rest.size() >= 3 && rest[0] == 0xEF && rest[1] == 0xBB && rest[2] == 0xBF) rest = rest.subspan(3);
        std::string line;
        std::size_t number = 1;
        auto take = [&] {
            if (line.find_first_not_of(" \t\r") != std::string::npos) {
                texts.push_back(line);
                wheres.push_back(base::OneLineText(a.Operands[0]) + ":" + std::to_string(number) + ": ");
            }
            line.clear();
            ++number;
        };
        for (const auto byte : rest) {
            if (byte == '\n') take();
            else line += static_cast<char>(byte);
        }
        // Takes a last line that has no newline. If the file ended with one, the line is empty and
        // nothing is added.
        take();
    } else {
        texts = a.Operands;
    }
    if (texts.size() < 2) return Usage(out, "contrast", "at least two colours needed");
    if (texts.size() > kMatrixLimit) return Usage(out, "contrast", "at most 64 colours");
    std::vector<colour::CssColour> colours;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // A reference, because the trimmed text is also the label printed later; a carriage return
        // left on it would upset the table and the CSV.
        std::string& t = texts[i];
        while (!t.empty() && (t.back() == '\r' || t.back() == ' ' || t.back() == '\t')) t.pop_back();
        // The first colour that fails ends the command. The index test covers colours from the
        // command line, which have no place to name.
        const auto c = ReadColour(out, t, i < wheres.size() ? wheres[i] : std::string());
        if (!c) return kFailure;
        colours.push_back(*c);
    }
    const std::size_t n = colours.size();
    // The whole square is computed, not half of it, since a translucent colour can make [i][j]
    // differ from [j][i]. Row i is the foreground and column j the background.
    std::vector<std::vector<colour::ContrastRange>> r(n, std::vector<colour::ContrastRange>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) r[i][j] = PairRange(colours[i], colours[j]);
    // Gives one ratio as text, or "low-high" when translucency makes it a range. It relies on
    // Ratio ending in ":1": cutting two characters from a shorter text would make the size wrap
    // around.
    auto cell = [&](std::size_t i, std::size_t j) {
        const auto& x = r[i][j];
        std::string s = Ratio(x.Low);
        s.resize(s.size() - 2);  // without ":1"
        if (x.High != x.Low) {
            std::string h = Ratio(x.High);
            h.resize(h.size() - 2);
            s += "-" + h;
        }
        return s;
    };
    if (a.Flags.contains("--csv")) {
        // Colour texts are always quoted, since one such as "rgb(1, 2, 3)" has commas that would
        // split it into three fields. A quote inside is doubled. The ratios need no quotes.
        auto quoted = [](const std::string& s) {
            std::string q = "\"";
            for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            return q + "\"";
        };
        // An empty corner cell, so that the column names stand over the ratios and not over the
        // row names.
        out.Out += "\"\"";
        for (const auto& t : texts) out.Out += "," + quoted(t);
        out.Out += "\n";
        for (std::size_t i = 0; i < n; ++i) {
            out.Out += quoted(texts[i]);
            for (std::size_t j = 0; j < n; ++j) out.Out += "," + cell(i, j);
            out.Out += "\n";
        }
    } else if (a.Flags.contains("--json")) {
        out.Out += "{\"colours\": [";
        for (std::size_t i = 0; i < n; ++i) out.Out += (i ? ", " : "") + Json(texts[i]);
        out.Out += "], \"ratios\": [";
        for (std::size_t i = 0; i < n; ++i) {
            out.Out += i ? ", [" : "[";
            for (std::size_t j = 0; j < n; ++j) {
                out.Out += (j ? ", " : "");
                // Truncates before printing, because Fixed alone would round: 4.496 would show as
                // "4.50" and look like a pass at 4.5, but floor(449.6) / 100 gives "4.49". A range
                // becomes an array of two numbers, so a reader has to accept both forms.
                out.Out += r[i][j].High == r[i][j].Low ? Fixed(std::floor(r[i][j].Low * 100) / 100, 2)
                                                       : "[" + Fixed(std::floor(r[i][j].Low * 100) / 100, 2) + ", " +
                                                             Fixed(std::floor(r[i][j].High * 100) / 100, 2) + "]";
            }
            out.Out += "]";
        }
        out.Out += "]}\n";
    } else if (a.Flags.contains("--html")) {
        out.Out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Contrast of every "
                   "pair</title>\n"
                   "<style>\nbody { font-family: sans-serif; }\ntable { border-collapse: collapse; }\n"
                   "th, td { border: 1px solid #888; padding: 4px 8px; text-align: center; }\n"
                   ".swatch { display: inline-block; width: 1em; height: 1em; border: 1px solid #888; vertical-align: "
                   "middle; }\n"
                   "</style>\n</head>\n<body>\n<h1>Contrast of every pair</h1>\n"
                   "<p>Rows are the text colour, columns the background; WCAG 2.2 ratios.</p>\n<table>\n<tr><th></th>";
        // The style gets the parsed colour written back as CSS, not the typed text, because input
        // such as "$rrggbb" is accepted here but means nothing to a browser. The typed text is
        // shown only as the label.
        auto swatchCss = [&](std::size_t i) { return colour::SerializeCss(colours[i]); };
        for (std::size_t j = 0; j < n; ++j) {
            out.Out += "<th><span class=\"swatch\" style=\"background: " + Html(swatchCss(j)) + "\"></span> " +
                       Html(texts[j]) + "</th>";
        }
        out.Out += "</tr>\n";
        for (std::size_t i = 0; i < n; ++i) {
            out.Out += "<tr><th><span class=\"swatch\" style=\"background: " + Html(swatchCss(i)) + "\"></span> " +
                       Html(texts[i]) + "</th>";
            for (std::size_t j = 0; j < n; ++j) {
                // Each cell is its own sample, its ratio written in the row's colour on the
                // column's.
                out.Out += "<td style=\"color: " + Html(swatchCss(i)) + "; background: " + Html(swatchCss(j)) + "\">" +
                           cell(i, j) + "</td>";
            }
            out.Out += "</tr>\n";
        }
        out.Out += "</table>\n</body>\n</html>\n";
    } else {
        // One width serves all columns: the longest label or cell, at least 6. Every cell has to
        // be measured first, as a range is longer than a single ratio.
        std::size_t width = 6;
        for (const auto& t : texts) width = std::max(width, t.size());
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) width = std::max(width, cell(i, j).size());
        // Fills up to width + 2, so at least two spaces part the columns: with a width of 6,
        // "#fff" gets four. The min keeps the unsigned subtraction from wrapping if a text were
        // ever longer.
        auto pad = [&](const std::string& s) {
            return s + std::string(width + 2 - std::min(width + 2, s.size()), ' ');
        };
        std::string header = pad("");
        for (const auto& t : texts) header += pad(t);
        while (!header.empty() && header.back() == ' ') header.pop_back();
        out.Out += header + "\n";
        for (std::size_t i = 0; i < n; ++i) {
            std::string row = pad(texts[i]);
            for (std::size_t j = 0; j < n; ++j) row += pad(cell(i, j));
            while (!row.empty() && row.back() == ' ') row.pop_back();
            out.Out += row + "\n";
        }
    }
    return kSuccess;
}

}  // namespace

int ContrastCommand(const std::vector<std::string>& words, Output& out) {
    const Args a = ReadArgs(words, {"--suggest", "--cvd", "--matrix", "--palette", "--csv", "--json", "--html"});
    if (!a.Error.empty()) return Usage(out, "contrast", a.Error);
    // Flags is a set, so each count is 0 or 1 and the sum is the number of different formats asked
    // for.
    const int formats = static_cast<int>(a.Flags.count("--csv") + a.Flags.count("--json") + a.Flags.count("--html"));
    // The list modes are split off before the operands are counted, because they take a list or a
    // file where the rest of this function needs exactly two colours.
    if (a.Flags.contains("--matrix") || a.Flags.contains("--palette")) {
        if (a.Flags.contains("--matrix") && a.Flags.contains("--palette"))
            return Usage(out, "contrast", "--matrix or --palette, not both");
        if (formats > 1) return Usage(out, "contrast", "one of --csv, --json and --html");
        if (a.Flags.contains("--suggest") || a.Flags.contains("--cvd")) {
            return Usage(out, "contrast", "--suggest and --cvd are for one pair");
        }
        return Matrix(a, out);
    }
    if (formats > 0) return Usage(out, "contrast", "--csv, --json and --html go with --matrix or --palette");
    if (a.Operands.size() != 2) return Usage(out, "contrast", "FG and BG needed");
    const auto fg = ReadColour(out, a.Operands[0]);
    const auto bg = ReadColour(out, a.Operands[1]);
    // Tested only after both have been read, so two bad colours give two error lines in one run.
    if (!fg || !bg) return kFailure;
    const colour::ContrastRange range = PairRange(*fg, *bg);
    out.Out += Ratio(range.Low) + (range.High != range.Low ? " to " + Ratio(range.High) : "") + "\n";
    for (const colour::ContrastCheck& check : colour::kContrastChecks) {
        // Compares the untruncated lower end with the limit. A ratio of 4.499 therefore fails at
        // 4.5, and a range passes only when its worst page does.
        out.Out += std::string(check.Name) + (range.Low >= check.Limit ? " pass\n" : " fail\n");
    }
    // The colours as they show: a translucent foreground laid over the background, and a
    // translucent background over white.
    const colour::Triple bgShown = colour::Composite(colour::ToUnit(colour::ToSrgb8(*bg)), AlphaOf(*bg), {1, 1, 1});
    // The foreground is laid over the background as shown, so bgShown has to be computed first.
    // These two are used for --suggest and --cvd; the ratio printed above comes from PairRange.
    const colour::Triple fgShown = colour::Composite(colour::ToUnit(colour::ToSrgb8(*fg)), AlphaOf(*fg), bgShown);
    if (a.Flags.contains("--suggest")) {
        // A new foreground must pass over the background as it shows on every page: over black
        // and over white where the background is translucent. A new background is opaque.
        const colour::Triple bgColour = colour::ToUnit(colour::ToSrgb8(*bg));
        std::vector<colour::Triple> backs = {bgShown};
        // Black and white are the two extreme pages behind a translucent background. bgShown
        // already is the one over white, so only the one over black is computed here.
        if (AlphaOf(*bg) < 1) backs = {colour::Composite(bgColour, AlphaOf(*bg), {0, 0, 0}), bgShown};
        for (const char* side : {"foreground", "background"}) {
            const bool fore = side[0] == 'f';
            for (const colour::ContrastCheck& level : colour::kNormalTextChecks) {
                // The colours the new one must stand against: each possible background for a new
                // foreground, or the single shown foreground for a new background.
                const std::vector<colour::Triple> others = fore ? backs : std::vector<colour::Triple>{fgShown};
                const auto s = colour::NearestPassing8(fore ? fgShown : bgShown, others, level.Limit);
                out.Out += std::string("suggest ") + side + " " + std::string(level.Name) + " ";
                // No lightness may reach the limit; the line then ends in "none" and the other
                // levels and side are still tried.
                if (!s) {
                    out.Out += "none\n";
                    continue;
                }
                const colour::Rgb8 rgb = s->Rgb;
                // Here 0 means that no ratio has been taken yet; a contrast ratio is at least 1,
                // so it cannot be a real one. The ratio is measured again from the 8-bit colour
                // that is printed, and with two backgrounds the lower one is shown.
                double lowest = 0;
                for (const colour::Triple& other : others) {
                    const double r = colour::ContrastOfSrgb(colour::ToUnit(rgb), other);
                    lowest = lowest == 0 ? r : std::min(lowest, r);
                }
                out.Out += colour::LowerHex(Value8(rgb)) + " " + Ratio(lowest) + " deltaEOK " + Fixed(s->DeltaEOk, 4) +
                           "\n";
            }
        }
    }
    if (a.Flags.contains("--cvd")) {
        for (const colour::Deficiency d : colour::kDeficiencies) {
            // Both colours are simulated as they show over a white page, so a translucent
            // background gives one ratio here, not a range.
            const colour::Triple f = colour::Simulate(d, fgShown), b = colour::Simulate(d, bgShown);
            // The difference is a distance in Oklab, so both simulated colours are converted from
            // sRGB first.
            const double de = colour::DeltaEOk(
                colour::Convert(colour::ColourSpace::Srgb, colour::ColourSpace::Oklab, f),
                colour::Convert(colour::ColourSpace::Srgb, colour::ColourSpace::Oklab, b));
            out.Out += std::string(colour::DeficiencyName(d)) + " " + Ratio(colour::ContrastOfSrgb(f, b)) +
                       " deltaEOK " + Fixed(de, 4) + "\n";
        }
    }
    return kSuccess;
}

// Writes the same two lines as Context::Usage does for a named command, so the wording of the two
// has to stay alike. The command may not be empty here, or the text would show a stray colon and
// space.
int Usage(Output& out, std::string_view command, std::string_view message) {
    out.Err += "tintmill: " + std::string(command) + ": " + base::OneLineText(message) + "\nTry 'tintmill " +
               std::string(command) + " --help'.\n";
    return kUsage;
}

}  // namespace cli
