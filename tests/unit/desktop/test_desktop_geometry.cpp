/*
 * Checks the coordinate arithmetic behind the colour picker and the screen copy, with plain
 * numbers in and rectangles, text or a hit square out, so no window is needed. Rectangles exclude
 * their right and bottom edges, whereas the hit test for the corner squares includes the last
 * pixel. The two conventions differ by one, which is what many of the rows pin down.
 */
#include <gtest/gtest.h>

#include "colour/core/PickerGrab.h"
#include "images/core/ScreenCopyGeometry.h"

namespace {

struct ClampRow {
    const char* name;
    int px, py;
    base::Rect expected;
};

// The square is 11 by 11 with the pointer in the middle, from 5 before it to 6 after it. Near an
// edge it is shifted, not cut: at x 1279 it would end at 1285, so its left is held at 1280 - 11 =
// 1269.
TEST(PickerGrabRect, StaysInsideTheScreen) {
    const ClampRow rows[] = {
        {"middle", 500, 400, {495, 395, 506, 406}},
        {"near top-left corner", 2, 3, {0, 0, 11, 11}},
        {"exactly 5 from the edges", 5, 5, {0, 0, 11, 11}},
        {"6 from the edges", 6, 6, {1, 1, 12, 12}},
        {"off the screen to the left and above", -40, -7, {0, 0, 11, 11}},
        {"right edge pixel", 1279, 512, {1269, 507, 1280, 518}},
        {"5 from the right edge", 1274, 512, {1269, 507, 1280, 518}},
        {"6 from the right edge", 1273, 512, {1268, 507, 1279, 518}},
        {"beyond the bottom-right corner", 1500, 1100, {1269, 1013, 1280, 1024}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(colour::PickerGrabRect(row.px, row.py, 1280, 1024), row.expected) << row.name;
    }
}

// Each swatch starts at the left of its edit and 4 below its bottom: 14 + 21 + 4 = 39. It is 28
// wide and 25 high, so the first ends at 103 and 64.
TEST(SwatchLayout, FromTheEditPlaces) {
    const auto layout = colour::MakeSwatchLayout(base::Rect::FromSize(75, 14, 55, 21),
                                                 base::Rect::FromSize(144, 14, 55, 21));
    EXPECT_EQ(layout.Fore, (base::Rect{75, 39, 103, 64}));
    EXPECT_EQ(layout.Back, (base::Rect{144, 39, 172, 64}));
}

// Ten is a minimum width, filled with spaces on the right; "12345,6789" has exactly ten characters
// and gets none.
TEST(CornerText, PaddedToTenCharacters) {
    EXPECT_EQ(images::CornerText(0, 0), "0,0       ");
    EXPECT_EQ(images::CornerText(1024, 768), "1024,768  ");
    EXPECT_EQ(images::CornerText(10, 20), "10,20     ");
    EXPECT_EQ(images::CornerText(12345, 6789), "12345,6789");
    EXPECT_EQ(images::CornerText(-1280, -1024), "-1280,-1024");  // longer: not cut
}

// Both squares span x 145 to 205 inclusive; the top one covers y 5 to 35 and the bottom one 50 to
// 80. The gap from 36 to 49 belongs to neither.
TEST(CornerSquares, PressesHitTheSquaresEdgesIncluded) {
    const auto squares = images::MakeCornerSquares(1, 134, 0, 45);
    EXPECT_EQ(squares.SquareLeft, 145);
    EXPECT_EQ(squares.TopSquareTop, 5);
    EXPECT_EQ(squares.BottomSquareTop, 50);
    struct Row {
        int x, y;
        std::optional<images::Square> expected;
    };
    using images::Square;
    const Row rows[] = {
        {145, 5, Square::Top},   {205, 35, Square::Top},    {175, 20, Square::Top},    {144, 5, std::nullopt},
        {206, 35, std::nullopt}, {145, 4, std::nullopt},    {175, 36, std::nullopt},   {175, 40, std::nullopt},
        {175, 49, std::nullopt}, {175, 50, Square::Bottom}, {205, 80, Square::Bottom}, {175, 81, std::nullopt},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(images::SquareAt(squares, row.x, row.y), row.expected) << row.x << "," << row.y;
    }
}

// Each axis is put in order by itself, so a drag from top right to bottom left gives the same
// rectangle. Equal coordinates on one axis make it empty, and one pixel of difference on both is
// enough to make it not empty.
TEST(GrabRectOf, CornersInEitherOrderRightAndBottomExcluded) {
    const base::Rect expected{10, 20, 110, 70};
    EXPECT_EQ(images::GrabRectOf(10, 20, 110, 70), expected);
    EXPECT_EQ(images::GrabRectOf(110, 70, 10, 20), expected);
    EXPECT_EQ(images::GrabRectOf(110, 20, 10, 70), expected);
    EXPECT_EQ(images::GrabRectOf(0, 0, 1024, 768), (base::Rect{0, 0, 1024, 768}));
    EXPECT_TRUE(images::GrabRectOf(10, 20, 10, 70).Empty());
    EXPECT_TRUE(images::GrabRectOf(10, 20, 110, 20).Empty());
    EXPECT_FALSE(images::GrabRectOf(10, 20, 11, 21).Empty());
}

}  // namespace
