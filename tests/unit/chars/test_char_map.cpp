/*
 * Checks the character map from three sides: the code each cell holds, the texts given for it, and
 * its place on screen. Cells count from 1 and hold their codes in rising order. Every pixel of a
 * cell's rectangle is sent back through CellAt, so the layout and the hit test have to agree.
 */
#include <gtest/gtest.h>

#include <set>

#include "chars/core/CharMap.h"

using namespace chars;

namespace {

TEST(CharMap, CodesAreThePrintableNonAlphanumerics) {
    std::set<int> want;
    for (int code = 32; code <= 255; ++code) {
        bool alnum = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
        // Leaves 33 codes below 127 and 95 above 160, 128 in all.
        if (!alnum && (code < 127 || code > 160)) want.insert(code);
    }
    std::set<int> got;
    int previous = 0;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        got.insert(CellCode(cell));
        EXPECT_GT(CellCode(cell), previous) << cell;
        previous = CellCode(cell);
    }
    EXPECT_EQ(got, want);
    // The cells on either side of each jump: 47 to 58 skips the digits, 64 to 91 the capitals, 96
    // to 123 the small letters and 126 to 161 the excluded block.
    const struct {
        int cell;
        int code;
    } edges[] = {{1, 32},   {16, 47},  {17, 58},  {23, 64},  {24, 91},  {29, 96},
                 {30, 123}, {33, 126}, {34, 161}, {42, 169}, {128, 255}};
    for (const auto& e : edges) EXPECT_EQ(CellCode(e.cell), e.code) << e.cell;
}

TEST(CharMap, TextsOfACell) {
    const struct {
        int cell;
        const char* value;
        const char* name;
    } rows[] = {{1, "&#32", ""},          {3, "&#34", "&quot"},     {7, "&#38", "&amp"},    {19, "&#60", "&lt"},
                {21, "&#62", "&gt"},      {34, "&#161", ""},        {42, "&#169", "&copy"}, {47, "&#174", "&reg"},
                {65, "&#192", "&Agrave"}, {81, "&#208", "&ETH"},    {88, "&#215", ""},      {96, "&#223", "&szlig"},
                {120, "&#247", ""},       {127, "&#254", "&thorn"}, {128, "&#255", "&yuml"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ValueText(row.cell), row.value) << row.cell;
        EXPECT_EQ(NameText(row.cell), row.name) << row.cell;
    }
    int named = 0;
    for (std::string_view name : kEntityNames) named += name.empty() ? 0 : 1;
    EXPECT_EQ(named, 68);
}

TEST(CharMap, HitTestBoundaries) {
    // Cells are 20 by 20 from (116, 10), eight to a row. The point (140, 90) is in column 1 of row
    // 4, which gives 4 * 8 + 1 + 1 = 34.
    const struct {
        const char* name;
        int x;
        int y;
        std::optional<int> want;
    } rows[] = {
        {"first cell", 116, 10, 1},          {"cell 34", 140, 90, 34},     {"cell 42", 140, 110, 42},
        {"last cell corner", 275, 329, 128}, {"column edge", 135, 10, 1},  {"next column", 136, 10, 2},
        {"right of grid", 276, 100, {}},     {"below grid", 200, 330, {}}, {"left of grid", 115, 100, {}},
        {"above grid", 200, 9, {}},
    };
    for (const auto& row : rows) EXPECT_EQ(CellAt(row.x, row.y), row.want) << row.name;
    for (int cell = 1; cell <= kCellCount; ++cell) {
        base::Rect r = CellRect(cell);
        for (int x = r.Left; x < r.Right; ++x)
            for (int y = r.Top; y < r.Bottom; ++y) ASSERT_EQ(CellAt(x, y), cell) << x << ',' << y;
        base::Point p = CellTextPosition(cell);
        EXPECT_EQ(CellAt(p.X, p.Y), cell);
    }
}

}  // namespace
