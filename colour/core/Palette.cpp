/*
 * Collects the colours declared in a stylesheet and writes a list of named colours in several
 * palette formats. GatherStylesheetColours strips comments, splits the text into declarations by
 * tracking braces, and hands each value to ValueColours, which finds the colours and has ParseCss
 * read them. Each new colour gets a unique name and joins the entries in source order.
 * WritePalette then formats such entries, with Hex, OklchCss, Fixed and Json producing the pieces.
 * No state is kept between calls.
 */
#include "colour/core/Palette.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "colour/core/ColourSpaces.h"
#include "colour/core/CssNames.h"

namespace colour {

namespace {

// Bytes from 0x80 up count as name characters, which keeps UTF-8 letters inside a name; the cast
// is needed because char may be signed.
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Changes ASCII letters only, whatever the locale, so UTF-8 bytes pass through untouched.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return out;
}

// The result is a view into the text passed in and lives no longer than it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The name must already be in lower case.
bool IsColourFunction(std::string_view name) {
    static constexpr std::string_view kNames[] = {"rgb", "rgba",  "hsl",   "hsla",  "hwb",      "lab",
                                                  "lch", "oklab", "oklch", "color", "color-mix"};
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

// Where the string opened by the quote at `at` ends: at its closing quote, or before the line
// end or the end of the text that cuts it short. A backslash escapes the character after it.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    // The result is the index of the string's last character, never less than `at`, so a caller
    // continuing at the result plus 1 always moves forward.
    const char quote = text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == quote) return i;
        else if (text[i] == '\n') return i - 1;
    }
    return text.size() - 1;
}

// The colours in one declaration value, in order.
void ValueColours(std::string_view v, std::vector<CssColour>& out, int depth = 0) {
    // Bounds the recursion through nested functions; colours nested deeper are left out without a
    // report.
    if (depth > kCssNestingLimit) return;
    std::size_t i = 0;
    while (i < v.size()) {
        const char c = v[i];
        if (c == '"' || c == '\'') {
            i = StringEnd(v, i) + 1;
        } else if (c == '#') {
            std::size_t j = i + 1;
            while (j < v.size() && IsNameChar(v[j])) ++j;
            // The whole run of name characters goes to the parser, which decides whether it is a
            // colour; anything it rejects is skipped.
            if (auto parsed = ParseCss(v.substr(i, j - i))) out.push_back(*parsed);
            i = j;
        } else if (IsNameChar(c) && !(c >= '0' && c <= '9')) {
            std::size_t j = i;
            while (j < v.size() && IsNameChar(v[j])) ++j;
            const std::string name = Lower(v.substr(i, j - i));
            if (j < v.size() && v[j] == '(') {
                // The matching bracket.
                int level = 0;
                std::size_t k = j;
                for (; k < v.size(); ++k) {
                    if (v[k] == '(') ++level;
                    else if (v[k] == ')' && --level == 0) break;
                }
                // With no closing bracket k stops at the end of the text, and the function then
                // runs to there.
                const std::size_t end = std::min(k + 1, v.size());
                if (IsColourFunction(name)) {
                    // A colour function is taken whole, so color-mix(in srgb, red, blue) adds one
                    // colour and not red and blue as well.
                    if (auto parsed = ParseCss(v.substr(i, end - i))) out.push_back(*parsed);
                } else if (name != "var" && name != "url") {
                    // Other functions, such as gradients, are searched inside their brackets. For
                    // "linear-gradient(red, blue)" j is 15 and end is 26, so the length is 9:
                    // "red, blue". The test on end keeps the unsigned subtraction from wrapping
                    // when nothing follows the bracket. var and url are passed over because their
                    // contents are property names and addresses: url(red.png) would otherwise
                    // yield red.
                    ValueColours(v.substr(j + 1, end > j + 1 ? end - j - 2 : 0), out, depth + 1);
                }
                i = end;
            } else {
                // The dereference relies on ParseCss accepting each name that CssNamedColour
                // knows, so the two must stay in step.
                if (CssNamedColour(name)) out.push_back(*ParseCss(name));
                i = j;
            }
        } else {
            ++i;
        }
    }
}

// Rounds to the given places, then drops trailing zeros: 12.50 becomes "12.5" and 12.00 "12".
// Zeros are stripped only after a decimal point, or 100 with no places would shrink to 1.
std::string Fixed(double v, int places) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", places, v);
    std::string s = buffer;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value such as -0.001 rounds to "-0.00" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

