/*
 * Follows a palette from stylesheet text to output file: gathering turns CSS into named entries in
 * source order, and writing turns entries into one of several text formats. Gathered colours are
 * compared through SerializeCss, so their colour space and alpha are checked along with the name.
 * The writer test builds its entries with ParseCss instead of gathering them, so the two halves
 * fail separately.
 */
#include <gtest/gtest.h>

#include "colour/core/Palette.h"

using namespace colour;

namespace {

// Colours in values only: not in comments, selectors or strings; each once; a custom property
// names its colour.
TEST(Palette, GathersTheColoursAStylesheetDeclares) {
    // #369 expands to #336699, which --brand already holds, so --again gives no entry, and neither
    // does var(--brand). The one red entry comes from the gradient, not from the a.red selector.
    const char* css =
        "/* #000000 in a comment */\n"
        ":root { --brand: #336699; --accent: oklch(70% 0.2 30); --again: #369; }\n"
        "a.red:hover, .blue { color: RebeccaPurple; background: linear-gradient(red, rgb(0 0 255 / 50%)); }\n"
        ".x { content: \"#ffffff\"; border: 1px solid color(display-p3 1 0 0); }\n"
        "@media (min-width: 10px) { .y { color: grey } }\n"
        ".z { color: var(--brand); margin: 0 }\n";
    const auto entries = GatherStylesheetColours(css);
    // Colours from ordinary properties are numbered in order of appearance, and named ones use up
    // no number: RebeccaPurple is the third entry but colour-1.
    const std::pair<const char*, const char*> expected[] = {
        {"brand", "rgb(51, 102, 153)"},       {"accent", "oklch(0.7 0.2 30)"},
        {"colour-1", "rgb(102, 51, 153)"},    {"colour-2", "rgb(255, 0, 0)"},
        {"colour-3", "rgba(0, 0, 255, 0.5)"}, {"colour-4", "color(display-p3 1 0 0)"},
        {"colour-5", "rgb(128, 128, 128)"},
    };
    // This must stop the test on a mismatch, because the loop below indexes expected by the size
    // of entries.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].Name, expected[i].first);
        EXPECT_EQ(SerializeCss(entries[i].Colour), expected[i].second) << entries[i].Name;
    }
}

TEST(Palette, GatheringKeepsEveryColourUnderANameOfItsOwn) {
    struct Row {
        const char* Name;
        const char* Css;
        std::vector<std::pair<std::string, std::string>> Expected;
    };
    const Row rows[] = {
        {"a comment opener inside a string",
         "a { content: \"/*\"; color: red } b { color: blue }",
         {{"colour-1", "rgb(255, 0, 0)"}, {"colour-2", "rgb(0, 0, 255)"}}},
        {"an escaped quote inside a string",
         "a { content: \"\\\"; color: red\"; color: blue }",
         {{"colour-1", "rgb(0, 0, 255)"}}},
        {"one property set again, and two that read alike",
         ":root { --brand: #111 } @media (prefers-color-scheme: dark) { :root { --brand: #eee } }"
         " .a { --Brand: #222; --colour-1: #333; color: #444 }",
         {{"brand", "rgb(17, 17, 17)"},
          {"brand-2", "rgb(238, 238, 238)"},
          {"brand-3", "rgb(34, 34, 34)"},
          {"colour-1", "rgb(51, 51, 51)"},
          {"colour-1-2", "rgb(68, 68, 68)"}}},
    };
    for (const Row& r : rows) {
        const auto entries = GatherStylesheetColours(r.Css);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& e : entries) got.emplace_back(e.Name, SerializeCss(e.Colour));
        EXPECT_EQ(got, r.Expected) << r.Name;
    }
}

TEST(Palette, WritesEachFormat) {
    const std::vector<PaletteEntry> entries = {{"brand", *ParseCss("#336699")},
                                               {"wide", *ParseCss("color(display-p3 1 0 0 / 0.5)")}};
    // This format has no alpha, so the 0.5 of the second entry is dropped.
    EXPECT_EQ(WritePalette(entries, PaletteFormat::Gpl),
              "GIMP Palette\nName: Tintmill\nColumns: 0\n#\n 51 102 153\tbrand\n255  11  12\twide\n");
    // The sRGB fallback first, the wide-gamut oklch where the browser takes it.
    EXPECT_EQ(WritePalette(entries, PaletteFormat::Css),
              ":root {\n  --brand: #336699;\n  --wide: #ff0b0c80;\n}\n\n@supports (color: oklch(0 0 0)) {\n  :root {\n"
              "    --brand: oklch(49.93% 0.0987 250.43);\n    --wide: oklch(64.86% 0.2995 28.96 / 0.5);\n  }\n}\n");
    // Alpha 0.5 is 127.5 of 255, rounded up to 128, hence the final 80; an opaque colour gets six
    // digits only.
    EXPECT_EQ(WritePalette(entries, PaletteFormat::Scss), "$brand: #336699;\n$wide: #ff0b0c80;\n");
    // Here the oklch values stand alone, with no hex fallback before them.
    EXPECT_EQ(WritePalette(entries, PaletteFormat::Tailwind),
              "@theme {\n  --color-brand: oklch(49.93% 0.0987 250.43);\n  --color-wide: oklch(64.86% 0.2995 28.96 / "
              "0.5);\n}\n");
    // Lightness is a fraction here, 0.6486 for the 64.86% of the CSS form, and the hex has no
    // alpha digits because alpha is a field of its own.
    EXPECT_NE(WritePalette(entries, PaletteFormat::Tokens)
                  .find("\"colorSpace\": \"oklch\",\n      \"components\": [0.6486, 0.2995, 28.96],\n"
                        "      \"alpha\": 0.5,\n      \"hex\": \"#ff0b0c\""),
              std::string::npos);
    // Capitals are lowered, and spaces and underscores become hyphens. A bare digit gets a prefix;
    // a Scss variable, for one, cannot start with a digit.
    EXPECT_EQ(PaletteName("Brand Blue_2"), "brand-blue-2");
    EXPECT_EQ(PaletteName("9"), "colour-9");
}

}  // namespace
