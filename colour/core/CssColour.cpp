#include "colour/core/CssColour.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "colour/core/HtmlColours.h"

namespace colour {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

bool AllHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; });
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    return std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
}

std::optional<ColourValue> FromHexDigits(std::string_view digits) {
    if (!AllHex(digits)) return std::nullopt;
    if (digits.size() == 3) {
        return ColourValue::FromComponents(HexDigit(digits[0]) * 17, HexDigit(digits[1]) * 17,
                                           HexDigit(digits[2]) * 17);
    }
    if (digits.size() == 6) {
        return ColourValue::FromComponents(HexDigit(digits[0]) * 16 + HexDigit(digits[1]),
                                           HexDigit(digits[2]) * 16 + HexDigit(digits[3]),
                                           HexDigit(digits[4]) * 16 + HexDigit(digits[5]));
    }
    return std::nullopt;
}

// The arguments of "name(...)": three numbers, separated by blanks or by commas (not a mix).
struct Argument {
    double Value = 0;
    bool Percent = false;
};
std::optional<std::vector<Argument>> FunctionArguments(std::string_view text, std::string_view name) {
    if (text.size() < name.size() + 2 || text.substr(0, name.size()) != name) return std::nullopt;
    std::string_view rest = Trim(text.substr(name.size()));
    if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return std::nullopt;
    rest = rest.substr(1, rest.size() - 2);
    const bool commas = rest.find(',') != std::string_view::npos;
    std::vector<Argument> args;
    while (true) {
        rest = Trim(rest);
        if (rest.empty()) break;
        std::size_t end = 0;
        while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end])) && rest[end] != ',') ++end;
        std::string_view token = rest.substr(0, end);
        Argument arg;
        if (!token.empty() && token.back() == '%') {
            arg.Percent = true;
            token.remove_suffix(1);
        } else if (token.size() > 3 && token.substr(token.size() - 3) == "deg") {
            token.remove_suffix(3);
        }
        if (!token.empty() && token.front() == '+') token.remove_prefix(1);
        const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), arg.Value);
        if (token.empty() || ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(arg.Value)) {
            return std::nullopt;
        }
        args.push_back(arg);
        rest = Trim(rest.substr(end));
        if (commas && args.size() < 3) {
            if (rest.empty() || rest.front() != ',') return std::nullopt;
            rest.remove_prefix(1);
        } else if (!commas && !rest.empty() && rest.front() == ',') {
            return std::nullopt;
        }
    }
    if (args.size() != 3) return std::nullopt;
    return args;
}

int RoundComponent(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }

std::optional<ColourValue> FromRgb(const std::vector<Argument>& args) {
    int c[3];
    for (int i = 0; i < 3; ++i) {
        const double v = args[i].Percent ? args[i].Value * 2.55 : args[i].Value;
        if (v < 0 || v > 255 || (args[i].Percent && args[i].Value > 100)) return std::nullopt;
        c[i] = RoundComponent(v);
    }
    return ColourValue::FromComponents(c[0], c[1], c[2]);
}

// CSS Color 4's hslToRgb.
std::optional<ColourValue> FromHsl(const std::vector<Argument>& args) {
    if (args[0].Percent || !args[1].Percent || !args[2].Percent) return std::nullopt;
    const double s = args[1].Value / 100, l = args[2].Value / 100;
    if (s < 0 || s > 1 || l < 0 || l > 1) return std::nullopt;
    double h = std::fmod(args[0].Value, 360.0);
    if (h < 0) h += 360;
    auto f = [&](double n) {
        const double k = std::fmod(n + h / 30, 12.0);
        const double a = s * std::min(l, 1 - l);
        return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
    };
    return ColourValue::FromComponents(RoundComponent(f(0) * 255), RoundComponent(f(8) * 255),
                                       RoundComponent(f(4) * 255));
}

struct HueParts {
    double Hue = 0;           // degrees, 0 for greys
    double Max = 0, Min = 0;  // 0..1
};
HueParts Hue(const ColourValue& c) {
    const double r = c.Red / 255.0, g = c.Green / 255.0, b = c.Blue / 255.0;
    HueParts p;
    p.Max = std::max({r, g, b});
    p.Min = std::min({r, g, b});
    const double d = p.Max - p.Min;
    if (d > 0) {
        if (p.Max == r) p.Hue = (g - b) / d + (g < b ? 6 : 0);
        else if (p.Max == g) p.Hue = (b - r) / d + 2;
        else p.Hue = (r - g) / d + 4;
        p.Hue *= 60;
    }
    return p;
}

// A whole number of degrees, 360 read as 0.
long WholeHue(double h) { return std::lround(h) % 360; }

