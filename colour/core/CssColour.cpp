/*
 * Turns CSS colour text into an 8-bit sRGB colour and writes such a colour out again in several
 * notations. Reading is left to ParseCss and ToSrgb8; the writers work from the integer
 * components. HSL and HWB share one hue calculation, OKLCH goes through OKLab, and Display P3 is
 * converted from channels in any colour space. Name lookups scan HtmlColourTable from the front,
 * so its order settles ties and duplicates. ColourFormats gathers most of these results into one
 * labelled list.
 */
#include "colour/core/CssColour.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "colour/core/CssParser.h"
#include "colour/core/HtmlColours.h"

namespace colour {

namespace {

struct HueParts {
    double Hue = 0;           // degrees, 0 for greys
    double Max = 0, Min = 0;  // 0..1
};
// Works out which sixth of the colour circle the largest component puts the hue in, then scales by
// 60. Red as the largest with g < b would give a negative hue, so 6 is added: 255, 0, 128 gives
// -0.502 + 6 = 5.498, about 330 degrees. Greys skip the division by zero and keep hue 0.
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

// Cuts the result at 95 characters, so formats must stay short. The arguments must match the
// format's types, as with any printf.
std::string Printf(const char* format, auto... args) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

// Undoes the sRGB gamma. Near black the curve is a straight line: component 10 is 0.0392 and is
// divided by 12.92, while 11 is 0.0431 and takes the power branch.
double Linear(int component) {
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

std::optional<ColourValue> ParseCssColour(std::string_view text) {
    const auto parsed = ParseCss(text);
    if (!parsed) return std::nullopt;
    const Rgb8 rgb = ToSrgb8(*parsed);
    return ColourValue::FromComponents(rgb[0], rgb[1], rgb[2]);
}

std::string LowerHex(const ColourValue& c) { return Printf("#%02x%02x%02x", c.Red, c.Green, c.Blue); }

// A doubled hex digit d is 16d + d = 17d, so AA is 170 = 10 * 17. One component that is no
// multiple of 17 rules the short form out.
std::optional<std::string> ShortHex(const ColourValue& c) {
    if (c.Red % 17 != 0 || c.Green % 17 != 0 || c.Blue % 17 != 0) return std::nullopt;
    return Printf("#%x%x%x", c.Red / 17, c.Green / 17, c.Blue / 17);
}

std::string RgbText(const ColourValue& c) { return Printf("rgb(%d %d %d)", c.Red, c.Green, c.Blue); }

std::string HslText(const ColourValue& c) {
    const HueParts p = Hue(c);
    const double l = (p.Max + p.Min) / 2;
    const double d = p.Max - p.Min;
    // Black and white make the divisor 0, so their saturation is set to 0 directly.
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
    // Below this chroma the angle would be conversion noise, so the hue stays 0. atan2 answers
    // from -180 to 180, hence the turn added to negative angles.
    if (lch.C >= 0.0001) {
        lch.H = std::atan2(lab.B, lab.A) * 180 / 3.14159265358979323846;
        if (lch.H < 0) lch.H += 360;
    }
    return lch;
}

std::string OklchText(const ColourValue& c) {
    const Oklch lch = ToOklch(c);
    std::string hue = Printf("%.2f", lch.H);
    // Compared as text because the rounding happens in the printing: 359.996 is below 360 but
    // prints as "360.00".
    if (hue == "360.00") hue = "0.00";
    // Clear the sign of a rounded negative zero, and white's 100.00000001%.
    const double l = std::clamp(lch.L * 100, 0.0, 100.0);
    return Printf("oklch(%.2f%% %.4f %s)", l, lch.C < 0.00005 ? 0.0 : lch.C, hue.c_str());
}

std::string P3Text(ColourSpace space, const Triple& channels) {
    Triple p3 = Convert(space, ColourSpace::DisplayP3, channels);
    // Channels outside by no more than 1e-4 are simply clamped when printed. Beyond that the
    // mapping starts again from the original channels and space, not from the converted ones.
    if (!InRgbGamut(p3, 1e-4)) p3 = GamutMapToRgb(ColourSpace::DisplayP3, space, channels);
    std::string text = "color(display-p3";
    for (const double v : p3) {
        // Adding 0 turns a negative zero positive, which would print as "-0.0000".
        text += " " + Printf("%.4f", std::clamp(v, 0.0, 1.0) + 0.0);
    }
    return text + ")";
}

std::string P3Text(const ColourValue& c) {
    return P3Text(ColourSpace::Srgb, {c.Red / 255.0, c.Green / 255.0, c.Blue / 255.0});
}

std::optional<std::string_view> ExactColourName(const ColourValue& c) {
    for (const NamedColour& named : HtmlColourTable()) {
        if (ColourValue::FromHex(named.Hex) == ColourValue::FromComponents(c.Red, c.Green, c.Blue)) return named.Name;
    }
    return std::nullopt;
}

int NearestColourNumber(const ColourValue& c) {
    const auto& table = HtmlColourTable();
    std::size_t best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const ColourValue n = ColourValue::FromHex(table[i].Hex);
        const long dr = n.Red - c.Red, dg = n.Green - c.Green, db = n.Blue - c.Blue;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the earlier entry on a tie. The index found is returned plus
        // one, which NearestColourName takes off again.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return static_cast<int>(best) + 1;
}

std::string_view NearestColourName(const ColourValue& c) {
    return HtmlColourTable()[static_cast<std::size_t>(NearestColourNumber(c)) - 1].Name;
}

std::vector<ColourFormat> ColourFormats(const ColourValue& c) {
    // Rebuilt from the three components so that every entry below, the Hex field included,
    // describes the same colour.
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
