#include <gtest/gtest.h>

#include <cmath>

#include "colour/core/Contrast.h"
#include "colour/core/CssColour.h"

using namespace colour;

namespace {

ColourValue Rgb(int r, int g, int b) { return ColourValue::FromComponents(r, g, b); }

struct ParseRow {
    const char* text;
    std::optional<std::string> hex;  // nullopt: refused
};

TEST(CssColour, ParsesTheListedNotationsInAnyCase) {
    const ParseRow rows[] = {
        {"#369", "336699"},
        {"#336699", "336699"},
        {"336699", "336699"},
        {"$336699", "336699"},
        {"#ABCDEF", "ABCDEF"},
        {"  #abcdef ", "ABCDEF"},
        {"rgb(51 102 153)", "336699"},
        {"RGB(51, 102, 153)", "336699"},
        {"rgb( 0 0 0 )", "000000"},
        {"rgb(255,255,255)", "FFFFFF"},
        {"hsl(210 50% 40%)", "336699"},
        {"HSL(0, 100%, 50%)", "FF0000"},
        {"hsl(120deg 100% 25%)", "008000"},
        {"hsl(-240 100% 50%)", "00FF00"},
        {"hsl(480 100% 50%)", "00FF00"},
        {"RebeccaPurple", "663399"},  // among CSS's 148, though not the names screen's 140
        {"grey", "808080"},
        {"#3369", "333366"},
        {"oklch(60% 0.15 250)", "2784D5"},
        {"color(display-p3 1 0 0)", "FF0B0C"},  // mapped into sRGB
        {"SteelBlue", "4682B4"},
        {"white", "FFFFFF"},
        {"lightgrey", "D3D3D3"},
        // Refused: wrong digit counts, out of range, mixed separators, junk.
        {"", std::nullopt},
        {"#12", std::nullopt},
        {"#12345", std::nullopt},
        {"12345", std::nullopt},
        {"$369", std::nullopt},
        {"#GGGGGG", std::nullopt},
        // Out of range is clamped, as CSS computes it.
        {"rgb(256 0 0)", "FF0000"},
        {"rgb(-1 0 0)", "000000"},
        {"rgb(1 2)", std::nullopt},
        {"rgb(1, 2 3)", std::nullopt},
        {"rgb(1 2 3 4)", std::nullopt},
        {"rgb(1 2 3", std::nullopt},
        {"hsl(10, 50, 40)", std::nullopt},  // the comma form takes percentages only
        {"hsl(10 150% 40%)", "FF0000"},
        {"notacolour", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto parsed = ParseCssColour(row.text);
        if (!row.hex) {
            EXPECT_FALSE(parsed) << row.text;
        } else {
            ASSERT_TRUE(parsed) << row.text;
            EXPECT_EQ(parsed->Hex, *row.hex) << row.text;
        }
    }
}

// Exact halves round up, as browsers do: the true value times 255, not a binary approximation of
// it. 50% of 255 is 127.5, 90% is 229.5, and hsl(70 100% 50%) has red 212.5.
TEST(CssColour, HalvesRoundUpOnTheExactValue) {
    const ParseRow rows[] = {
        {"rgb(50% 0% 0%)", "800000"},
        {"rgb(90% 10% 30%)", "E61A4D"},
        {"rgb(70% 0% 0%)", "B30000"},
        {"hsl(70 100% 50%)", "D5FF00"},
        {"hsl(10 100% 50%)", "FF2B00"},
        {"hsl(0 0% 49.99999%)", "7F7F7F"},
        {"hsl(0 0% 49.999999%)", "7F7F7F"},  // 127.49999745, though single-precision storage gives 128
        {"rgb(127.5 0.5 0.49)", "800100"},
        // Units only where the grammar allows one, and the bracket right after the name.
        {"rgb(255deg 0 0)", std::nullopt},
        {"rgb (1 2 3)", std::nullopt},
        {"hsl (0 0% 0%)", std::nullopt},
        {"hsl(0 0deg 0%)", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto parsed = ParseCssColour(row.text);
        ASSERT_EQ(parsed.has_value(), row.hex.has_value()) << row.text;
        if (row.hex) {
            EXPECT_EQ(parsed->Hex, *row.hex) << row.text;
        }
    }
    // Over a grid of decimal inputs, against a long-double oracle that reads a value within 1e-9
    // of a half as the half it stands for.
    int checked = 0;
    for (int h = 0; h < 360; h += 5)
        for (int s = 0; s <= 100; s += 10)
            for (int l = 0; l <= 100; l += 5) {
                const long double sf = s / 100.0L, lf = l / 100.0L, a = sf * std::min(lf, 1 - lf);
                auto f = [&](int n) {
                    const long double k = std::fmod(n + h / 30.0L, 12.0L);
                    return lf - a * std::max(-1.0L, std::min({k - 3, 9 - k, 1.0L}));
                };
                const ColourValue expected = Rgb(static_cast<int>(std::floor(f(0) * 255 + 0.5L + 1e-9L)),
                                                 static_cast<int>(std::floor(f(8) * 255 + 0.5L + 1e-9L)),
                                                 static_cast<int>(std::floor(f(4) * 255 + 0.5L + 1e-9L)));
                const std::string text = "hsl(" + std::to_string(h) + " " + std::to_string(s) + "% " +
                                         std::to_string(l) + "%)";
                const auto parsed = ParseCssColour(text);
                ASSERT_TRUE(parsed) << text;
                EXPECT_EQ(parsed->Hex, expected.Hex) << text;
                ++checked;
            }
    EXPECT_GT(checked, 10000);
}

// OKLab values through CSS Color 4's matrices: WPT's test value for green, and the sRGB
// primaries and white as the published sample conversions give them.
struct OklabRow {
    ColourValue colour;
    double l, a, b;
};

TEST(CssColour, OklabMatchesPublishedValues) {
    const OklabRow rows[] = {
        {Rgb(0, 128, 0), 0.51975, -0.1403, 0.10768}, {Rgb(255, 0, 0), 0.62796, 0.22486, 0.12585},
        {Rgb(0, 255, 0), 0.86644, -0.23389, 0.1795}, {Rgb(0, 0, 255), 0.45201, -0.03246, -0.31153},
        {Rgb(255, 255, 255), 1.0, 0.0, 0.0},         {Rgb(0, 0, 0), 0.0, 0.0, 0.0},
    };
    for (const auto& row : rows) {
        const Oklab lab = ToOklab(row.colour);
        EXPECT_NEAR(lab.L, row.l, 0.00001) << row.colour.Hex;
        EXPECT_NEAR(lab.A, row.a, 0.00005) << row.colour.Hex;
        EXPECT_NEAR(lab.B, row.b, 0.00005) << row.colour.Hex;
    }
    // WPT gives green as oklch(51.975% 0.17686 142.495) too.
    const Oklch green = ToOklch(Rgb(0, 128, 0));
    EXPECT_NEAR(green.C, 0.17686, 0.00001);
    EXPECT_NEAR(green.H, 142.495, 0.001);
}

struct FormatRow {
    ColourValue colour;
    const char* hex;
    const char* shortHex;
    const char* rgb;
    const char* hsl;
    const char* hwb;
    const char* oklch;
    const char* name;
    const char* nearest;
    const char* browser;
};

TEST(CssColour, EveryFormatOfAColour) {
    const FormatRow rows[] = {
        {Rgb(0x33, 0x66, 0x99), "#336699", "#369", "rgb(51 102 153)", "hsl(210 50% 40%)", "hwb(210 20% 40%)",
         "oklch(49.93% 0.0987 250.43)", "-", "steelblue", "336699"},
        {Rgb(0, 128, 0), "#008000", "-", "rgb(0 128 0)", "hsl(120 100% 25%)", "hwb(120 0% 50%)",
         "oklch(51.98% 0.1769 142.50)", "green", "green", "009900"},
        // Greys have no hue: C rounds to 0 and H is 0.
        {Rgb(128, 128, 128), "#808080", "-", "rgb(128 128 128)", "hsl(0 0% 50%)", "hwb(0 50% 50%)",
         "oklch(59.99% 0.0000 0.00)", "gray", "gray", "999999"},
        {Rgb(255, 255, 255), "#ffffff", "#fff", "rgb(255 255 255)", "hsl(0 0% 100%)", "hwb(0 100% 0%)",
         "oklch(100.00% 0.0000 0.00)", "white", "white", "FFFFFF"},
        {Rgb(0, 0, 0), "#000000", "#000", "rgb(0 0 0)", "hsl(0 0% 0%)", "hwb(0 0% 100%)", "oklch(0.00% 0.0000 0.00)",
         "black", "black", "000000"},
        // Two names for one colour: the first in name order.
        {Rgb(0, 255, 255), "#00ffff", "#0ff", "rgb(0 255 255)", "hsl(180 100% 50%)", "hwb(180 0% 0%)",
         "oklch(90.54% 0.1546 194.77)", "aqua", "aqua", "00FFFF"},
        // A hue just under 360 rounds to 0, not 360.
        {Rgb(255, 0, 1), "#ff0001", "-", "rgb(255 0 1)", "hsl(0 100% 50%)", "hwb(0 0% 0%)",
         "oklch(62.80% 0.2576 29.18)", "-", "red", "FF0000"},
        {Rgb(0xFE, 0xFE, 0xFF), "#fefeff", "-", "rgb(254 254 255)", "hsl(240 100% 100%)", "hwb(240 100% 0%)",
         "oklch(99.73% 0.0013 286.38)", "-", "white", "FFFFFF"},
    };
    for (const auto& row : rows) {
        const auto formats = ColourFormats(row.colour);
        ASSERT_EQ(formats.size(), 10u);
        const char* expected[] = {row.hex,      row.colour.Hex.c_str(),
                                  row.shortHex, row.rgb,
                                  row.hsl,      row.hwb,
                                  row.oklch,    row.name,
                                  row.nearest,  row.browser};
        const char* labels[] = {"hex", "HEX", "short", "rgb", "hsl", "hwb", "oklch", "name", "nearest-name", "browser"};
        for (std::size_t i = 0; i < formats.size(); ++i) {
            EXPECT_EQ(formats[i].Label, labels[i]);
            EXPECT_EQ(formats[i].Value, expected[i]) << row.colour.Hex << ' ' << labels[i];
        }
    }
}

// Every colour of the 216-colour cube goes through the text notations and back unchanged.
TEST(CssColour, NotationsRoundTripOverTheBrowserCube) {
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51) {
                const ColourValue c = Rgb(r, g, b);
                for (const std::string& text : {LowerHex(c), RgbText(c), *ShortHex(c), "$" + c.Hex}) {
                    const auto back = ParseCssColour(text);
                    ASSERT_TRUE(back) << text;
                    EXPECT_EQ(back->Hex, c.Hex) << text;
                }
            }
}

// WCAG 2.2's formula; black on white is its stated maximum of 21:1, the others are the
// well-known pairs (grey #777 just misses AA, pure red on white just misses 4:1).
struct ContrastRow {
    const char* fg;
    const char* bg;
    const char* text;
    bool aaNormal, aaLarge, aaaNormal, aaaLarge, nonText;
    const char* verdict;
};

TEST(Contrast, RatiosTruncatedAndJudgedUnrounded) {
    const ContrastRow rows[] = {
        {"000000", "FFFFFF", "21.00:1", true, true, true, true, true, "AAA"},
        {"FFFFFF", "000000", "21.00:1", true, true, true, true, true, "AAA"},
        {"FFFFFF", "FFFFFF", "1.00:1", false, false, false, false, false, "fail"},
        {"777777", "FFFFFF", "4.47:1", false, true, false, false, true, "AA large"},  // 4.478 is not 4.48
        {"767676", "FFFFFF", "4.54:1", true, true, false, true, true, "AA"},
        {"FF0000", "FFFFFF", "3.99:1", false, true, false, false, true, "AA large"},  // 3.998
        {"0000FF", "FFFFFF", "8.59:1", true, true, true, true, true, "AAA"},
        {"008000", "FFFFFF", "5.13:1", true, true, false, true, true, "AA"},
        {"959595", "FFFFFF", "2.99:1", false, false, false, false, false, "fail"},
        // 4.49999999999212: truncated from the exact ratio, it shows 4.49 and fails.
        {"2671E5", "060201", "4.49:1", false, true, false, false, true, "AA large"},
    };
    for (const auto& row : rows) {
        const double ratio = ContrastRatio(ColourValue::FromHex(row.fg), ColourValue::FromHex(row.bg));
        EXPECT_EQ(ContrastRatioText(ratio), row.text) << row.fg << " on " << row.bg << " " << ratio;
        const bool expected[] = {row.aaNormal, row.aaLarge, row.aaaNormal, row.aaaLarge, row.nonText};
        for (std::size_t i = 0; i < kContrastChecks.size(); ++i) {
            EXPECT_EQ(ratio >= kContrastChecks[i].Limit, expected[i]) << row.fg << ' ' << kContrastChecks[i].Name;
        }
        EXPECT_EQ(ContrastVerdict(ratio), row.verdict) << row.fg;
    }
    // The luminance threshold sits at 0.04045 (component 10 is below it, 11 above).
    EXPECT_NEAR(RelativeLuminance(Rgb(10, 10, 10)), 10 / 255.0 / 12.92, 1e-12);
    EXPECT_NEAR(RelativeLuminance(Rgb(11, 11, 11)), std::pow((11 / 255.0 + 0.055) / 1.055, 2.4), 1e-12);
}

}  // namespace