std::string Printf(const char* format, auto... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

double Linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<ColourValue> ParseCssColour(std::string_view text) {
    const std::string t = Lower(Trim(text));
    if (t.empty()) return std::nullopt;
    if (t.front() == '#') return FromHexDigits(std::string_view(t).substr(1));
    if (t.front() == '$') {
        if (t.size() != 7) return std::nullopt;
        return FromHexDigits(std::string_view(t).substr(1));
    }
    if (t.size() == 6 && AllHex(t)) return FromHexDigits(t);
    if (const auto args = FunctionArguments(t, "rgb")) return FromRgb(*args);
    if (const auto args = FunctionArguments(t, "hsl")) return FromHsl(*args);
    for (const NamedColour& named : HtmlColourTable()) {
        if (named.Name == t) return ColourValue::FromHex(named.Hex);
    }
    return std::nullopt;
}

std::string LowerHex(const ColourValue& c) { return Printf("#%02x%02x%02x", c.Red, c.Green, c.Blue); }

std::optional<std::string> ShortHex(const ColourValue& c) {
    if (c.Red % 17 != 0 || c.Green % 17 != 0 || c.Blue % 17 != 0) return std::nullopt;
    return Printf("#%x%x%x", c.Red / 17, c.Green / 17, c.Blue / 17);
}

std::string RgbText(const ColourValue& c) { return Printf("rgb(%d %d %d)", c.Red, c.Green, c.Blue); }

std::string HslText(const ColourValue& c) {
    const HueParts p = Hue(c);
    const double l = (p.Max + p.Min) / 2;
    const double d = p.Max - p.Min;
    const double s = (l == 0 || l == 1) ? 0 : d / (1 - std::abs(2 * l - 1));
    return Printf("hsl(%ld %ld%% %ld%%)", WholeHue(p.Hue), std::lround(s * 100), std::lround(l * 100));
}

std::string HwbText(const ColourValue& c) {
    const HueParts p = Hue(c);
    return Printf("hwb(%ld %ld%% %ld%%)", WholeHue(p.Hue), std::lround(p.Min * 100), std::lround((1 - p.Max) * 100));
}

Oklab ToOklab(const ColourValue& c) {
    const double r = Linear(c.Red), g = Linear(c.Green), b = Linear(c.Blue);
    // Linear sRGB to XYZ (D65), CSS Color 4's exact rational matrix.
    const double x = 506752.0 / 1228815 * r + 87881.0 / 245763 * g + 12673.0 / 70218 * b;
    const double y = 87098.0 / 409605 * r + 175762.0 / 245763 * g + 12673.0 / 175545 * b;
    const double z = 7918.0 / 409605 * r + 87881.0 / 737289 * g + 1001167.0 / 1053270 * b;
    // XYZ to LMS, cube root, LMS to OKLab.
    const double l = std::cbrt(0.8190224379967030 * x + 0.3619062600528904 * y - 0.1288737815209879 * z);
    const double m = std::cbrt(0.0329836539323885 * x + 0.9292868615863434 * y + 0.0361446663506424 * z);
    const double s = std::cbrt(0.0481771893596242 * x + 0.2642395317527308 * y + 0.6335478284694309 * z);
    return {0.2104542683093140 * l + 0.7936177747023054 * m - 0.0040720430116193 * s,
            1.9779985324311684 * l - 2.4285922420485799 * m + 0.4505937096174110 * s,
            0.0259040424655478 * l + 0.7827717124575296 * m - 0.8086757549230774 * s};
}

Oklch ToOklch(const ColourValue& c) {
    const Oklab lab = ToOklab(c);
    Oklch lch{lab.L, std::hypot(lab.A, lab.B), 0};
    if (lch.C >= 0.0001) {
        lch.H = std::atan2(lab.B, lab.A) * 180 / 3.14159265358979323846;
        if (lch.H < 0) lch.H += 360;
    }
    return lch;
}

std::string OklchText(const ColourValue& c) {
    const Oklch lch = ToOklch(c);
    std::string hue = Printf("%.2f", lch.H);
    if (hue == "360.00") hue = "0.00";
    // Clear the sign of a rounded negative zero, and white's 100.00000001%.
    const double l = std::clamp(lch.L * 100, 0.0, 100.0);
    return Printf("oklch(%.2f%% %.4f %s)", l, lch.C < 0.00005 ? 0.0 : lch.C, hue.c_str());
}

std::optional<std::string_view> ExactColourName(const ColourValue& c) {
    for (const NamedColour& named : HtmlColourTable()) {
        if (ColourValue::FromHex(named.Hex) == ColourValue::FromComponents(c.Red, c.Green, c.Blue)) return named.Name;
    }
    return std::nullopt;
}

std::string_view NearestColourName(const ColourValue& c) {
    std::string_view best;
    long bestDistance = std::numeric_limits<long>::max();
    for (const NamedColour& named : HtmlColourTable()) {
        const ColourValue n = ColourValue::FromHex(named.Hex);
        const long dr = n.Red - c.Red, dg = n.Green - c.Green, db = n.Blue - c.Blue;
        const long d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = named.Name;
        }
    }
    return best;
}

std::vector<ColourFormat> ColourFormats(const ColourValue& c) {
    const ColourValue value = ColourValue::FromComponents(c.Red, c.Green, c.Blue);
    return {
        {"hex", LowerHex(value)},
        {"HEX", value.Hex},
        {"short", ShortHex(value).value_or("-")},
        {"rgb", RgbText(value)},
        {"hsl", HslText(value)},
        {"hwb", HwbText(value)},
        {"oklch", OklchText(value)},
        {"name", std::string(ExactColourName(value).value_or("-"))},
        {"nearest-name", std::string(NearestColourName(value))},
        {"browser", NearestBrowserColour(value.Hex).Hex},
    };
}

}  // namespace colour
