/*
 * Pins down which pixels the canvas touches, by drawing on small in-memory surfaces and reading
 * the colours back. Each case starts from a fresh Surface, sets pen, brush or font, draws, and
 * then checks either every pixel against a predicate or a few telling points. Settings a test
 * leaves alone matter too: several expectations rest on the default black pen, solid brush and
 * white surface. Text goes through the BarText painter, so its results do not depend on a font
 * engine.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/gfx/TestSurface.h"

using gfx::BrushStyle;
using gfx::Canvas;
using gfx::PenMode;
using gfx::PenStyle;

namespace {

using gfx_test::Surface;

// Checks every pixel of a surface against the colour the predicate expects there.
void ExpectEveryPixel(const Surface& s, const std::function<TColor(int, int)>& expected) {
    // ASSERT_EQ in this helper returns from the helper only: the scan stops at the first wrong
    // pixel, but the calling test goes on.
    for (int y = 0; y < s.image.Height; ++y)
        for (int x = 0; x < s.image.Width; ++x)
            ASSERT_EQ(s.At(x, y), expected(x, y)) << "pixel (" << x << ", " << y << ")";
}

TEST(CanvasConventions, RectangleOutlinesAndFillsWithRightAndBottomExclusive) {
    Surface s(10, 10);
    s.canvas.Pen.Color = clBlack;
    s.canvas.Brush.Color = clRed;
    // Covers columns 2 to 6 and rows 3 to 5. The outline takes the outer ones, which leaves three
    // red pixels, (3, 4) to (5, 4).
    s.canvas.Rectangle(2, 3, 7, 6);
    ExpectEveryPixel(s, [](int x, int y) {
        if (x < 2 || x > 6 || y < 3 || y > 5) return clWhite;
        if (x == 2 || x == 6 || y == 3 || y == 5) return clBlack;
        return clRed;
    });
}

TEST(CanvasConventions, ReversedRectangleIsTheOrderedOne) {
    Surface a(10, 10), b(10, 10);
    a.canvas.Rectangle(2, 3, 7, 6);
    // The excluded edges belong to the larger coordinates, not to the last two arguments, so this
    // too must cover columns 2 to 6 and rows 3 to 5.
    b.canvas.Rectangle(7, 6, 2, 3);
    EXPECT_EQ(a.image.Pixels, b.image.Pixels);
}

TEST(CanvasConventions, FillRectCoversNeitherRightColumnNorBottomRow) {
    Surface s(6, 6);
    s.canvas.Brush.Color = clBlue;
    // Fills columns 1 to 3 of rows 1 and 2. The pen is left at its default black, so an outline
    // drawn by mistake would fail the check.
    s.canvas.FillRect(1, 1, 4, 3);
    ExpectEveryPixel(s, [](int x, int y) { return (x >= 1 && x < 4 && y >= 1 && y < 3) ? clBlue : clWhite; });
}

TEST(CanvasConventions, ClearBrushLeavesTheInsideAlone) {
    // On a green ground even a white fill would be noticed.
    Surface s(8, 8, clGreen);
    s.canvas.Brush.Style = BrushStyle::Clear;
    s.canvas.Rectangle(1, 1, 7, 7);
    EXPECT_EQ(s.At(3, 3), clGreen);
    EXPECT_EQ(s.At(1, 3), clBlack);
    EXPECT_EQ(s.At(6, 6), clBlack);
}

TEST(CanvasConventions, LineToDoesNotDrawItsEndPoint) {
    struct Row {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> drawn;
        std::pair<int, int> notDrawn;
    };
    // The second row runs upwards, which shows that the point left out is the end of the line and
    // not the larger coordinate.
    const Row rows[] = {
        {1, 1, 5, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}, {5, 1}},
        {2, 6, 2, 2, {{2, 6}, {2, 5}, {2, 4}, {2, 3}}, {2, 2}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}, {3, 3}},
    };
    for (const Row& r : rows) {
        Surface s(8, 8);
        s.canvas.MoveTo(r.x1, r.y1);
        s.canvas.LineTo(r.x2, r.y2);
        int black = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) black += s.At(x, y) == clBlack;
        // The count and the per-point checks work together: equal numbers, with every listed point
        // black, mean that no other pixel was drawn.
        EXPECT_EQ(black, static_cast<int>(r.drawn.size()));
        for (auto [x, y] : r.drawn) EXPECT_EQ(s.At(x, y), clBlack) << x << "," << y;
        EXPECT_EQ(s.At(r.notDrawn.first, r.notDrawn.second), clWhite);
    }
}

TEST(CanvasConventions, PolylineDrawsEveryPointButTheLast) {
    Surface s(6, 6);
    // The corner (4, 1) ends the first segment, which leaves it out, but starts the second, which
    // draws it. Only (4, 4) stays white.
    const base::Point pts[] = {{1, 1}, {4, 1}, {4, 4}};
    s.canvas.Polyline(pts);
    ExpectEveryPixel(s, [](int x, int y) {
        if (y == 1 && x >= 1 && x <= 4) return clBlack;
        if (x == 4 && y >= 1 && y <= 3) return clBlack;
        return clWhite;
    });
}

TEST(CanvasConventions, NotModeInvertsEachPixelOnceAndTwiceRestores) {
    Surface s(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) s.canvas.SetPixel(x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
    const std::vector<std::uint32_t> before = s.image.Pixels;
    // Inversion undoes itself, so the overlap of the shapes and their order do not matter.
    s.canvas.Pen.Mode = PenMode::Not;
    s.canvas.Brush.Style = BrushStyle::Clear;
    s.canvas.Pen.Width = 1;
    // A pixel hit k times in one pass is hit 2k times in two and so comes back whatever k is. The
    // loop therefore shows only that inversion is reversible; that a figure inverts each pixel
    // once is shown by the rectangle below.
    for (int pass = 0; pass < 2; ++pass) {
        s.canvas.Ellipse(3, 2, 33, 25);
        s.canvas.RoundRect(5, 5, 30, 20, 10, 10);
        s.canvas.Rectangle(1, 1, 20, 12);
        s.canvas.MoveTo(0, 29);
        s.canvas.LineTo(39, 0);
    }
    EXPECT_EQ(s.image.Pixels, before);

    // With a solid brush a not-mode rectangle inverts exactly its area.
    Surface t(12, 12);
    t.canvas.Pen.Mode = PenMode::Not;
    // Outline and inside must not overlap: a pixel inverted by both would turn from white to black
    // and back to white.
    t.canvas.Rectangle(2, 2, 9, 7);
    ExpectEveryPixel(t, [](int x, int y) { return (x >= 2 && x < 9 && y >= 2 && y < 7) ? clBlack : clWhite; });
}

TEST(CanvasConventions, InsideFramePenStaysWithinTheBoundingArea) {
    for (int width : {1, 2, 3, 5}) {
        Surface s(40, 40);
        s.canvas.Pen.Width = width;
        s.canvas.Pen.Style = PenStyle::InsideFrame;
        s.canvas.Pen.Color = clRed;
        s.canvas.Brush.Style = BrushStyle::Clear;
        // The box holds columns 10 to 29 and rows 10 to 25. A pen centred on the edge would spill
        // outside it at the larger widths.
        s.canvas.Ellipse(10, 10, 30, 26);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (x < 10 || x >= 30 || y < 10 || y >= 26) {
                    ASSERT_EQ(s.At(x, y), clWhite) << width << ": " << x << "," << y;
                }
        // The ring is as thick as the pen along the axes.
        for (int i = 0; i < width; ++i) EXPECT_EQ(s.At(10 + i, 18), clRed) << width;
        // Row 18 is the middle of the box. With width 5 the ring takes columns 10 to 14, and
        // column 15 must be untouched, since the brush is clear.
        EXPECT_EQ(s.At(10 + width, 18), clWhite) << width;
    }
}

TEST(CanvasConventions, ArcRunsCounterClockwiseBetweenTheRays) {
    // From the top-right corner's ray to the bottom-left's: the upper-left half.
    Surface s(42, 42);
    s.canvas.Pen.Width = 3;
    s.canvas.Pen.Style = PenStyle::InsideFrame;
    // The last four numbers are two points, (41, 1) and (1, 41), that set the start and end rays
    // from the centre (21, 21). The pen fills three pixels inwards from the box, so the samples at
    // 2 and 39 lie in the middle of the ring.
    s.canvas.Arc(1, 1, 41, 41, 41, 1, 1, 41);
    EXPECT_EQ(s.At(2, 21), clBlack);   // left
    EXPECT_EQ(s.At(21, 2), clBlack);   // top
    EXPECT_EQ(s.At(39, 21), clWhite);  // right
    EXPECT_EQ(s.At(21, 39), clWhite);  // bottom
    // The other way round gives the lower-right half.
    Surface t(42, 42);
    t.canvas.Pen.Width = 3;
    t.canvas.Pen.Style = PenStyle::InsideFrame;
    // The same two points in swapped order select the other half, so start and end are not
    // interchangeable.
    t.canvas.Arc(1, 1, 41, 41, 1, 41, 41, 1);
    EXPECT_EQ(t.At(2, 21), clWhite);
    EXPECT_EQ(t.At(39, 21), clBlack);
    EXPECT_EQ(t.At(21, 39), clBlack);
}

TEST(CanvasConventions, TextCellFilledOnlyWithASolidBrush) {
    Surface s(80, 30, clGreen);
    s.canvas.Brush.Color = clYellow;
    s.canvas.Font.Color = clBlack;
    s.canvas.TextOut(2, 2, "Wg");
    // The size is measured, not assumed, and is used again for the second surface, which relies on
    // both canvases having the same default font.
    const int w = s.canvas.TextWidth("Wg"), h = s.canvas.TextHeight("Wg");
    ASSERT_GT(w, 4);
    int yellow = 0, black = 0;
    for (int y = 2; y < 2 + h; ++y)
        for (int x = 2; x < 2 + w; ++x) {
            yellow += s.At(x, y) == clYellow;
            black += s.At(x, y) == clBlack;
        }
    // Any third colour in the cell, such as green left showing through, would make the sum fall
    // short.
    EXPECT_EQ(yellow + black, w * h);  // the whole cell
    EXPECT_GT(black, 0);
    EXPECT_EQ(s.At(2 + w, 2), clGreen);

    Surface t(80, 30, clGreen);
    t.canvas.Brush.Style = BrushStyle::Clear;
    t.canvas.TextOut(2, 2, "Wg");
    int green = 0;
    for (int y = 2; y < 2 + h; ++y)
        for (int x = 2; x < 2 + w; ++x) green += t.At(x, y) == clGreen;
    // BarText colours at most one column in five, so most of the cell stays green. The upper bound
    // below proves that some text was drawn.
    EXPECT_GT(green, w * h / 3);
    EXPECT_LT(green, w * h);
    EXPECT_EQ(t.canvas.PenPos(), (base::Point{2 + w, 2}));  // the pen moves past the text

    // A transparent background mode keeps the cell unfilled whatever the brush.
    Surface u(80, 30, clGreen);
    u.canvas.Brush.Color = clYellow;
    // The brush stays solid and yellow as in the first case, so this setting alone must suppress
    // the fill.
    u.canvas.SetBkTransparent(true);
    u.canvas.TextOut(2, 2, "Wg");
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_NE(u.At(x, y), clYellow) << x << "," << y;
}

}  // namespace
