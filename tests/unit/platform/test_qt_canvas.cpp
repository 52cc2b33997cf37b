/*
 * Draws through platform::Canvas onto in-memory images and reads the pixels back, covering text,
 * alpha blending and images that share their pixels. Surface pairs an image with a canvas attached
 * to it; the blending test sets up its own images and takes QPainter's result as the reference.
 * The program's main creates the QGuiApplication first, since Qt needs one for fonts.
 */
#include <cstdlib>

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QPainter>

#include "platform/Canvas.h"

using platform::BrushStyle;
using platform::Canvas;

namespace {

// The image is declared before the canvas, so it is built first and destroyed last, and outlives
// the canvas that draws on it.
struct Surface {
    QImage image;
    Canvas canvas;
    Surface(int w, int h, TColor fill = clWhite) : image(w, h, QImage::Format_RGB32) {
        image.fill(platform::ToPixel(fill));
        canvas.Attach(&image);
    }
    TColor At(int x, int y) const { return canvas.Pixel(x, y); }
};

TEST(QtCanvas, TextIsSmoothedInGreyAndItsCellFilledOnlyWithASolidBrush) {
    Surface s(80, 30, clGreen);
    s.canvas.Brush.Color = clYellow;
    s.canvas.Font.Color = clBlack;
    s.canvas.TextOut(2, 2, "Wg");
    const int w = s.canvas.TextWidth("Wg"), h = s.canvas.TextHeight("Wg");
    ASSERT_GT(w, 4);
    int yellow = 0, black = 0, shades = 0;
    for (int y = 2; y < 2 + h; ++y)
        for (int x = 2; x < 2 + w; ++x) {
            const TColor c = s.At(x, y);
            yellow += c == clYellow;
            black += c == clBlack;
            // Grey-scale smoothing mixes the letter into the cell by one coverage for all
            // three components, never coloured fringes: every pixel is a yellow to black mix.
            EXPECT_EQ(GetRValue(c), GetGValue(c)) << x << "," << y;
            EXPECT_EQ(GetBValue(c), 0) << x << "," << y;
            shades += c != clYellow && c != clBlack;
        }
    EXPECT_GT(yellow, w * h / 3);
    EXPECT_GT(black, 0);
    EXPECT_GT(shades, 0);
    // Column 2 + w is the first one right of the cell, so the fill must end exactly at the text's
    // width.
    EXPECT_EQ(s.At(2 + w, 2), clGreen);

    Surface t(80, 30, clGreen);
    t.canvas.Brush.Style = BrushStyle::Clear;
    t.canvas.TextOut(2, 2, "Wg");
    int green = 0, other = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 80; ++x) {
            const bool cell = x >= 2 && x < 2 + w && y >= 2 && y < 2 + h;
            // Green pixels count only inside the cell, where the background must show through
            // between the strokes; other colours count only outside it, where there must be none.
            if (t.At(x, y) == clGreen) green += cell;
            else other += !cell;
        }
    EXPECT_GT(green, w * h / 3);
    EXPECT_LT(green, w * h);
    EXPECT_EQ(other, 0);  // nothing outside the cell
}

// Images drawn with transparency come out as QPainter draws them, for every alpha and every
// pair of channel values.
TEST(QtCanvas, DrawBlendsAsQPainterDoes) {
    // x sets the source channels and y those underneath, so the 65536 pixels hold each pair of red
    // values once. Green runs through the same pairs inverted and blue through them with bits
    // flipped.
    QImage source(256, 256, QImage::Format_ARGB32);
    QImage under(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) under.setPixel(x, y, qRgb(y, 255 - y, y ^ 0x55));
    for (int a = 0; a < 256; ++a) {
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) source.setPixel(x, y, qRgba(x, 255 - x, x ^ 0xAA, a));
        QImage expected = under.copy();
        QPainter painter(&expected);
        painter.drawImage(0, 0, source);
        // Painting has to be finished before the image is compared.
        painter.end();
        QImage drawn = under.copy();
        Canvas canvas(&drawn);
        canvas.Draw(0, 0, source);
        ASSERT_EQ(drawn, expected) << "alpha " << a;
    }
}

TEST(QtCanvas, CopiesOfTheSurfaceKeepTheirPixels) {
    Surface s(10, 10);
    const QImage before = s.image;  // shares the pixels until one side writes
    s.canvas.Brush.Color = clRed;
    // Filling, setting a pixel and writing text are three ways to write, and each must leave the
    // earlier copy alone. The first write has to detach the surface from the shared pixels.
    s.canvas.FillRect(0, 0, 10, 10);
    s.canvas.SetPixel(1, 1, clBlue);
    s.canvas.TextOut(0, 0, "x");
    EXPECT_EQ(before.pixel(5, 5), platform::ToPixel(clWhite));
    EXPECT_EQ(before.pixel(1, 1), platform::ToPixel(clWhite));
    EXPECT_EQ(s.At(5, 5), clRed);
}

}  // namespace

int main(int argc, char** argv) {
    // The platform is chosen when the application is constructed, so without a display the
    // offscreen one is set beforehand.
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
