/*
 * Checks the fixed grids of colours: the swatches, the HTML colours, and the browser palette with
 * its Mac extras. For each grid the tests pin which colour a cell holds, then try the hit test at
 * chosen edge points, and then send every pixel of every cell back through it. Gaps and
 * surroundings must answer nothing. Swatches and palette cells count from 0, HTML colours and
 * patch cells from 1, so indexes need care when they pass from one to the other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "colour/core/BrowserPalette.h"
#include "colour/core/ColourHex.h"
#include "colour/core/HtmlColours.h"
#include "colour/core/Swatches.h"

using namespace colour;

namespace {

// Every pixel of a cell's answering area maps back to the cell, and the areas never overlap.
template <typename RectOf, typename CellAt>
void ExpectInverse(int count, RectOf rectOf, CellAt cellAt, int reachRight, int reachDown) {
    // The reaches say how many pixels past Right and Bottom still answer as the cell. With a reach
    // of 1 the first swatch, 360 to 380, also answers at x = 380. The four checks after the loops
    // only ask that the pixel just outside is not this cell; it may be a gap or a neighbour.
    for (int i = 0; i < count; ++i) {
        base::Rect r = rectOf(i);
        for (int x = r.Left; x < r.Right + reachRight; ++x)
            for (int y = r.Top; y < r.Bottom + reachDown; ++y) ASSERT_EQ(cellAt(x, y), i) << x << ',' << y;
        ASSERT_NE(cellAt(r.Right + reachRight, r.Top), i);
        ASSERT_NE(cellAt(r.Left, r.Bottom + reachDown), i);
        ASSERT_NE(cellAt(r.Left - 1, r.Top), i);
        ASSERT_NE(cellAt(r.Left, r.Top - 1), i);
    }
}

struct HitRow {
    const char* name;
    int x;
    int y;
    std::optional<std::string> want;
};

TEST(Swatches, HitTestBoundaries) {
    const HitRow rows[] = {
        {"first swatch", 365, 15, "000000"},
        {"first swatch outline corner", 360, 12, "000000"},
        {"one past right and below", 380, 22, "000000"},
        {"column gap", 381, 15, {}},
        {"row gap", 365, 23, {}},
        {"left of grid", 359, 15, {}},
        {"above grid", 365, 11, {}},
        {"last upper row", 370, 217, "FF00FF"},
        {"first lower row", 370, 220, "0000FF"},
        {"lower block, last column", 565, 420, "FFFF00"},
        {"between columns", 385, 15, {}},
        {"between rows", 470, 160, {}},
        {"right of grid", 605, 100, {}},
        {"last swatch, one past right and below", 580, 425, "FFFF00"},
        {"below grid", 365, 428, {}},
    };
    for (const auto& row : rows) EXPECT_EQ(SwatchAt(row.x, row.y), row.want) << row.name;
}

TEST(Swatches, RectAndHitAreaAreInverse) {
    ExpectInverse(kSwatchCount, SwatchRect, SwatchIndexAt, 1, 1);
    // Swatches are 20 by 10 and lie 40 apart across and 13 down: index 16 starts at 12 + 16 * 13 =
    // 220 and the last row at 12 + 31 * 13 = 415.
    EXPECT_EQ(SwatchRect(0), (base::Rect{360, 12, 380, 22}));
    EXPECT_EQ(SwatchRect(16), (base::Rect{360, 220, 380, 230}));
    EXPECT_EQ(SwatchRect(kSwatchCount - 1), (base::Rect{560, 415, 580, 425}));
}

TEST(Swatches, ColoursFollowTheRamps) {
    for (int c = 0; c < kSwatchColumns; ++c)
        for (int r = 0; r < kSwatchRows; ++r) {
            // Indexes run down a column before moving right. Red climbs twice, in rows 0 to 15 and
            // again in 16 to 31, while blue climbs and then falls. Column 5, row 31 gives green
            // 255, red 17 * 15 = 255 and blue 255 - 255 = 0, which is FFFF00.
            ColourValue v = ColourValue::FromHex(SwatchColour(32 * c + r));
            EXPECT_EQ(v.Green, 51 * c);
            EXPECT_EQ(v.Red, 17 * (r % 16));
            EXPECT_EQ(v.Blue, r < 16 ? 17 * r : 255 - 17 * (r - 16));
        }
}

TEST(HtmlColours, TableIsTheByteOrderedKeywordList) {
    EXPECT_TRUE(std::is_sorted(HtmlColourTable().begin(), HtmlColourTable().end(),
                               [](const NamedColour& a, const NamedColour& b) { return a.Name < b.Name; }));
    // Aqua and cyan share one value, as do fuchsia and magenta, so a value alone does not identify
    // an entry.
    const struct {
        int number;
        const char* name;
        const char* hex;
    } rows[] = {{1, "aliceblue", "F0F8FF"}, {3, "aqua", "00FFFF"},       {8, "black", "000000"},
                {21, "cyan", "00FFFF"},     {25, "darkgray", "A9A9A9"},  {46, "fuchsia", "FF00FF"},
                {51, "gray", "808080"},     {69, "lightgrey", "D3D3D3"}, {80, "magenta", "FF00FF"},
                {123, "silver", "C0C0C0"},  {137, "white", "FFFFFF"},    {140, "yellowgreen", "9ACD32"}};
    for (const auto& row : rows) {
        EXPECT_EQ(HtmlColour(row.number).Name, row.name) << row.number;
        EXPECT_EQ(HtmlColour(row.number).Hex, row.hex) << row.number;
    }
    // One spelling of each grey is kept, and not the same one throughout: darkgray is in, but so
    // is lightgrey.
    for (const char* gone :
         {"darkgrey", "darkslategrey", "dimgrey", "grey", "lightgray", "lightslategrey", "slategrey"})
        EXPECT_TRUE(std::none_of(HtmlColourTable().begin(), HtmlColourTable().end(), [&](const NamedColour& c) {
            return c.Name == gone;
        })) << gone;
    for (const NamedColour& c : HtmlColourTable()) {
        ASSERT_EQ(c.Hex.size(), 6u) << c.Name;
        EXPECT_TRUE(NormaliseHexValue(c.Hex).has_value()) << c.Name;
        // The way back writes capitals, so an entry with small hex letters would fail here.
        EXPECT_EQ(TColorToColourHex(ColourHexToTColor(c.Hex)), c.Hex) << c.Name;
    }
}

TEST(HtmlColours, GridHoldsEveryColourOnceAndFramesTheSixteen) {
    // 140 different numbers with 1 as the lowest and 140 as the highest can only be each number
    // once.
    std::set<int> seen(PatchGridOrder().begin(), PatchGridOrder().end());
    EXPECT_EQ(seen.size(), 140u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 140);
    // Cells count from 1 but the order array from 0, hence the - 1.
    for (int number = 1; number <= kHtmlColourCount; ++number)
        EXPECT_EQ(PatchGridOrder()[static_cast<std::size_t>(CellOfColour(number) - 1)], number);
    // Must stay in the order of SpecNamedCells, since the loop pairs the two by index.
    const char* sixteen[] = {"black",  "navy",   "blue", "aqua",    "teal",   "olive", "green",  "lime",
                             "yellow", "maroon", "red",  "fuchsia", "purple", "white", "silver", "gray"};
    for (std::size_t i = 0; i < SpecNamedCells().size(); ++i) {
        int cell = SpecNamedCells()[i];
        EXPECT_EQ(HtmlColour(PatchGridOrder()[static_cast<std::size_t>(cell - 1)]).Name, sixteen[i]) << cell;
        EXPECT_TRUE(IsSpecNamedCell(cell));
    }
    EXPECT_FALSE(IsSpecNamedCell(21));  // cyan shares aqua's value but is not one of the sixteen
    EXPECT_EQ(CellOfColour(3), 20);
    EXPECT_EQ(CellOfColour(21), 21);
    EXPECT_EQ(CellOfColour(8), 1);
    EXPECT_EQ(CellOfColour(137), 128);
}

TEST(HtmlColours, PatchHitTestBoundaries) {
    // Patches start at (315, 15), 30 apart across and 29 down, ten to a row, and answer for
    // offsets 0 to 20. White, in row 12 and column 7, starts at 315 + 7 * 30 = 525 and 15 + 12 *
    // 29 = 363, in cell 12 * 10 + 7 + 1 = 128.
    const struct {
        const char* name;
        int x;
        int y;
        std::optional<int> want;
    } rows[] = {
        {"first patch corner", 315, 15, 8},
        {"white, row 12 column 7", 525, 363, 137},
        {"offset 20 still column 0", 335, 15, 8},
        {"offset 21 is the gap", 336, 15, {}},
        {"offset 20 down still row 0", 315, 35, 8},
        {"offset 21 down is the gap", 315, 36, {}},
        {"left of grid", 314, 15, {}},
        {"above grid", 315, 14, {}},
        {"last column reach", 605, 15, 42},
        {"right of the last reach", 606, 15, {}},
        {"last row reach", 315, 412, 93},
        {"below the last reach", 315, 413, {}},
        {"last cell", 600, 400, 36},
    };
    for (const auto& row : rows) EXPECT_EQ(PatchAt(row.x, row.y), row.want) << row.name;
    // PatchRect and PatchCellAt count from 1 and ExpectInverse from 0, so one is added on the way
    // in and taken off on the way back.
    ExpectInverse(
        kHtmlColourCount, [](int i) { return PatchRect(i + 1); },
        [](int x, int y) -> std::optional<int> {
            auto cell = PatchCellAt(x, y);
            return cell ? std::optional<int>(*cell - 1) : std::nullopt;
        },
        1, 1);
}

TEST(BrowserPalette, EntriesAndRamps) {
    // The index reads as three base-6 digits, red first, each a step of 51: 36 is 1, 0, 0 and so
    // 330000.
    auto palette = BrowserPalette();
    EXPECT_EQ(palette[0], "000000");
    EXPECT_EQ(palette[1], "000033");
    EXPECT_EQ(palette[6], "003300");
    EXPECT_EQ(palette[36], "330000");
    EXPECT_EQ(palette[215], "FFFFFF");
    std::set<std::string> distinct(palette.begin(), palette.end());
    EXPECT_EQ(distinct.size(), 216u);
    for (const std::string& hex : palette) EXPECT_EQ(NearestBrowserColour(hex).Hex, hex);

    EXPECT_EQ(MacExtraColours()[0], "000011");
    EXPECT_EQ(MacExtraColours()[9], "0000EE");
    EXPECT_EQ(MacExtraColours()[10], "001100");
    EXPECT_EQ(MacExtraColours()[29], "EE0000");
    EXPECT_EQ(MacExtraColours()[39], "EEEEEE");
    for (std::string_view hex : MacExtraColours()) {
        ColourValue v = ColourValue::FromHex(hex);
        // Of the steps of 17 up to 255, the multiples of 51 are already in the browser palette.
        // That leaves ten: 11, 22, 44, 55, 77, 88, AA, BB, DD and EE.
        for (int c : {v.Red, v.Green, v.Blue}) EXPECT_TRUE(c % 17 == 0 && (c == 0 || c % 51 != 0)) << hex;
    }
}

TEST(BrowserPalette, HitTestBoundaries) {
    // Both panels have cells of 20 by 20, twelve to a row on the left and two on the right. Row 3,
    // column 3 on the left is index 3 * 12 + 3 = 39, or 1, 0, 3 in base 6, which is 330099.
    const struct {
        const char* name;
        int x;
        int y;
        const char* want;
    } rows[] = {
        {"first cell", 300, 20, "000000"},
        {"last left cell", 539, 379, "FFFFFF"},
        {"row 3 column 3", 360, 80, "330099"},
        {"gap start", 540, 100, ""},
        {"gap end", 559, 100, ""},
        {"first right cell", 560, 20, "000011"},
        {"last right cell", 599, 419, "EEEEEE"},
        {"right panel below the left", 560, 380, "AAAAAA"},
        {"right of the panels", 600, 100, ""},
        {"below the left panel", 300, 380, ""},
        {"below the right panel", 560, 420, ""},
        {"left of the panels", 299, 20, ""},
        {"above the panels", 300, 19, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(PaletteAt(row.x, row.y), row.want) << row.name;

    // Palette cells touch each other, so unlike swatches and patches they answer for nothing past
    // their own rectangle.
    for (int i = 0; i < kBrowserPaletteCount; ++i) {
        base::Rect r = PaletteCellRect({PalettePanel::Browser, i});
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y)
                ASSERT_EQ(PaletteCellAt(x, y), (PaletteCell{PalettePanel::Browser, i}));
    }
    for (int i = 0; i < kMacExtraCount; ++i) {
        base::Rect r = PaletteCellRect({PalettePanel::Mac, i});
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y) ASSERT_EQ(PaletteCellAt(x, y), (PaletteCell{PalettePanel::Mac, i}));
    }
}

}  // namespace
