#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>

#include "colour/core/ContrastTools.h"
#include "colour/core/CssParser.h"

using namespace colour;

namespace {

Triple Hex(int rgb) { return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0}; }

// The nearest passing colour against a search over every OKLCH lightness in steps of 1e-4, each
// with the chroma reduced as little as sRGB needs.
TEST(ContrastTools, NearestPassingEqualsBruteForce) {
    struct Row {
        int colour, other;
        double limit;
    };
    const Row rows[] = {
        {0x777777, 0xFFFFFF, 4.5}, {0x777777, 0xFFFFFF, 7.0}, {0x3366CC, 0x336699, 4.5}, {0xFF0000, 0xFFFFFF, 4.5},
        {0xFF0000, 0x000000, 7.0}, {0x00FF00, 0xFFFFFF, 4.5}, {0xFFCC00, 0x222222, 7.0}, {0x8A2BE2, 0x4B0082, 4.5},
        {0x0000FF, 0x000080, 3.0}, {0x20B2AA, 0xFFFFFF, 7.0}, {0xFFFFFF, 0x767676, 4.5}, {0xDC143C, 0x808080, 4.5},
    };
    for (const Row& row : rows) {
        const Triple colour = Hex(row.colour), other = Hex(row.other);
        const Triple lch = Convert(ColourSpace::Srgb, ColourSpace::Oklch, colour);
        const Triple lab = Convert(ColourSpace::Srgb, ColourSpace::Oklab, colour);
        double best = -1;
        for (int step = 0; step <= 10000; ++step) {
            const Triple rgb = AtLightness(lch, step / 10000.0);
            if (ContrastOfSrgb(rgb, other) < row.limit) continue;
            const double d = DeltaEOk(Convert(ColourSpace::Srgb, ColourSpace::Oklab, rgb), lab);
            if (best < 0 || d < best) best = d;
        }
        const auto found = NearestPassing(colour, other, row.limit);
        ASSERT_EQ(found.has_value(), best >= 0) << std::hex << row.colour;
        if (!found) continue;
        EXPECT_NEAR(found->DeltaEOk, best, 0.001) << std::hex << row.colour << " on " << row.other << " " << row.limit;
        EXPECT_GE(ContrastOfSrgb(found->Srgb, other), row.limit);
        // Hue kept where chroma is left.
        const Triple got = Convert(ColourSpace::Srgb, ColourSpace::Oklch, found->Srgb);
        if (got[1] > 0.02 && lch[1] > 0.02) {
            EXPECT_NEAR(std::remainder(got[2] - lch[2], 360.0), 0, 1.0) << std::hex << row.colour;
        }
    }
}

// Against a translucent background as it shows over black and over white: the nearest colour
// that passes both, against the same brute force.
TEST(ContrastTools, NearestPassingOverBothPagesEqualsBruteForce) {
    struct Row {
        int colour, back;
        double alpha, limit;
    };
    const Row rows[] = {
        {0xFFFFFF, 0x000000, 0.5, 4.5}, {0xFFFFFF, 0x000000, 0.5, 7.0}, {0x777777, 0x000000, 0.0, 4.5},
        {0x3366CC, 0xFFFFFF, 0.6, 4.5}, {0xFFCC00, 0x222222, 0.8, 7.0}, {0x20B2AA, 0x336699, 0.3, 3.0},
    };
    for (const Row& row : rows) {
        const Triple colour = Hex(row.colour);
        const std::array<Triple, 2> pages = {Composite(Hex(row.back), row.alpha, {0, 0, 0}),
                                             Composite(Hex(row.back), row.alpha, {1, 1, 1})};
        const Triple lch = Convert(ColourSpace::Srgb, ColourSpace::Oklch, colour);
        const Triple lab = Convert(ColourSpace::Srgb, ColourSpace::Oklab, colour);
        double best = -1;
        for (int step = 0; step <= 10000; ++step) {
            const Triple rgb = AtLightness(lch, step / 10000.0);
            if (ContrastOfSrgb(rgb, pages[0]) < row.limit || ContrastOfSrgb(rgb, pages[1]) < row.limit) continue;
            const double d = DeltaEOk(Convert(ColourSpace::Srgb, ColourSpace::Oklab, rgb), lab);
            if (best < 0 || d < best) best = d;
        }
        const auto found = NearestPassing(colour, pages, row.limit);
        ASSERT_EQ(found.has_value(), best >= 0) << std::hex << row.colour << " on " << row.back;
        if (!found) continue;
        EXPECT_NEAR(found->DeltaEOk, best, 0.001) << std::hex << row.colour << " on " << row.back << " " << row.limit;
        for (const Triple& page : pages) EXPECT_GE(ContrastOfSrgb(found->Srgb, page), row.limit);
        const auto rounded = NearestPassing8(colour, pages, row.limit);
        ASSERT_TRUE(rounded.has_value());
        const Triple written = {rounded->Rgb[0] / 255.0, rounded->Rgb[1] / 255.0, rounded->Rgb[2] / 255.0};
        for (const Triple& page : pages) EXPECT_GE(ContrastOfSrgb(written, page), row.limit) << std::hex << row.colour;
    }
}

