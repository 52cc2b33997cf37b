#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gfx/Canvas.h"
#include "icons/core/ButtonPaint.h"

namespace {

using gfx::Canvas;
using icons::ButtonDesign;

// Has to differ from every colour a button uses, because the tests tell untouched pixels from
// painted ones by it.
constexpr TColor kBack = RGB(168, 204, 240);
// Design sets no face colour, so this must equal the one a new ButtonDesign starts with.
constexpr TColor kFace = RGB(255, 204, 255);
constexpr TColor kWhite = RGB(255, 255, 255);
constexpr TColor kSilver = RGB(192, 192, 192);
constexpr TColor kGrey = RGB(128, 128, 128);
constexpr TColor kBlack = RGB(0, 0, 0);

// Letters without a font engine: each character is a cell 6 pixels wide and the font's height
// plus 2 high, with a bar of the font colour down its second and third columns.
class BlockText final : public gfx::TextPainter {
public:
    void DrawText(const gfx::Surface& surface, int x, int y, const gfx::TFont& font, std::string_view text) override {
        for (std::size_t i = 0; i < text.size(); ++i)
            for (int row = y + 1; row < y + TextHeight(font) - 1; ++row)
                for (int col = 1; col < 3; ++col) {
                    const int px = x + 6 * static_cast<int>(i) + col;
                    // Text may hang over the surface's border, so each pixel is tested before its
                    // row is written.
                    if (surface.Contains(px, row)) surface.Row(row)[px] = gfx::ToPixel(font.Color);
                }
    }
    // A fixed 6 pixels per character makes caption widths predictable: "Go" is 12 wide.
    int TextWidth(const gfx::TFont&, std::string_view text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(const gfx::TFont& font) override { return font.Height + 2; }
};
// Each Surface's canvas holds a pointer to this one painter, so it has to outlive them all. It
// keeps no state, so sharing it is harmless.
BlockText blockText;

struct Surface {
    // Must stay declared before the canvas: members are initialised in declaration order, and the
    // canvas is built on this image.
    base::ArgbImage image{300, 220, std::vector<std::uint32_t>(300 * 220)};
    Canvas canvas{gfx::SurfaceOf(image), &blockText};
    // The canvas draws into this object's own image, so a copied canvas could go on painting the
    // image of the original.
    Surface(const Surface&) = delete;
    explicit Surface(TColor back = kBack) { std::fill(image.Pixels.begin(), image.Pixels.end(), gfx::ToPixel(back)); }
    TColor At(int x, int y) const { return canvas.Pixel(x, y); }
};

// The rectangle's right and bottom are exclusive: the button is 80 x 40 and covers columns 100 to
// 179 and rows 100 to 139. The tests' fixed coordinates all follow from these numbers.
ButtonDesign Design(icons::Shape shape, int bevel, bool raised = true, bool light = true) {
    ButtonDesign d;
    d.ButtonRect = {100, 100, 180, 140};
    d.ButtonShape = shape;
    d.ButtonBevel = bevel;
    d.ButtonRaised = raised;
    d.LightBevel = light;
    return d;
}

// Columns x1..x2 and rows y1..y2, both inclusive, as the examples list them.
struct Run {
    int x1, y1, x2, y2;
    TColor colour;
};

// Paints the runs in order over the background and compares every pixel of the surface.
void ExpectSurface(const Surface& s, const std::vector<Run>& runs) {
    // Starts with the default background, so the surface under test must have been made with kBack
    // too. Where runs overlap, the later one wins.
    Surface expected;
    for (const Run& r : runs)
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) expected.canvas.SetPixel(x, y, r.colour);
    int wrong = 0;
    for (int y = 0; y < s.image.Height; ++y) {
        for (int x = 0; x < s.image.Width; ++x) {
            if (s.At(x, y) == expected.At(x, y)) continue;
            // Only the first ten differences are printed, but all are counted.
            if (++wrong <= 10) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << s.At(x, y) << ", expected "
                              << expected.At(x, y);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Expected pixels for bevel 2 on the rectangle of Design. The highlight runs to column 178 in row
// 101 and to row 138 in column 101, and the inner shadow starts at 102, so both shared corners
// stay highlight. The edge lines at column 180 and row 140 lie one pixel outside the button's
// rectangle. The face keeps 76 x 36 pixels, two less on each side.
std::vector<Run> RaisedRectangleRuns(const icons::BevelColours& c) {
    return {
        {100, 100, 100, 139, c.Shadow},    {100, 100, 179, 100, c.Shadow}, {101, 101, 178, 101, c.Highlight},
        {101, 101, 101, 138, c.Highlight}, {179, 101, 179, 139, c.Shadow}, {101, 139, 179, 139, c.Shadow},
        {178, 102, 178, 138, c.Shadow},    {102, 138, 178, 138, c.Shadow}, {180, 100, 180, 139, c.Edge},
        {100, 140, 180, 140, c.Edge},      {102, 102, 177, 137, kFace},
    };
}

TEST(PaintButton, RaisedLightRectangleBevel2) {
    Surface s;
    ButtonDesign d = Design(icons::Shape::Rectangle, 2);
    icons::PaintButton(s.canvas, d);
    // The colours go in the order highlight, shadow, edge.
    ExpectSurface(s, RaisedRectangleRuns({kWhite, kSilver, kGrey}));
    // Callers get the canvas back with a plain copying pen one pixel wide.
    EXPECT_EQ(s.canvas.Pen.Mode, gfx::PenMode::Copy);
    EXPECT_EQ(s.canvas.Pen.Width, 1);
}

TEST(PaintButton, RaisedDarkRectangleUsesSilverGreyBlack) {
    Surface s;
    // Uses Square with the same 80 x 40 rectangle and the same runs: the shape does not force
    // equal sides when painted.
    ButtonDesign d = Design(icons::Shape::Square, 2, true, false);
    icons::PaintButton(s.canvas, d);
    ExpectSurface(s, RaisedRectangleRuns({kSilver, kGrey, kBlack}));
}

TEST(PaintButton, PressedLightRectangleBevel2) {
    Surface s;
    ButtonDesign d = Design(icons::Shape::Rectangle, 2, false);
    icons::PaintButton(s.canvas, d);
    // When pressed, the edge colour moves to the outer left and top lines inside the rectangle,
    // and nothing is painted at column 180 or row 140. The highlight moves to column 178 and row
    // 138, starting at column 103, which leaves the corner (102, 138) in the shadow colour.
    ExpectSurface(s, {
                         {100, 100, 100, 139, kGrey},
                         {100, 100, 179, 100, kGrey},
                         {101, 101, 101, 139, kSilver},
                         {101, 101, 178, 101, kSilver},
                         {102, 102, 177, 137, kFace},
                         {102, 138, 102, 138, kSilver},
                         {178, 102, 178, 138, kWhite},
                         {103, 138, 178, 138, kWhite},
                         {179, 101, 179, 139, kSilver},
                         {101, 139, 179, 139, kSilver},
                     });
}

TEST(PaintButton, BevelOneIsARingWithoutHighlight) {
    Surface s;
    ButtonDesign d = Design(icons::Shape::Rectangle, 1);
    icons::PaintButton(s.canvas, d);
    // The first run fills the whole button with shadow and the last covers all but its outermost
    // pixels, so a ring one pixel wide remains. The edge lines still lie outside.
    ExpectSurface(s, {
                         {100, 100, 179, 139, kSilver},
                         {180, 100, 180, 139, kGrey},
                         {100, 140, 180, 140, kGrey},
                         {101, 101, 178, 138, kFace},
                     });
}

TEST(ShadingColours, LightAndDark) {
    const auto light = icons::ShadingColours(true);
    const auto dark = icons::ShadingColours(false);
    // The decimals are 0xFFFFFF, 0xC0C0C0 and 0x808080. The dark set is the light one moved a step
    // down: its highlight is the light shadow, and its shadow is the light edge.
    EXPECT_EQ(light.Highlight, 16777215u);
    EXPECT_EQ(light.Shadow, 12632256u);
    EXPECT_EQ(light.Edge, 8421504u);
    EXPECT_EQ(dark.Highlight, 12632256u);
    EXPECT_EQ(dark.Shadow, 8421504u);
    EXPECT_EQ(dark.Edge, 0u);
}

const icons::Shape kAllShapes[] = {icons::Shape::Ellipse, icons::Shape::Circle, icons::Shape::Rectangle,
                                   icons::Shape::Square, icons::Shape::RoundedRectangle};

TEST(PaintButton, BevelZeroIsOneFlatAreaOfFace) {
    for (icons::Shape shape : kAllShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        Surface s;
        ButtonDesign d = Design(shape, 0);
        icons::PaintButton(s.canvas, d);
        int faces = 0;
        for (int y = 0; y < s.image.Height; ++y) {
            for (int x = 0; x < s.image.Width; ++x) {
                const TColor p = s.At(x, y);
                // Without a bevel there is no edge line either, so everything beyond the half-open
                // rectangle must still be background.
                const bool inside = x >= 100 && x < 180 && y >= 100 && y < 140;
                if (p == kFace) {
                    ++faces;
                    ASSERT_TRUE(inside) << x << ", " << y;
                } else {
                    ASSERT_EQ(p, kBack) << x << ", " << y;
                }
            }
        }
        EXPECT_EQ(s.At(140, 120), kFace);
        EXPECT_EQ(s.At(100, 120), kFace);  // the shape reaches its left edge
        EXPECT_EQ(s.At(140, 100), kFace);  // and its top
        // Rectangles fill all 3200 pixels; the other shapes leave their corners unpainted and must
        // count fewer.
        if (shape == icons::Shape::Rectangle || shape == icons::Shape::Square) {
            EXPECT_EQ(faces, 80 * 40);
        } else {
            EXPECT_LT(faces, 80 * 40);
        }
    }
}

TEST(PaintButton, ReversedRectangleIsPaintedOrderedAndStoredBack) {
    for (icons::Shape shape : kAllShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        Surface ordered, reversed;
        ButtonDesign a = Design(shape, 3);
        // With a caption the comparison covers the text position too, which also has to come out
        // the same from reversed corners.
        a.Text = "Go";
        ButtonDesign b = a;
        b.ButtonRect = {180, 140, 100, 100};
        icons::PaintButton(ordered.canvas, a);
        icons::PaintButton(reversed.canvas, b);
        // PaintButton changes the design it is given: the ordered corners are written back into
        // ButtonRect.
        EXPECT_EQ(b.ButtonRect, (base::Rect{100, 100, 180, 140}));
        EXPECT_TRUE(ordered.image.Pixels == reversed.image.Pixels);
    }
}

TEST(PaintButton, RemovesTheInvertedDragOutline) {
    // The outline a drag leaves, with its corners either way round, is gone after painting.
    const base::Rect drags[] = {{100, 100, 180, 140}, {180, 140, 100, 100}, {180, 100, 100, 140}};
    for (icons::Shape shape : kAllShapes) {
        for (const auto& drag : drags) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(shape) << " " << drag.Left << "," << drag.Top);
            for (int bevel : {0, 2}) {
                Surface clean, dragged;
                ButtonDesign a = Design(shape, bevel);
                ButtonDesign b = a;
                b.ButtonRect = drag;
                // The reference: painted on a fresh surface with no outline and an untouched pen.
                icons::PaintButton(clean.canvas, a);

                // A Not pen inverts whatever it passes over, and the clear brush keeps the inside
                // untouched. The canvas is handed to PaintButton in this state, so the pixels and
                // the pen mode must both be put right there.
                dragged.canvas.Pen.Mode = gfx::PenMode::Not;
                dragged.canvas.Pen.Color = kBlack;
                dragged.canvas.Brush.Style = gfx::BrushStyle::Clear;
                ButtonDesign outline = b;
                // Works on a separate copy because it stores CornerSize in the design. The design
                // given to PaintButton stays as the drag would leave it, while RoundRect below
                // gets the corner it needs, 20 for this button.
                icons::ComputeCorner(outline);
                const auto& r = drag;
                if (shape == icons::Shape::Rectangle || shape == icons::Shape::Square) {
                    // The corners are passed just as the drag left them, reversed or not, so the
                    // outline is the one a real drag would draw.
                    dragged.canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
                } else if (shape == icons::Shape::RoundedRectangle) {
                    dragged.canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, outline.CornerSize, outline.CornerSize);
                } else {
                    dragged.canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom);
                }
                icons::PaintButton(dragged.canvas, b);
                EXPECT_TRUE(clean.image.Pixels == dragged.image.Pixels);
                EXPECT_EQ(dragged.canvas.Pen.Mode, gfx::PenMode::Copy);
            }
        }
    }
}

