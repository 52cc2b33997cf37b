/*
 * Compares Convert and GamutMapToSrgb with a table of expected values. Each row gives a space, a
 * value in it, and the expected sRGB, OKLab and gamut-mapped sRGB. The value is converted all
 * three ways, the largest channel difference is held against a limit, and the worst differences
 * over all rows are printed at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "colour/core/ColourSpaces.h"

using namespace colour;

namespace {

// Keyed by the names used in the first column of the table. An unknown name makes at() throw,
// which fails the test instead of skipping the row.
const std::map<std::string, ColourSpace> kSpaces = {
    {"srgb", ColourSpace::Srgb},
    {"srgb-linear", ColourSpace::SrgbLinear},
    {"display-p3", ColourSpace::DisplayP3},
    {"a98-rgb", ColourSpace::A98Rgb},
    {"prophoto-rgb", ColourSpace::ProphotoRgb},
    {"rec2020", ColourSpace::Rec2020},
    {"xyz-d50", ColourSpace::XyzD50},
    {"xyz-d65", ColourSpace::XyzD65},
    {"lab", ColourSpace::Lab},
    {"lch", ColourSpace::Lch},
    {"oklab", ColourSpace::Oklab},
    {"oklch", ColourSpace::Oklch},
    {"hsl", ColourSpace::Hsl},
    {"hwb", ColourSpace::Hwb},
};

Triple ReadTriple(const std::string& text) {
    std::istringstream in(text);
    Triple t{};
    in >> t[0] >> t[1] >> t[2];
    return t;
}

// Takes no account of hue angles, where 359 and 1 would count as 358 apart, so it fits only spaces
// without one; here it gets sRGB and OKLab.
double MaxDiff(const Triple& a, const Triple& b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Against the sample conversion code and the gamut-mapping pseudo-code of CSS Color 4, run by
// tests/fixtures/colour/make-conversions.js over values in every space.
TEST(ColourConversions, AgreeWithTheSampleCode) {
    std::ifstream in(std::string(TINTMILL_SOURCE_DIR) + "/tests/fixtures/colour/conversions.tsv");
    std::string line;
    int rows = 0;
    double worstSrgb = 0, worstOklab = 0, worstMapped = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string space, value, srgb, oklab, mapped;
        std::getline(fields, space, '\t');
        std::getline(fields, value, '\t');
        std::getline(fields, srgb, '\t');
        std::getline(fields, oklab, '\t');
        std::getline(fields, mapped, '\t');
        const ColourSpace s = kSpaces.at(space);
        const Triple c = ReadTriple(value);
        const double dSrgb = MaxDiff(Convert(s, ColourSpace::Srgb, c), ReadTriple(srgb));
        const double dOklab = MaxDiff(Convert(s, ColourSpace::Oklab, c), ReadTriple(oklab));
        const double dMapped = MaxDiff(GamutMapToSrgb(s, c), ReadTriple(mapped));
        // 0.5/255 per sRGB channel, or 1e-4 in OKLab.
        EXPECT_TRUE(dSrgb <= 0.5 / 255 || dOklab <= 1e-4) << line;
        // Unlike the plain conversions, the mapped colour has no second limit to fall back on.
        EXPECT_LE(dMapped, 0.5 / 255) << line;
        worstSrgb = std::max(worstSrgb, dSrgb);
        worstOklab = std::max(worstOklab, dOklab);
        worstMapped = std::max(worstMapped, dMapped);
        ++rows;
    }
    // Also catches a table that cannot be opened: the loop would then run zero times and check
    // nothing.
    ASSERT_GE(rows, 10000);
    std::printf(
        "%d values: largest difference sRGB %.3g (x255: %.3g), OKLab %.3g, gamut-mapped sRGB %.3g (x255: %.3g)\n", rows,
        worstSrgb, worstSrgb * 255, worstOklab, worstMapped, worstMapped * 255);
}

}  // namespace