// A missing or NaN alpha counts as fully transparent, which gives every writer a plain number.
double Alpha(const CssColour& c) { return c.AlphaNone || std::isnan(c.Alpha) ? 0 : c.Alpha; }

std::string Hex(const CssColour& c) {
    const Rgb8 rgb = ToSrgb8(c);
    char buffer[16];
    const double a = Alpha(c);
    // The alpha digits appear only below 1; an alpha of 0.5 gives floor(128) and so "80".
    if (a < 1) {
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", rgb[0], rgb[1], rgb[2],
                      static_cast<int>(std::floor(a * 255 + 0.5)));
    } else {
        std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    }
    return buffer;
}

Triple Oklch(const CssColour& c) {
    Triple lch = Convert(c.Space, ColourSpace::Oklch, ResolvedChannels(c));
    // Such a chroma would print as 0 at four decimals, and the hue of a grey is only rounding
    // noise, so both become 0 and greys come out alike.
    if (lch[1] < 0.00005) lch = {lch[0], 0, 0};
    lch[0] = std::clamp(lch[0], 0.0, 1.0);
    return lch;
}

std::string OklchCss(const CssColour& c) {
    const Triple lch = Oklch(c);
    const double a = Alpha(c);
    return "oklch(" + Fixed(lch[0] * 100, 2) + "% " + Fixed(lch[1], 4) + " " + Fixed(lch[2], 2) +
           (a < 1 ? " / " + Fixed(a, 3) : "") + ")";
}

// Escapes only the quote and the backslash, so the text must not hold control characters.
std::string Json(std::string_view s) {
    std::string out = "\"";
    for (const char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

}  // namespace

// Each run of other characters becomes one hyphen, with none at the start or end: "Brand__Blue!"
// gives "brand-blue".
std::string PaletteName(std::string_view text) {
    std::string out;
    for (const char c : Lower(text)) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
        else if (!out.empty() && out.back() != '-') out += '-';
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    // A leading digit gets a prefix, so "42" becomes "colour-42". Empty text becomes "colour-",
    // and the next line takes off its hyphen.
    if (out.empty() || (out[0] >= '0' && out[0] <= '9')) out = "colour-" + out;
    if (out.back() == '-') out.pop_back();
    return out;
}

std::vector<PaletteEntry> GatherStylesheetColours(std::string_view css) {
    // Comments out first, but not a "/*" inside a string; strings are skipped where values are read.
    std::string text;
    for (std::size_t i = 0; i < css.size();) {
        if (css[i] == '"' || css[i] == '\'') {
            const std::size_t end = StringEnd(css, i) + 1;
            // Strings are copied whole, quotes included, so the later passes can recognise and
            // skip them too.
            text.append(css.substr(i, end - i));
            i = end;
        } else if (css.compare(i, 2, "/*") == 0) {
            const auto end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
            text += ' ';
        } else {
            text += css[i++];
        }
    }
    std::vector<PaletteEntry> entries;
    std::vector<std::string> seen;
    int unnamed = 0;
    auto declaration = [&](std::string_view d) {
        const auto colon = d.find(':');
        // A piece without a colon is no declaration, such as the empty one between a last
        // semicolon and its closing brace.
        if (colon == std::string_view::npos) return;
        const std::string_view property = Trim(d.substr(0, colon));
        std::string_view value = Trim(d.substr(colon + 1));
        std::vector<CssColour> colours;
        ValueColours(value, colours);
        for (const CssColour& c : colours) {
            // Colours are compared by their serialized form, so spellings that serialize alike
            // count as one, and the first to appear decides the name. The check comes before the
            // counter is raised, which keeps colour-1, colour-2 free of gaps.
            const std::string key = SerializeCss(c);
            if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
            seen.push_back(key);
            std::string name = property.starts_with("--") && colours.size() == 1
                                   ? PaletteName(property.substr(2))
                                   : "colour-" + std::to_string(++unnamed);
            // One property set again (in a media query, say) or two that read alike: each
            // name once, or the palette's later line would hide the earlier colour.
            const std::string base = name;
            for (int n = 2;
                 std::any_of(entries.begin(), entries.end(), [&](const PaletteEntry& e) { return e.Name == name; });
                 ++n)
                name = base + "-" + std::to_string(n);
            entries.push_back({name, c});
        }
    };
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // Skipping strings keeps a brace or semicolon inside one from splitting a declaration.
            i = StringEnd(text, i);
        } else if (c == '{') {
            ++depth;  // what came before was a selector or an at-rule's prelude
            start = i + 1;
        } else if (c == ';' || c == '}') {
            // A closing brace ends a declaration as well, since the last one in a block may lack
            // its semicolon. At depth 0 the text is a statement such as @import and is ignored.
            if (depth > 0) declaration(std::string_view(text).substr(start, i - start));
            // The test keeps a stray closing brace from taking the depth below 0.
            if (c == '}' && depth > 0) --depth;
            start = i + 1;
        }
    }
    return entries;
}