// The ellipse and the rounded rectangle: highlight only on its half, face inside, outline in D.
TEST(PaintButton, CurvedShapesFollowTheBevelConventions) {
    for (icons::Shape shape : {icons::Shape::Ellipse, icons::Shape::RoundedRectangle}) {
        for (bool light : {true, false}) {
            for (bool raised : {true, false}) {
                for (int bevel = 1; bevel <= 5; ++bevel) {
                    SCOPED_TRACE(testing::Message() << "shape " << static_cast<int>(shape) << " light " << light
                                                    << " raised " << raised << " bevel " << bevel);
                    const auto c = icons::ShadingColours(light);
                    Surface s;
                    ButtonDesign d = Design(shape, bevel, raised, light);
                    icons::PaintButton(s.canvas, d);
                    // Centre and half sides of the 80 x 40 button, used below to scale both axes
                    // to the range -1 to 1.
                    const double cx = 140, cy = 120, hw = 40, hh = 20;
                    int highlights = 0;
                    for (int y = 0; y < s.image.Height; ++y) {
                        for (int x = 0; x < s.image.Width; ++x) {
                            const TColor p = s.At(x, y);
                            const bool inside = x >= 100 && x < 180 && y >= 100 && y < 140;
                            if (!inside) {
                                // Curved shapes have no edge line outside their rectangle, unlike
                                // a raised rectangle, whose lines lie at column 180 and row 140.
                                ASSERT_EQ(p, kBack) << x << ", " << y;
                                continue;
                            }
                            // Background is allowed inside the rectangle because the curve leaves
                            // the corners free. The edge colour is not in the list, so curved
                            // shapes must do without it.
                            ASSERT_TRUE(p == kBack || p == kFace || p == c.Highlight || p == c.Shadow)
                                << x << ", " << y << ": " << std::hex << p;
                            if (p != c.Highlight) continue;
                            ++highlights;
                            // Which side of the diagonal from upper right to lower left: negative
                            // on the upper-left. The rounded rectangle's straight highlights run
                            // into the two corners the diagonal passes through, hence the slack.
                            const double side = (x + 0.5 - cx) / hw + (y + 0.5 - cy) / hh;
                            if (raised) {
                                ASSERT_LT(side, 0.15) << x << ", " << y;
                                // The slack applies near the diagonal only: the quadrant opposite
                                // the lit side may hold no highlight at all.
                                ASSERT_FALSE(x >= cx && y >= cy) << x << ", " << y;
                            } else {
                                ASSERT_GT(side, -0.15) << x << ", " << y;
                                ASSERT_FALSE(x < cx && y < cy) << x << ", " << y;
                            }
                        }
                    }
                    // With bevel 1 the outline takes up the whole ring, so no pixel is left for a
                    // highlight.
                    if (bevel > 1) EXPECT_GT(highlights, 0);
                    else EXPECT_EQ(highlights, 0);
                    EXPECT_EQ(s.At(140, 120), kFace);
                    // Along the middle row and column: outline D, then the ring, then the face.
                    const int leftEdge = 100, rightEdge = 179;
                    EXPECT_EQ(s.At(leftEdge, 120), c.Shadow);
                    EXPECT_EQ(s.At(rightEdge, 120), c.Shadow);
                    EXPECT_EQ(s.At(140, 100), c.Shadow);
                    EXPECT_EQ(s.At(140, 139), c.Shadow);
                    if (bevel > 1) {
                        // The highlight lies directly inside the outline, at column 101 when
                        // raised and 178 when pressed; the opposite side has shadow there.
                        EXPECT_EQ(s.At(raised ? leftEdge + 1 : rightEdge - 1, 120), c.Highlight);
                        EXPECT_EQ(s.At(raised ? rightEdge - 1 : leftEdge + 1, 120), c.Shadow);
                        EXPECT_EQ(s.At(140, raised ? 101 : 138), c.Highlight);
                    }
                    // The ring is as wide as the bevel, outline included: for bevel 5 the face
                    // starts at column 105 and ends at 174.
                    EXPECT_EQ(s.At(leftEdge + bevel, 120), kFace);
                    EXPECT_EQ(s.At(rightEdge - bevel, 120), kFace);
                }
            }
        }
    }
}

