
#include <gtest/gtest.h>

#include "tests/unit/gfx/TestSurface.h"

using gfx::BrushStyle;
using gfx::Canvas;
using gfx::PenStyle;

namespace {

using gfx_test::Surface;

// Curved figures are decided at pixel centres: each lies in its area, touches all four of its
// sides and is mirror-symmetric in both directions, whatever the parity of its size.
TEST(CanvasFigures, CurvedFiguresAreSymmetricAndFillTheirArea) {
    struct Case {
        int kind;  // 0 ellipse, 1 rounded rectangle
        int w, h, corner, pen;
        PenStyle style;
    };
    const Case cases[] = {
        {0, 80, 40, 0, 1, PenStyle::Solid}, {0, 21, 10, 0, 1, PenStyle::Solid},
        {0, 7, 7, 0, 1, PenStyle::Solid},   {0, 30, 13, 0, 4, PenStyle::InsideFrame},
        {0, 2, 2, 0, 1, PenStyle::Solid},   {1, 80, 40, 20, 1, PenStyle::Solid},
        {1, 13, 60, 6, 1, PenStyle::Solid}, {1, 31, 18, 9, 3, PenStyle::InsideFrame},
        {1, 20, 10, 0, 1, PenStyle::Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.w << "x" << c.h << " corner " << c.corner << " pen "
                                        << c.pen);
        const int left = 5, top = 4;
        Surface s(c.w + 10, c.h + 8);
        s.canvas.Pen.Width = c.pen;
        s.canvas.Pen.Style = c.style;
        s.canvas.Pen.Color = clBlack;
        s.canvas.Brush.Color = clRed;
        if (c.kind == 0) s.canvas.Ellipse(left, top, left + c.w, top + c.h);
        else s.canvas.RoundRect(left, top, left + c.w, top + c.h, c.corner, c.corner);
        bool topRow = false, bottomRow = false, leftCol = false, rightCol = false;
        for (int y = 0; y < s.image.Height; ++y) {
            for (int x = 0; x < s.image.Width; ++x) {
                const TColor p = s.At(x, y);
                const bool inside = x >= left && x < left + c.w && y >= top && y < top + c.h;
                if (!inside) {
                    ASSERT_EQ(p, clWhite) << x << "," << y;
                    continue;
                }
                const int mx = 2 * left + c.w - 1 - x, my = 2 * top + c.h - 1 - y;
                ASSERT_EQ(p, s.At(mx, y)) << x << "," << y;
                ASSERT_EQ(p, s.At(x, my)) << x << "," << y;
                if (p == clWhite) continue;
                topRow |= y == top;
                bottomRow |= y == top + c.h - 1;
                leftCol |= x == left;
                rightCol |= x == left + c.w - 1;
            }
        }
        EXPECT_TRUE(topRow && bottomRow && leftCol && rightCol);
        // The pen ring along the middle row is as wide as the pen, then the brush.
        const int mid = top + c.h / 2;
        if (c.w > 2 * c.pen) {
            for (int i = 0; i < c.pen; ++i) EXPECT_EQ(s.At(left + i, mid), clBlack) << i;
            EXPECT_EQ(s.At(left + c.pen, mid), clRed);
        }
    }
}

TEST(CanvasFigures, RoundRectCornersAreQuarterEllipsesOfTheCornerSize) {
    // A corner size equal to the whole area gives the inscribed ellipse; 0 gives the rectangle.
    Surface round(40, 30), ellipse(40, 30), square(40, 30), rect(40, 30);
    round.canvas.RoundRect(2, 3, 34, 25, 32, 22);
    ellipse.canvas.Ellipse(2, 3, 34, 25);
    square.canvas.RoundRect(2, 3, 34, 25, 0, 0);
    rect.canvas.Rectangle(2, 3, 34, 25);
    EXPECT_EQ(round.image.Pixels, ellipse.image.Pixels);
    EXPECT_EQ(square.image.Pixels, rect.image.Pixels);
}

TEST(CanvasFigures, ArcBetweenTheCornerRaysOfAFlatEllipse) {
    // A wide ellipse: the ray through the top-right corner of its area, counter-clockwise to the
    // one through the bottom-left corner, gives exactly the pixels on the upper-left side of that
    // diagonal.
    Surface s(90, 50);
    s.canvas.Pen.Width = 3;
    s.canvas.Pen.Style = PenStyle::InsideFrame;
    s.canvas.Brush.Style = BrushStyle::Clear;
    s.canvas.Arc(5, 5, 85, 45, 85, 5, 5, 45);
    int drawn = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 90; ++x) {
            if (s.At(x, y) != clBlack) continue;
            ++drawn;
            const double side = (x + 0.5 - 45) / 40.0 + (y + 0.5 - 25) / 20.0;
            ASSERT_LE(side, 0.05) << x << "," << y;
        }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(s.At(5, 25), clBlack);
    EXPECT_EQ(s.At(45, 5), clBlack);
    EXPECT_EQ(s.At(84, 25), clWhite);
}

TEST(CanvasFigures, WideLinesStraddleLikeFigureBorders) {
    // A width-p pen covers p / 2 pixels before the line and p - 1 - p / 2 after it, as the
    // border of a rectangle drawn with a solid pen of that width.
    for (int width : {1, 2, 3, 4, 5, 6}) {
        Surface s(30, 30), r(30, 30);  // the rectangle's right side lies off the surface
        s.canvas.Pen.Width = width;
        s.canvas.MoveTo(10, 20);
        s.canvas.LineTo(10, 5);
        r.canvas.Pen.Width = width;
        r.canvas.Brush.Style = BrushStyle::Clear;
        r.canvas.Rectangle(10, 5, 40, 25);
        for (int x = 0; x < 30; ++x) {
            const bool covered = x >= 10 - width / 2 && x <= 10 + (width - 1 - width / 2);
            EXPECT_EQ(s.At(x, 12), covered ? clBlack : clWhite) << width << ": " << x;
            EXPECT_EQ(r.At(x, 12), s.At(x, 12)) << width << ": " << x;
        }
    }
}

}  // namespace
