/*
 * Checks base::Rect: which pixels count as inside, how size and emptiness follow from the edges,
 * and how two opposite corners become a rectangle. Each point is asked both as two ints and as a
 * Point, so the two forms of Contains must agree.
 */
#include <gtest/gtest.h>

#include "base/Geometry.h"

namespace {

// The one rectangle convention: right and bottom are one past the last pixel covered.
TEST(Rect, RightAndBottomAreExclusive) {
    struct Row {
        const char* name;
        base::Rect rect;
        int x, y;
        bool contains;
    };
    const base::Rect r{2, 3, 5, 7};  // columns 2 to 4, rows 3 to 6
    const Row rows[] = {
        {"top-left corner", r, 2, 3, true},       {"last column and row", r, 4, 6, true},
        {"right edge", r, 5, 3, false},           {"bottom edge", r, 2, 7, false},
        {"left of it", r, 1, 4, false},           {"above it", r, 3, 2, false},
        {"one pixel", {0, 0, 1, 1}, 0, 0, true},  {"no width", {4, 4, 4, 9}, 4, 5, false},
        {"no height", {4, 4, 9, 4}, 5, 4, false}, {"reversed", {5, 7, 2, 3}, 3, 4, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.rect.Contains(row.x, row.y), row.contains) << row.name;
        EXPECT_EQ(row.rect.Contains(base::Point{row.x, row.y}), row.contains) << row.name;
    }
    // With exclusive far edges a size is a plain difference: 5 - 2 = 3 and 7 - 3 = 4.
    EXPECT_EQ(r.Width(), 3);
    EXPECT_EQ(r.Height(), 4);
    EXPECT_FALSE(r.Empty());
    EXPECT_TRUE((base::Rect{4, 4, 4, 9}).Empty());
    EXPECT_TRUE((base::Rect{5, 7, 2, 3}).Empty());
    EXPECT_EQ(base::Rect::FromSize(2, 3, 3, 4), r);
}

TEST(Rect, FromCornersInEitherOrder) {
    const base::Rect expected{10, 20, 110, 70};
    EXPECT_EQ(base::Rect::FromCorners(10, 20, 110, 70), expected);
    EXPECT_EQ(base::Rect::FromCorners(110, 70, 10, 20), expected);
    EXPECT_EQ(base::Rect::FromCorners(110, 20, 10, 70), expected);
    EXPECT_EQ(base::Rect::FromCorners(10, 70, 110, 20), expected);
    // Equal x values leave a width of 10 - 10 = 0, so the result is empty although it is 50 high.
    EXPECT_TRUE(base::Rect::FromCorners(10, 20, 10, 70).Empty());
}

}  // namespace