// Applied to the linear primaries, each matrix of Machado et al. (2009, severity 1.0) gives its
// published columns; achromatopsia gives the luminance; Brettel's projection leaves the neutral
// axis where it is.
TEST(ContrastTools, DeficiencySimulationGivesPublishedValues) {
    struct Row {
        Deficiency d;
        Triple red, green, blue;
    };
    const Row rows[] = {
        {Deficiency::Protanopia,
         {0.152286, 0.114503, -0.003882},
         {1.052583, 0.786281, -0.048116},
         {-0.204868, 0.099216, 1.051998}},
        {Deficiency::Deuteranopia,
         {0.367322, 0.280085, -0.011820},
         {0.860646, 0.672501, 0.042940},
         {-0.227968, 0.047413, 0.968881}},
        {Deficiency::Achromatopsia, {0.2126, 0.2126, 0.2126}, {0.7152, 0.7152, 0.7152}, {0.0722, 0.0722, 0.0722}},
    };
    for (const Row& row : rows) {
        const Triple primaries[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        const Triple* expected[] = {&row.red, &row.green, &row.blue};
        for (int i = 0; i < 3; ++i) {
            const Triple got = SimulateLinear(row.d, primaries[i]);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], (*expected[i])[k], 1e-6) << DeficiencyName(row.d) << i << k;
        }
    }
    for (const double grey : {0.0, 0.2, 0.5, 1.0}) {
        const Triple got = SimulateLinear(Deficiency::Tritanopia, {grey, grey, grey});
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], grey, 1e-4);
    }
    // Tritanopes confuse blue with green-cyan, and see red and blue apart.
    EXPECT_LT(DeltaEOk(Convert(ColourSpace::Srgb, ColourSpace::Oklab, Simulate(Deficiency::Tritanopia, Hex(0x0000FF))),
                       Convert(ColourSpace::Srgb, ColourSpace::Oklab, Simulate(Deficiency::Tritanopia, Hex(0x008080)))),
              DeltaEOk(Convert(ColourSpace::Srgb, ColourSpace::Oklab, Hex(0x0000FF)),
                       Convert(ColourSpace::Srgb, ColourSpace::Oklab, Hex(0x008080))));
}

// Tritanopia as libDaltonLens (public domain, daltonlens.org), the reference implementation of
// Brettel, Viénot and Mollon 1997 for sRGB, gives it: its dl_simulate_cvd_brettel1997 at severity
// 1.0 on each 8-bit colour, with its precomputed brettel_tritan_params. It truncates when it
// encodes where we round, so a channel may differ by 1, the difference its own test allows.
TEST(ContrastTools, TritanopiaGivesTheReferenceImplementationsValues) {
    struct Row {
        int colour, expected;
    };
    const Row rows[] = {
        {0xFF0000, 0xFF004D}, {0x00FF00, 0x78E9FF}, {0x0000FF, 0x006288}, {0xFFFF00, 0xFFEEF1}, {0x00FFFF, 0x47F7FF},
        {0xFF00FF, 0xEF657A}, {0x336699, 0x216B80}, {0xFF8000, 0xFF7488}, {0x8A2BE2, 0x6B6464}, {0x20B2AA, 0x3DACCA},
        {0xDC143C, 0xDC0C48}, {0x7FFFD4, 0x96F4FF}, {0x123456, 0x013845}, {0x808080, 0x7F8080},
    };
    for (const Row& row : rows) {
        const Triple got = Simulate(Deficiency::Tritanopia, Hex(row.colour));
        const Triple want = Hex(row.expected);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k] * 255, want[k] * 255, 1.0) << std::hex << row.colour << " " << k;
    }
}

