#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "colour/core/PickAverage.h"

using namespace colour;

namespace {

struct Picture {
    int Width;
    int Height;
    std::vector<std::uint32_t> Pixels;
    gfx::ConstSurface Surface() const { return {Pixels.data(), Width, Height, Width}; }
};

Picture Make(int width, int height, const std::function<std::uint32_t(int x, int y)>& at) {
    Picture p{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p.Pixels.push_back(0xFF000000u | at(x, y));
    return p;
}

struct AverageRow {
    const char* name;
    Picture picture;
    base::Rect area;
    std::uint32_t want;
};

// Worked by hand from the sRGB curve: decode each byte, take the mean, encode, round half up.
TEST(PickAverage, MeansInLinearLightRoundedHalfUp) {
    const AverageRow rows[] = {
        // One pixel is itself.
        {"one pixel",
         Make(3, 3, [](int x, int y) { return x == 1 && y == 1 ? 0x336699u : 0u; }),
         {1, 1, 2, 2},
         0x336699},
        // Black and white at 1:1 is 0.5 in linear light: 1.055 * 0.5^(1/2.4) - 0.055 = 0.73536,
        // 187.52 of 255, so BC; a mean of the bytes would give 7F or 80.
        {"black and white", Make(2, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; }), {0, 0, 2, 1}, 0xBCBCBC},
        {"red and blue", Make(2, 1, [](int x, int) { return x ? 0xFF0000u : 0x0000FFu; }), {0, 0, 2, 1}, 0xBC00BC},
        // A 3 x 3 checker, five white and four black: 5/9 = 0.5556 encodes to 196.56, so C5.
        {"3 x 3 checker",
         Make(3, 3, [](int x, int y) { return (x + y) % 2 ? 0u : 0xFFFFFFu; }),
         {0, 0, 3, 3},
         0xC5C5C5},
        // Eight of 336699 and one white: 33 decodes to 0.033105, (8 x 0.033105 + 1) / 9 = 0.14054,
        // encoded 104.74 (69); 66 to 0.13287, giving 131.60 (84); 99 to 0.31855, 168.52 (A9).
        {"a white speck",
         Make(3, 3, [](int x, int y) { return x == 2 && y == 0 ? 0xFFFFFFu : 0x336699u; }),
         {0, 0, 3, 3},
         0x6984A9},
        // In the linear toe: one pixel of 9 among eight black. 9 decodes to 9/255/12.92, the mean
        // is a ninth of it, and 12.92 times that is 1/255 exactly: 1.
        {"the linear toe",
         Make(3, 3, [](int x, int y) { return x == 0 && y == 0 ? 0x090909u : 0u; }),
         {0, 0, 3, 3},
         0x010101},
        // A 5 x 5 antialiased edge: two columns white, one 80, two black: (10 + 5 x 0.21586) / 25
        // = 0.44317, 177.63, so B2.
        {"5 x 5 antialiased edge",
         Make(5, 5, [](int x, int) { return x < 2    ? 0xFFFFFFu
                                            : x == 2 ? 0x808080u
                                                     : 0u; }),
         {0, 0, 5, 5},
         0xB2B2B2},
        // Only the area counts, and an area reaching off the picture counts the part inside.
        {"area inside a larger picture",
         Make(9, 9, [](int x, int) { return x < 4 ? 0xFF0000u : 0u; }),
         {0, 0, 3, 3},
         0xFF0000},
        {"area over the edge", Make(2, 1, [](int x, int) { return x ? 0xFFFFFFu : 0u; }), {-3, -3, 5, 5}, 0xBCBCBC},
        {"empty area", Make(2, 2, [](int, int) { return 0xFFFFFFu; }), {1, 1, 1, 2}, 0},
    };
    for (const AverageRow& row : rows)
        EXPECT_EQ(AverageInLinearLight(row.picture.Surface(), row.area), row.want) << row.name;
}

TEST(PickAverage, OneColourThroughoutIsItself) {
    for (std::uint32_t v = 0; v < 256; ++v) {
        const std::uint32_t colour = v << 16 | (255 - v) << 8 | (v * 7 % 256);
        const Picture p = Make(9, 9, [colour](int, int) { return colour; });
        ASSERT_EQ(AverageInLinearLight(p.Surface(), {0, 0, 9, 9}), colour) << v;
    }
}

struct RectRow {
    const char* name;
    int x, y, size, width, height;
    base::Rect want;
};

TEST(PickAverage, SampleSquaresStayInsideThePicture) {
    const RectRow rows[] = {
        {"one pixel", 4, 6, 1, 10, 10, {4, 6, 5, 7}},
        {"centred", 5, 5, 3, 10, 10, {4, 4, 7, 7}},
        {"at the top left", 0, 1, 5, 10, 10, {0, 0, 5, 5}},
        {"at the bottom right", 9, 8, 9, 10, 10, {1, 1, 10, 10}},
        {"picture smaller than the square", 1, 1, 9, 4, 3, {0, 0, 4, 3}},
    };
    for (const RectRow& r : rows) {
        const base::Rect got = SampleRect(r.x, r.y, r.size, r.width, r.height);
        EXPECT_TRUE(got == r.want) << r.name << ": " << got.Left << ',' << got.Top << ',' << got.Right << ','
                                   << got.Bottom;
    }
    for (int size : {1, 3, 5, 9}) EXPECT_TRUE(IsSampleSize(size));
    for (int size : {0, 2, 4, 7, 11, -3}) EXPECT_FALSE(IsSampleSize(size));
}

}  // namespace
