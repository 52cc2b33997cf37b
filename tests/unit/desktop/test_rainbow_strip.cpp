#include <gtest/gtest.h>

#include "colour/core/RainbowStrip.h"
#include "gfx/Canvas.h"

using colour::SpectrumColumnColour;

namespace {

struct ColumnRow {
    int width;
    int column;
    int r, g, b;
};

TEST(SpectrumStrip, ColumnsAtTheNormalWidth) {
    // W = 210: s = 35, rem = 0, e = 35, rising step 7 in segment 1 (255 div 34) and 7 elsewhere.
    const ColumnRow rows[] = {
        {210, 0, 255, 0, 0},     {210, 1, 255, 42, 0},    {210, 2, 255, 49, 0},    {210, 31, 255, 252, 0},
        {210, 32, 255, 255, 0},  {210, 33, 255, 255, 0},  {210, 34, 255, 255, 0},  {210, 35, 255, 255, 0},
        {210, 36, 248, 255, 0},  {210, 68, 24, 255, 0},   {210, 69, 0, 255, 0},    {210, 70, 0, 255, 35},
        {210, 71, 0, 255, 42},   {210, 104, 0, 255, 255}, {210, 105, 0, 255, 255}, {210, 106, 0, 248, 255},
        {210, 139, 0, 0, 255},   {210, 140, 35, 0, 255},  {210, 174, 255, 0, 255}, {210, 175, 255, 0, 255},
        {210, 176, 255, 0, 248}, {210, 208, 255, 0, 24},  {210, 209, 255, 0, 0},
    };
    for (const auto& row : rows) {
        const auto colour = SpectrumColumnColour(row.column, row.width);
        ASSERT_TRUE(colour.has_value()) << row.column;
        EXPECT_EQ(*colour, RGB(row.r, row.g, row.b)) << "W " << row.width << " column " << row.column;
    }
}

TEST(SpectrumStrip, LeftOverColumns) {
    // W = 217: s = 36, rem = 1: the one left-over column is not drawn.
    EXPECT_FALSE(SpectrumColumnColour(216, 217).has_value());
    EXPECT_EQ(SpectrumColumnColour(215, 217), RGB(255, 0, 0));  // end of segment 6
    // e = s - rem shifts the rising values: column 1 is 255 div 35 + 35 = 42.
    EXPECT_EQ(SpectrumColumnColour(1, 217), RGB(255, 42, 0));
    EXPECT_EQ(SpectrumColumnColour(36, 217), RGB(255, 255, 0));  // falling starts at min(255, 256)
    EXPECT_EQ(SpectrumColumnColour(37, 217), RGB(249, 255, 0));  // 255 - 7 + 1
    // W = 218: rem = 2, both left-over columns are red.
    EXPECT_EQ(SpectrumColumnColour(216, 218), RGB(255, 0, 0));
    EXPECT_EQ(SpectrumColumnColour(217, 218), RGB(255, 0, 0));
    EXPECT_EQ(SpectrumColumnColour(72, 218), RGB(0, 255, 34));  // e = 34 at the start of segment 3
    // Outside the strip nothing is drawn.
    EXPECT_FALSE(SpectrumColumnColour(-1, 210).has_value());
    EXPECT_FALSE(SpectrumColumnColour(210, 210).has_value());
}

TEST(SpectrumStrip, NarrowStrips) {
    // s = 1: every segment is a single column at its end value; segment 1 is yellow.
    const TColor ends[6] = {RGB(255, 255, 0), RGB(0, 255, 0),   RGB(0, 255, 255),
                            RGB(0, 0, 255),   RGB(255, 0, 255), RGB(255, 0, 0)};
    for (int width = 6; width <= 11; ++width) {
        for (int i = 0; i < 6; ++i) EXPECT_EQ(SpectrumColumnColour(i, width), ends[i]) << width << " " << i;
        const int rem = width % 6;
        for (int i = 6; i < width; ++i) {
            if (rem >= 2) EXPECT_EQ(SpectrumColumnColour(i, width), RGB(255, 0, 0));
            else EXPECT_FALSE(SpectrumColumnColour(i, width).has_value());
        }
    }
    // s = 0: only left-over columns, red from two on.
    EXPECT_FALSE(SpectrumColumnColour(0, 1).has_value());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SpectrumColumnColour(i, 5), RGB(255, 0, 0));
    // s = 2, rem = 5 gives e = -3: the rising start of segment 3 stays at 0, not wrapped round.
    EXPECT_EQ(SpectrumColumnColour(4, 17), RGB(0, 255, 0));
    EXPECT_EQ(SpectrumColumnColour(5, 17), RGB(0, 255, 255));
}

TEST(SpectrumStrip, DrawsOneSolidColumnPerColourAndSkipsTheRest) {
    constexpr TColor background = RGB(168, 204, 240);
    for (int width : {210, 217, 218}) {
        base::ArgbImage surface{width + 4, 40, {}};
        surface.Pixels.assign(static_cast<std::size_t>(surface.Width) * surface.Height, gfx::ToPixel(background));
        gfx::Canvas canvas(gfx::SurfaceOf(surface));
        canvas.Brush.Color = background;
        colour::DrawSpectrumStrip(canvas, 10, width, 20);
        for (int x = 0; x < surface.Width; ++x) {
            const auto expected = SpectrumColumnColour(x, width);
            for (int y = 0; y < surface.Height; ++y) {
                const TColor got = gfx::FromPixel(surface.At(x, y));
                const bool inStrip = y >= 10 && y < 30 && expected.has_value();
                ASSERT_EQ(got, inStrip ? *expected : background) << "W " << width << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(canvas.Brush.Color, background);  // the brush is left as it was
    }
}

}  // namespace