// Matches exactly, in lower case; any other name gives an empty result.
std::optional<PaletteFormat> PaletteFormatNamed(std::string_view name) {
    if (name == "gpl") return PaletteFormat::Gpl;
    if (name == "css") return PaletteFormat::Css;
    if (name == "scss") return PaletteFormat::Scss;
    if (name == "tailwind") return PaletteFormat::Tailwind;
    if (name == "tokens") return PaletteFormat::Tokens;
    if (name == "json") return PaletteFormat::Json;
    return std::nullopt;
}

// Except in the two JSON formats, names are written as they stand, so they must already suit the
// format, as those from PaletteName do.
std::string WritePalette(const std::vector<PaletteEntry>& entries, PaletteFormat format) {
    std::string out;
    switch (format) {
    case PaletteFormat::Gpl: {
        out = "GIMP Palette\nName: Tintmill\nColumns: 0\n#\n";
        for (const PaletteEntry& e : entries) {
            // This format has three whole numbers per colour, so alpha is dropped.
            const Rgb8 rgb = ToSrgb8(e.Colour);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%3d %3d %3d\t", rgb[0], rgb[1], rgb[2]);
            out += buffer + e.Name + "\n";
        }
        break;
    }
    case PaletteFormat::Css:
        out = ":root {\n";
        for (const PaletteEntry& e : entries) out += "  --" + e.Name + ": " + Hex(e.Colour) + ";\n";
        // The second block sets the same properties again; coming later, it wins where oklch is
        // supported, and other browsers keep the hex values.
        out += "}\n\n@supports (color: oklch(0 0 0)) {\n  :root {\n";
        for (const PaletteEntry& e : entries) out += "    --" + e.Name + ": " + OklchCss(e.Colour) + ";\n";
        out += "  }\n}\n";
        break;
    case PaletteFormat::Scss:
        for (const PaletteEntry& e : entries) out += "$" + e.Name + ": " + Hex(e.Colour) + ";\n";
        break;
    case PaletteFormat::Tailwind:
        out = "@theme {\n";
        for (const PaletteEntry& e : entries) out += "  --color-" + e.Name + ": " + OklchCss(e.Colour) + ";\n";
        out += "}\n";
        break;
    case PaletteFormat::Tokens:
        out = "{\n";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const PaletteEntry& e = entries[i];
            const Triple lch = Oklch(e.Colour);
            // Lightness stays a fraction of 1 here, unlike the percentage in OklchCss. Alpha has
            // its own field, so the hex is cut to 7 characters, "#rrggbb".
            out += "  " + Json(e.Name) +
                   ": {\n    \"$type\": \"color\",\n    \"$value\": {\n      \"colorSpace\": \"oklch\",\n" +
                   "      \"components\": [" + Fixed(lch[0], 4) + ", " + Fixed(lch[1], 4) + ", " + Fixed(lch[2], 2) +
                   "],\n" + "      \"alpha\": " + Fixed(Alpha(e.Colour), 3) +
                   ",\n      \"hex\": " + Json(Hex(e.Colour).substr(0, 7)) + "\n    }\n  }" +
                   (i + 1 < entries.size() ? ",\n" : "\n");
        }
        out += "}\n";
        break;
    case PaletteFormat::Json:
        out = "[";
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const PaletteEntry& e = entries[i];
            // The separator goes before each entry, with a comma from the second on, so none
            // trails. An empty palette is written as "[]".
            out += std::string(i ? ",\n  " : "\n  ") + "{\"name\": " + Json(e.Name) +
                   ", \"hex\": " + Json(Hex(e.Colour)) + ", \"css\": " + Json(SerializeCss(e.Colour)) +
                   ", \"oklch\": " + Json(OklchCss(e.Colour)) + "}";
        }
        out += entries.empty() ? "]\n" : "\n]\n";
        break;
    }
    return out;
}

}  // namespace colour