// The two tritan projections follow from the 1997 construction itself: Smith and Pokorny's 1975
// cones on Judd-Vos XYZ, the sRGB primaries and white in Judd-Vos chromaticities (0.6384 0.3326,
// 0.3018 0.6008, 0.1530 0.0682; white 0.3157 0.3345), white as the neutral axis, and the Judd-Vos
// colour-matching values at 485 and 660 nm as the anchors; each colour keeps its L and M cone
// responses and takes the S of the half-plane on its side. Within 1e-3 in linear light, the
// rounding of the five-decimal constants and four-decimal chromaticities.
TEST(ContrastTools, TritanopiaFollowsFromBrettelsConstruction) {
    using M3 = std::array<Triple, 3>;
    auto times = [](const M3& m, const Triple& v) {
        return Triple{m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
                      m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
                      m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
    };
    auto cross = [](const Triple& a, const Triple& b) {
        return Triple{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](const Triple& a, const Triple& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto inverse = [&](const M3& m) {
        const Triple c0 = cross(m[1], m[2]), c1 = cross(m[2], m[0]), c2 = cross(m[0], m[1]);
        const double det = dot(m[0], c0);
        return M3{Triple{c0[0] / det, c1[0] / det, c2[0] / det}, Triple{c0[1] / det, c1[1] / det, c2[1] / det},
                  Triple{c0[2] / det, c1[2] / det, c2[2] / det}};
    };
    auto xyz = [](double x, double y) { return Triple{x / y, 1, (1 - x - y) / y}; };
    // sRGB to Judd-Vos XYZ: the primaries' XYZ columns, scaled so that the three add up to white.
    const Triple r = xyz(0.6384, 0.3326), g = xyz(0.3018, 0.6008), b = xyz(0.1530, 0.0682), w = xyz(0.3157, 0.3345);
    const M3 primaries{Triple{r[0], g[0], b[0]}, Triple{r[1], g[1], b[1]}, Triple{r[2], g[2], b[2]}};
    const Triple scale = times(inverse(primaries), w);
    M3 toXyz{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) toXyz[i][j] = primaries[i][j] * scale[j];
    const M3 cones{Triple{0.15514, 0.54312, -0.03286}, Triple{-0.15514, 0.45684, 0.03286}, Triple{0, 0, 0.01608}};
    M3 toLms{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) toLms[i][j] = dot(cones[i], Triple{toXyz[0][j], toXyz[1][j], toXyz[2][j]});
    const M3 fromLms = inverse(toLms);
    const Triple neutral = times(toLms, {1, 1, 1});
    Triple at485 = times(cones, {0.056985, 0.16987, 0.5864}), at660 = times(cones, {0.16161, 0.061, 1.1906e-5});
    const Triple separation = cross(neutral, {0, 0, 1});
    if (dot(separation, at485) < 0) std::swap(at485, at660);
    const Triple plane1 = cross(neutral, at485), plane2 = cross(neutral, at660);
    auto derived = [&](const Triple& linear) {
        Triple lms = times(toLms, linear);
        const Triple& n = dot(separation, lms) >= 0 ? plane1 : plane2;
        lms[2] = -(n[0] * lms[0] + n[1] * lms[1]) / n[2];
        return times(fromLms, lms);
    };
    for (const double red : {0.0, 0.25, 0.5, 1.0})
        for (const double green : {0.0, 0.25, 0.5, 1.0})
            for (const double blue : {0.0, 0.25, 0.5, 1.0}) {
                const Triple c{red, green, blue};
                const Triple want = derived(c), got = SimulateLinear(Deficiency::Tritanopia, c);
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 1e-3) << red << " " << green << " " << blue;
            }
}

// Achromatopsia sees luminance alone: a grey of the colour's own relative luminance, so that
// every contrast ratio stays what it was.
TEST(ContrastTools, AchromatopsiaKeepsLuminanceAlone) {
    for (const int colour : {0xFF0000, 0x00FF00, 0x0000FF, 0x336699, 0xFF8000, 0x777777, 0x20B2AA, 0xFFFFFF}) {
        const Triple got = Simulate(Deficiency::Achromatopsia, Hex(colour));
        EXPECT_NEAR(got[0], got[1], 1e-12) << std::hex << colour;
        EXPECT_NEAR(got[1], got[2], 1e-12) << std::hex << colour;
        EXPECT_NEAR(ContrastOfSrgb(got, {0, 0, 0}), ContrastOfSrgb(Hex(colour), {0, 0, 0}), 1e-9) << std::hex << colour;
    }
}

// Translucency: a foreground is laid over the background; a translucent background gives the
// range over black and white.
TEST(ContrastTools, TranslucentColours) {
    const ContrastRange opaque = ContrastWithAlpha(Hex(0x000000), 1, Hex(0xFFFFFF), 1);
    EXPECT_DOUBLE_EQ(opaque.Low, 21);
    const ContrastRange half = ContrastWithAlpha(Hex(0x000000), 0.5, Hex(0xFFFFFF), 1);
    EXPECT_NEAR(half.Low, ContrastOfSrgb({0.5, 0.5, 0.5}, {1, 1, 1}), 1e-12);
    const ContrastRange range = ContrastWithAlpha(Hex(0x000000), 1, Hex(0xFFFFFF), 0.5);
    EXPECT_NEAR(range.Low, ContrastOfSrgb({0, 0, 0}, {0.5, 0.5, 0.5}), 1e-12);
    EXPECT_NEAR(range.High, 21, 1e-12);
}

// What the reader refuses, and where it says it stopped.
TEST(CssParser, RefusalsSayWhatWasExpected) {
    struct Row {
        const char* text;
        const char* expected;
    };
    const Row rows[] = {
        {"oklch(60% x 250)", "oklch(): expected a number, percentage or 'none' for chroma"},
        {"rgb(255deg 0 0)", "rgb(): expected a number, percentage or 'none' for red"},
        {"rgb (1 2 3)", ""},
        {"#12345", "#: expected 3, 4, 6 or 8 hexadecimal digits"},
        {"color(foo 1 2 3)", "color(): 'foo' is not a colour space color() takes"},
        {"color-mix(in hsl, red, bluish)", "color-mix(): expected a colour"},
        {"rgb(1 2 3", "rgb(): expected '/' or ')'"},
        {"rgb(1px 2 3)", "rgb(): expected a number, percentage or 'none' for red"},
        {"hwb(1, 2%, 3%)", "hwb(): expected a blank between channels, not ','"},
    };
    for (const Row& row : rows) {
        const auto parsed = ParseCss(row.text);
        ASSERT_FALSE(parsed) << row.text;
        EXPECT_EQ(parsed.Error().Expected, row.expected) << row.text;
    }
    // Nesting is bounded, not recursed without end.
    std::string mix = "red";
    for (int i = 0; i < 5; ++i) mix = "color-mix(in srgb, " + mix + ", blue)";
    EXPECT_TRUE(ParseCss(mix));
    std::string deep = "red";
    for (int i = 0; i < 10; ++i) deep = "color-mix(in srgb, " + deep + ", blue)";
    ASSERT_FALSE(ParseCss(deep));
    EXPECT_EQ(ParseCss(deep).Error().Expected.find("nested too deeply") != std::string::npos, true);
    std::string calc = "1";
    for (int i = 0; i < 10000; ++i) calc = "(" + calc;
    EXPECT_FALSE(ParseCss("rgb(calc(" + calc + ") 0 0)"));
}

// Our own notations beside CSS's, and colours that need the whole grammar.
TEST(CssParser, OwnNotationsAndComposedValues) {
    struct Row {
        const char* text;
        const char* serialized;
    };
    const Row rows[] = {
        {"336699", "rgb(51, 102, 153)"},
        {"$336699", "rgb(51, 102, 153)"},
        {"#3369", "rgba(51, 51, 102, 0.6)"},
        {"rgb(from rebeccapurple r g b)", "color(srgb 0.4 0.2 0.6)"},
        {"rgb(from red calc(r / 2) g b / calc(alpha / 2))", "color(srgb 0.5 0 0 / 0.5)"},
        {"lab(from lab(50 20 30) l a b / 0.5)", "lab(50 20 30 / 0.5)"},
        {"oklch(from oklch(0.5 0.1 100) calc(l + 0.1) c calc(h + 20))", "oklch(0.6 0.1 120)"},
        {"hsl(from rgb(255 0 0) calc(h + 120) s l)", "color(srgb 0 1 0)"},
        {"color(from color(display-p3 1 0 0) display-p3 r g calc(b + 0.5))", "color(display-p3 1 0 0.5)"},
        {"color-mix(in srgb, red, blue)", "color(srgb 0.5 0 0.5)"},
        {"color-mix(in srgb, red 30%, blue)", "color(srgb 0.3 0 0.7)"},
        {"color-mix(in oklab, white, black)", "oklab(0.5 0 0)"},
        {"color-mix(in lch longer hue, lch(50 50 10), lch(50 50 30))", "lch(50 50 200)"},
        {"rgb(calc(255 * sin(90deg)) 0 0)", "rgb(255, 0, 0)"},
    };
    for (const Row& row : rows) {
        const auto parsed = ParseCss(row.text);
        ASSERT_TRUE(parsed) << row.text << ": " << parsed.Error().Expected;
        EXPECT_EQ(SerializeCss(*parsed), row.serialized) << row.text;
    }
}

}  // namespace