TEST(PaintButton, TextCellIsFilledOnRectanglesOnly) {
    // Text much wider than the button overhangs it on both sides.
    const std::string wide = "A very wide caption for a small button";
    for (icons::Shape shape : kAllShapes) {
        SCOPED_TRACE(static_cast<int>(shape));
        Surface s;
        ButtonDesign d = Design(shape, 2);
        d.Text = wide;
        icons::PaintButton(s.canvas, d);
        const int textWidth = s.canvas.TextWidth(wide);
        ASSERT_GT(textWidth, 100);
        // The text is centred on (140, 120). The 38 characters are 228 pixels wide, so the cell
        // starts at column 26 and still fits on the surface.
        const int left = 100 + 40 - textWidth / 2;
        const int top = 100 + 20 - s.canvas.TextHeight(wide) / 2;
        const bool filled = shape == icons::Shape::Rectangle || shape == icons::Shape::Square;
        int faces = 0, letters = 0;
        for (int y = top; y < top + s.canvas.TextHeight(wide); ++y) {
            // Looks only at the columns left of the button, where nothing but the text cell can
            // have changed the background.
            for (int x = left; x < 100; ++x) {
                const TColor p = s.At(x, y);
                ASSERT_TRUE(p == kBlack || p == (filled ? kFace : kBack)) << x << ", " << y;
                faces += p == kFace;
                letters += p == kBlack;
            }
        }
        EXPECT_GT(letters, 0);
        if (filled) {
            EXPECT_GT(faces, 0);
        }
        // The pixel just before the cell stays background, so the fill is no wider than the text.
        EXPECT_EQ(s.At(left - 1, 120), kBack);
    }
}

