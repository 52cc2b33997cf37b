// The buttons' glyphs: painted opaque on a transparent ground, the bottom-left pixel always
// transparent, and each glyph's own colours where it draws them.
#include <gtest/gtest.h>

#include "gfx/Canvas.h"
#include "gfx/Glyphs.h"

namespace {

using gfx::Glyph;

// One pixel to look up in a drawn glyph, counted from the top-left corner with Y growing
// downwards.
struct Sample {
    Glyph Which;
    int X, Y;
    TColor Colour;
};

// A glyph has several rows where more than one of its colours is checked. Coordinates must stay
// below kGlyphSide, as the test does not check them before the lookup.
const Sample kSamples[] = {
    {Glyph::List, 2, 1, clBlack},        {Glyph::List, 4, 4, clBlack},
    {Glyph::List, 8, 5, clWhite},        {Glyph::Folder, 5, 9, RGB(240, 200, 80)},
    {Glyph::Colour, 4, 4, clRed},        {Glyph::Colour, 11, 11, clYellow},
    {Glyph::Border, 8, 8, clWhite},      {Glyph::BevelWidth, 1, 1, clWhite},
    {Glyph::BevelWidth, 14, 14, clGray}, {Glyph::Clipboard, 8, 8, clWhite},
    {Glyph::ToFile, 2, 12, clNavy},      {Glyph::PaintForm, 8, 8, RGB(255, 204, 255)},
    {Glyph::Narrower, 7, 3, clNavy},     {Glyph::Higher, 3, 7, clNavy},
    {Glyph::Shade, 10, 10, clGray},      {Glyph::Pencil, 12, 2, clRed},
    {Glyph::Copy, 1, 1, clBlack},        {Glyph::Copy, 3, 3, clWhite},
    {Glyph::Copy, 12, 12, clWhite},      {Glyph::Save, 2, 12, clNavy},
    {Glyph::Save, 6, 3, clWhite},        {Glyph::Plain, 6, 6, clSilver},
};

TEST(Glyphs, EachDrawsItsColoursOnATransparentGround) {
    for (const Sample& s : kSamples) {
        const base::ArgbImage image = gfx::DrawGlyph(s.Which);
        // Both sides are settled first, because the lookups below rely on them.
        ASSERT_EQ(image.Width, gfx::kGlyphSide);
        ASSERT_EQ(image.Height, gfx::kGlyphSide);
        // The image holds ARGB pixels, so the sample's TColor is converted before the comparison.
        EXPECT_EQ(image.At(s.X, s.Y), gfx::ToPixel(s.Colour))
            << static_cast<int>(s.Which) << " at " << s.X << "," << s.Y;
        EXPECT_EQ(image.At(0, gfx::kGlyphSide - 1), 0u) << static_cast<int>(s.Which);
    }
}

TEST(Glyphs, WhatIsNotPaintedIsFullyTransparentAndTheRestOpaque) {
    const base::ArgbImage image = gfx::DrawGlyph(Glyph::Border);
    int opaque = 0;
    for (std::uint32_t p : image.Pixels) {
        // Transparent means exactly 0: a pixel such as 0x00FF0000, with colour left under a zero
        // alpha, fails, and so does a half-transparent 0x80FF0000.
        ASSERT_TRUE(p == 0 || (p >> 24) == 0xFF) << std::hex << p;
        opaque += p != 0;
    }
    EXPECT_EQ(opaque, 14 * 14);  // the 14 x 14 box, nothing outside it
    EXPECT_EQ(image.At(0, 0), 0u);
}

}  // namespace
