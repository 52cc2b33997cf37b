#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/gfx/TestSurface.h"

using gfx::SourceAlpha;
using gfx_test::Surface;

namespace {

// A canvas drawing on a window into a larger buffer touches only the window's pixels.
TEST(CanvasSurface, StaysInsideAViewWithALongerStride) {
    constexpr std::uint32_t kOutside = 0xFF123456u;
    std::vector<std::uint32_t> buffer(20 * 12, kOutside);
    // Columns 3 to 12 of rows 2 to 9.
    const gfx::Surface view{buffer.data() + 2 * 20 + 3, 10, 8, 20};
    gfx::Canvas canvas(view);
    canvas.Brush.Color = clRed;
    canvas.Rectangle(-5, -5, 50, 50);
    canvas.Pen.Width = 7;
    canvas.MoveTo(-3, 4);
    canvas.LineTo(30, 4);
    canvas.Ellipse(-4, -4, 14, 12);
    canvas.FillRect(-100, -100, 100, 100);
    canvas.SetPixel(10, 0, clBlue);
    canvas.SetPixel(-1, 0, clBlue);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x < 13 && y >= 2 && y < 10;
            const std::uint32_t p = buffer[static_cast<std::size_t>(y) * 20 + x];
            if (inside) EXPECT_EQ(p, gfx::ToPixel(clRed)) << x << "," << y;
            else EXPECT_EQ(p, kOutside) << x << "," << y;
        }
    EXPECT_EQ(canvas.Pixel(10, 0), clBlack);  // outside reads as black
    EXPECT_EQ(canvas.Width(), 10);
    EXPECT_EQ(canvas.Height(), 8);
}

TEST(CanvasSurface, NoSurfaceDrawsNothingAndReadsBlack) {
    gfx::Canvas canvas;
    canvas.Rectangle(0, 0, 10, 10);
    canvas.TextOut(0, 0, "x");
    EXPECT_EQ(canvas.Pixel(0, 0), clBlack);
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_EQ(canvas.TextWidth("x"), 0);
}

TEST(CanvasSurface, OnChangedAfterEveryDrawingOperation) {
    Surface s(10, 10);
    int changes = 0;
    s.canvas.OnChanged = [&] { ++changes; };
    s.canvas.Rectangle(1, 1, 5, 5);
    s.canvas.FillRect(1, 1, 5, 5);
    s.canvas.Ellipse(1, 1, 5, 5);
    s.canvas.MoveTo(0, 0);
    s.canvas.LineTo(5, 5);
    s.canvas.SetPixel(1, 1, clRed);
    s.canvas.TextOut(0, 0, "a");
    EXPECT_EQ(changes, 6);
    s.canvas.Pixel(1, 1);
    s.canvas.MoveTo(3, 3);
    EXPECT_EQ(changes, 6);
}

TEST(CanvasDraw, BlendsStraightAlphaOverTheSurface) {
    // Source pixels 0xAARRGGBB over white and over a grey, as Qt's raster engine rounds them.
    struct Row {
        std::uint32_t source, under, expected;
    };
    const Row rows[] = {
        {0xFFFF0000u, 0xFFFFFFFFu, 0xFFFF0000u},  // opaque: the source
        {0x00FF0000u, 0xFFFFFFFFu, 0xFFFFFFFFu},  // transparent: the surface
        {0x80FF0000u, 0xFFFFFFFFu, 0xFFFF7F7Fu},  // half red over white
        {0x80000000u, 0xFF808080u, 0xFF404040u},  // half black over grey
        {0x01FFFFFFu, 0xFF000000u, 0xFF010101u},  // just visible
        {0xFE000000u, 0xFFFFFFFFu, 0xFF010101u},  // just not opaque
    };
    for (const Row& r : rows) {
        std::vector<std::uint32_t> surface(1, r.under);
        gfx::Canvas canvas(gfx::Surface{surface.data(), 1, 1, 1});
        canvas.Draw(0, 0, gfx::ConstSurface{&r.source, 1, 1, 1});
        EXPECT_EQ(surface[0], r.expected) << std::hex << r.source << " over " << r.under;
    }
}

TEST(CanvasDraw, ClipsAtEveryEdgeAndIgnoresAlphaWhenAsked) {
    // A 4 x 3 image of distinct half-transparent pixels, drawn partly off each edge.
    std::vector<std::uint32_t> image(12);
    for (int i = 0; i < 12; ++i) image[static_cast<std::size_t>(i)] = 0x40000000u | static_cast<std::uint32_t>(i * 20);
    const gfx::ConstSurface source{image.data(), 4, 3, 4};
    for (auto [x, y] : {std::pair{-2, -1}, std::pair{4, 4}, std::pair{-3, 5}, std::pair{1, 1}}) {
        Surface s(6, 6, clBlack);
        s.canvas.Draw(x, y, source, SourceAlpha::Ignore);
        for (int py = 0; py < 6; ++py)
            for (int px = 0; px < 6; ++px) {
                const int ix = px - x, iy = py - y;
                const bool covered = ix >= 0 && iy >= 0 && ix < 4 && iy < 3;
                const std::uint32_t p = s.image.At(px, py);
                EXPECT_EQ(p, covered ? image[static_cast<std::size_t>(iy) * 4 + ix] : 0xFF000000u) << px << "," << py;
            }
    }
}

TEST(CanvasCopyRect, CopiesScalesAndReadsBlackOutsideTheSource) {
    Surface from(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) from.canvas.SetPixel(x, y, RGB(x * 60, y * 60, 7));

    // Same size, partly outside the source: the part outside is black.
    Surface to(5, 5, clWhite);
    to.canvas.CopyRect(0, 0, 4, 4, from.canvas.Pixels(), 1, 1, 5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            TColor expected = clWhite;
            if (x < 4 && y < 4) expected = (x < 3 && y < 3) ? from.At(x + 1, y + 1) : clBlack;
            EXPECT_EQ(to.At(x, y), expected) << x << "," << y;
        }

    // Twice the size: each source pixel becomes a 2 x 2 block; half the size takes every other.
    Surface big(8, 8), small(2, 2);
    big.canvas.CopyRect(0, 0, 8, 8, from.canvas.Pixels(), 0, 0, 4, 4);
    small.canvas.CopyRect(0, 0, 2, 2, from.canvas.Pixels(), 0, 0, 4, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(big.At(x, y), from.At(x / 2, y / 2)) << x << "," << y;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(small.At(x, y), from.At(2 * x + 1, 2 * y + 1)) << x << "," << y;

    // An empty rectangle on either side copies nothing.
    Surface still(4, 4);
    still.canvas.CopyRect(2, 2, 2, 4, from.canvas.Pixels(), 0, 0, 4, 4);
    still.canvas.CopyRect(0, 0, 4, 4, from.canvas.Pixels(), 3, 3, 1, 1);
    for (std::uint32_t p : still.image.Pixels) EXPECT_EQ(p, gfx::ToPixel(clWhite));
}

}  // namespace