TEST(ComputeCorner, HalfTheSmallerSide) {
    struct Case {
        base::Rect rect;
        int corner;
    };
    // Halves are rounded down: a side of 13 gives 6, 3 gives 1, and 1 gives 0. Reversed corners
    // give the same size as ordered ones, and an empty rectangle gives 0.
    const Case cases[] = {
        {{100, 100, 180, 140}, 20}, {{100, 100, 113, 160}, 6}, {{180, 140, 100, 100}, 20},
        {{0, 0, 0, 0}, 0},          {{10, 10, 11, 50}, 0},     {{10, 10, 50, 13}, 1},
    };
    for (const Case& c : cases) {
        ButtonDesign d;
        d.ButtonRect = c.rect;
        icons::ComputeCorner(d);
        EXPECT_EQ(d.CornerSize, c.corner)
            << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    }
}

TEST(OrderPair, ExchangesOnlyWhenReversed) {
    int a = 5, b = 3;
    icons::OrderPair(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    // The second call gets an ordered pair and must leave it alone; equal values below must
    // survive as well.
    icons::OrderPair(a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    a = b = 4;
    icons::OrderPair(a, b);
    EXPECT_EQ(a, 4);
}

TEST(GetTheImage, CopiesTheButtonWithAOnePixelMargin) {
    Surface s;
    // Gives neighbouring pixels different colours, so a copy shifted by one pixel is noticed. The
    // copied columns 99 to 180 are below 256, so masking does not repeat a colour among them.
    for (int y = 0; y < s.image.Height; ++y)
        for (int x = 0; x < s.image.Width; ++x) s.canvas.SetPixel(x, y, RGB(x & 0xFF, y & 0xFF, (x * 7 + y) & 0xFF));
    const auto image = icons::GetTheImage(s.canvas, {100, 100, 180, 140});
    // One pixel is added on each side, 80 + 2 by 40 + 2, so image pixel (0, 0) is surface pixel
    // (99, 99).
    ASSERT_EQ(image.Width, 82);
    ASSERT_EQ(image.Height, 42);
    EXPECT_EQ(gfx::FromPixel(image.At(0, 0)), s.At(99, 99));
    EXPECT_EQ(gfx::FromPixel(image.At(81, 41)), s.At(180, 140));
    for (int y = 0; y < 42; ++y)
        for (int x = 0; x < 82; ++x) ASSERT_EQ(gfx::FromPixel(image.At(x, y)), s.At(99 + x, 99 + y)) << x << ", " << y;

    // An empty rectangle still gets its margin, making 2 x 2. Three of those pixels lie off the
    // surface, at column or row -1, so only (1, 1) is compared.
    const auto empty = icons::GetTheImage(s.canvas, {0, 0, 0, 0});
    EXPECT_EQ(empty.Width, 2);
    EXPECT_EQ(empty.Height, 2);
    EXPECT_EQ(gfx::FromPixel(empty.At(1, 1)), s.At(0, 0));
}

TEST(GetTheImage, RaisedRectangleMarginHoldsTheEdgeLine) {
    Surface s;
    ButtonDesign d = Design(icons::Shape::Rectangle, 2);
    icons::PaintButton(s.canvas, d);
    const auto image = icons::GetTheImage(s.canvas, d.ButtonRect);
    EXPECT_EQ(gfx::FromPixel(image.At(0, 0)), kBack);
    // The margin is what keeps the edge lines in the copy: image column 81 is surface column 180,
    // just outside the button's rectangle.
    EXPECT_EQ(gfx::FromPixel(image.At(81, 41)), kGrey);
    EXPECT_EQ(gfx::FromPixel(image.At(81, 1)), kGrey);
    EXPECT_EQ(gfx::FromPixel(image.At(1, 1)), kSilver);
    EXPECT_EQ(gfx::FromPixel(image.At(2, 2)), kWhite);
}

}  // namespace
