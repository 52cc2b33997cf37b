/*
 * Runs pictures through the JPEG encoder and decoder and judges the results through the BMP
 * decoder. Generated pixels pass through EncodeJpeg, DecodeJpegToBmp and DecodeBmp, while stored
 * files enter at the decoding half. JPEG loses detail, so those results are compared by mean
 * channel difference; identical bytes are demanded only where two routes hand the same picture to
 * the encoder. The failure cases check the error's kind, code and text together. Tests that read
 * the corpus call the skip macro before their first corpus file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "TestFiles.h"
#include "images/core/HeaderReaders.h"
#include "images/core/JpegCodec.h"
#include "gfx/formats/Bmp.h"

using namespace images;
using gfx::DecodeBmp;

namespace {

// Pixels are 0xFFRRGGBB with red rising by 2 per column and green by 3 per row. There is no
// clamping, so red fits its byte only up to column 107 (40 + 214 = 254) and green up to row 55 (90
// + 165 = 255). The largest picture used here, 64 by 48, ends at 166 and 231.
std::vector<std::uint32_t> Gradient(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * w + x] = 0xFF000000u | ((40 + 2 * x) << 16) | ((90 + 3 * y) << 8) | 0x60;
    return p;
}

// Averages over the three low bytes of each pixel and leaves the top byte out. The loop runs over
// the length of a, so b must be at least as long, and an empty a would divide zero by zero.
double MeanAbsDiff(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s : {0, 8, 16}) sum += std::abs(int((a[i] >> s) & 0xFF) - int((b[i] >> s) & 0xFF));
    return sum / (3.0 * a.size());
}

// Returns 0 and leaves *progressive untouched when neither marker is found, so the caller has to
// give the flag a starting value.
int JpegComponents(const Bytes& jpeg, bool* progressive) {
    // The start-of-frame marker tells baseline (C0) from progressive (C2) and holds the count.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // The count lies 9 bytes after the 0xFF: two marker bytes, two of length, one of
        // precision, two of height and two of width come before it. The loop bound keeps that byte
        // inside the stream.
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            *progressive = jpeg[i + 1] == 0xC2;
            return jpeg[i + 9];
        }
    }
    return 0;
}

TEST(JpegCodec, BmpToJpegToBmpRoundTrip) {
    // Three of the widths need padded BMP rows: 1, 7 and 17 pixels take 3, 21 and 51 bytes, stored
    // as 4, 24 and 52. A width of 64 takes 192 bytes and needs none.
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {17, 9}, {64, 48}}) {
        auto pixels = Gradient(w, h);
        auto jpeg = EncodeJpeg(w, h, pixels.data(), static_cast<std::size_t>(w));
        ASSERT_TRUE(jpeg.Ok());
        // Starts as true so that the later EXPECT_FALSE passes only if a baseline marker was
        // really found and cleared it.
        bool progressive = true;
        EXPECT_EQ(JpegComponents(*jpeg, &progressive), 3);
        EXPECT_FALSE(progressive);
        auto bmp = DecodeJpegToBmp(*jpeg);
        ASSERT_TRUE(bmp.Ok());
        EXPECT_EQ((*bmp)[28], 24);  // bits per pixel
        auto back = DecodeBmp(*bmp);
        ASSERT_TRUE(back.Ok());
        // These stop the test on a mismatch, because MeanAbsDiff indexes both pixel lists by the
        // length of one.
        ASSERT_EQ(back->Width, w);
        ASSERT_EQ(back->Height, h);
        EXPECT_LT(MeanAbsDiff(back->Pixels, pixels), 4.0) << w << "x" << h;
    }
}

TEST(JpegCodec, OnePixelBmpGivesAOnePixelJpeg) {
    auto bmp = ReadAll(Fixture("bmp-24bit.bmp"));
    auto image = DecodeBmp(bmp);
    ASSERT_TRUE(image.Ok());
    // Only the first pixel is used, so the fixture's own dimensions play no part; width, height
    // and row length are all 1.
    std::uint32_t one = image->Pixels[0];
    auto jpeg = EncodeJpeg(1, 1, &one, 1);
    ASSERT_TRUE(jpeg.Ok());
    auto size = GetJpegSize(*jpeg);
    ASSERT_TRUE(size.Ok());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*size, (gfx::PixelSize{1, 1}));
}

TEST(JpegCodec, GreyJpegBecomesPaletteBmpOfAtMost236Greys) {
    auto bmp = DecodeJpegToBmp(ReadAll(Fixture("jpeg-grey.jpg")));
    ASSERT_TRUE(bmp.Ok());
    EXPECT_EQ((*bmp)[28], 8);
    // Offset 46 is the colour count of the BMP info header, 14 + 32, stored low byte first. Its
    // two low bytes are enough for a palette of up to 256 entries.
    int paletteCount = (*bmp)[46] | ((*bmp)[47] << 8);
    EXPECT_LE(paletteCount, kGreyLevels);
    EXPECT_GT(paletteCount, 200);
    auto image = DecodeBmp(*bmp);
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image->Width, 256);
    std::set<std::uint32_t> levels;
    for (std::uint32_t p : image->Pixels) {
        // Equal red, green and blue mean that the palette entry behind the pixel is a true grey.
        EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
        levels.insert(p);
    }
    EXPECT_LE(levels.size(), static_cast<std::size_t>(kGreyLevels));
    // The gradient runs from white to black across the width.
    EXPECT_GT(std::abs(int(image->Pixels[0] & 0xFF) - int(image->Pixels[255] & 0xFF)), 225);
}

TEST(JpegCodec, ProgressiveDecodesLikeBaseline) {
    auto prog = DecodeBmp(*DecodeJpegToBmp(ReadAll(Fixture("jpeg-progressive.jpg"))));
    auto base = DecodeBmp(*DecodeJpegToBmp(ReadAll(Fixture("jpeg-48x32.jpg"))));
    ASSERT_TRUE(prog.Ok());
    ASSERT_TRUE(base.Ok());
    EXPECT_EQ(prog->Width, 48);
    // One file is progressive and the other baseline, so the pixels are asked to be close, not
    // equal.
    EXPECT_LT(MeanAbsDiff(prog->Pixels, base->Pixels), 3.0);
}

TEST(JpegCodec, CmykShowsThePictureOfItsRgbTwin) {
    SKIP_WITHOUT_CORPUS();
    auto cmyk = DecodeBmp(*DecodeJpegToBmp(ReadAll(Corpus("jpeg/pillow/pil_sample_cmyk.jpg"))));
    auto rgb = DecodeBmp(*DecodeJpegToBmp(ReadAll(Corpus("jpeg/pillow/pil_sample_rgb.jpg"))));
    ASSERT_TRUE(cmyk.Ok());
    ASSERT_TRUE(rgb.Ok());
    ASSERT_EQ(cmyk->Width, rgb->Width);
    ASSERT_EQ(cmyk->Height, rgb->Height);
    EXPECT_LT(MeanAbsDiff(cmyk->Pixels, rgb->Pixels), 12.0);
}

TEST(JpegCodec, BrokenStreamsGiveLibjpegsCode) {
    // The BMP fixture stands for a file that is sound in its own format but is no JPEG.
    for (const char* name : {"jpeg-corrupt.jpg", "jpeg-not-jpeg.jpg", "bmp-24bit.bmp"}) {
        auto bmp = DecodeJpegToBmp(ReadAll(Fixture(name)));
        ASSERT_FALSE(bmp.Ok()) << name;
        EXPECT_EQ(bmp.Error().Kind, ImageErrorKind::Jpeg);
        EXPECT_GT(bmp.Error().JpegCode, 0);
        EXPECT_EQ(bmp.Error().Text(),
                  "JPEG error #" + std::to_string(bmp.Error().JpegCode) + ": " + bmp.Error().JpegMessage);
    }
    // libjpeg's own words follow the code.
    auto png = DecodeJpegToBmp(ReadAll(Fixture("png-5x3.png")));
    ASSERT_FALSE(png.Ok());
    // The two bytes named in the message are the first two of the PNG signature.
    EXPECT_EQ(png.Error().JpegMessage, "Not a JPEG file: starts with 0x89 0x50");
    EXPECT_EQ(png.Error().Text(),
              "JPEG error #" + std::to_string(png.Error().JpegCode) + ": Not a JPEG file: starts with 0x89 0x50");
    EXPECT_FALSE(DecodeJpegToBmp({}).Ok());
    // Comes after the fixture checks so that they still run where the corpus is absent.
    SKIP_WITHOUT_CORPUS();
    // A stream cut short still decodes: libjpeg fills the rest and warns.
    auto cut = ReadAll(Corpus("jpeg/pillow/truncated_jpeg.jpg"));
    EXPECT_TRUE(DecodeJpegToBmp(cut).Ok());
}

}  // namespace

namespace {

// A 24-bit file goes to libjpeg from its own rows; the stream must be the one its decoded
// pixels give, for both row orders and widths that need padding.
TEST(JpegCodec, BmpRowsStraightFromTheFileGiveTheSameStream) {
    for (const char* name : {"bmp-24bit.bmp"}) {
        auto bmp = ReadAll(Fixture(name));
        auto image = DecodeBmp(bmp);
        ASSERT_TRUE(image.Ok());
        auto direct = ConvertBmpToJpeg(bmp);
        auto decoded = EncodeJpeg(image->Width, image->Height, image->Pixels.data(),
                                  static_cast<std::size_t>(image->Width));
        ASSERT_TRUE(direct.Ok());
        ASSERT_TRUE(decoded.Ok());
        EXPECT_TRUE(*direct == *decoded) << name;
    }
    for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {17, 9}}) {
        auto pixels = Gradient(w, h);
        auto bottomUp = gfx::EncodeBmp24(w, h, pixels.data(), static_cast<std::size_t>(w));
        // The same picture stored top row first: negative height, rows reversed.
        auto topDown = bottomUp;
        const std::size_t stride = gfx::BmpRowStride(w, 24);
        // Row y of the top-down copy comes from row h - 1 - y of the bottom-up file, counted from
        // the end of the 54 header bytes. With h = 3, the first row is taken from 54 + 2 * stride.
        // Whole strides are copied, so the padding moves along with its row.
        for (int y = 0; y < h; ++y)
            std::copy_n(bottomUp.begin() + 54 + stride * (h - 1 - y), stride, topDown.begin() + 54 + stride * y);
        const std::int32_t negative = -h;
        // Offset 22 is the height field, 14 + 8, a signed 32-bit value whose negative sign marks
        // top-down rows. Without it the reversed rows would be read upside down.
        std::memcpy(topDown.data() + 22, &negative, 4);
        auto expected = EncodeJpeg(w, h, pixels.data(), static_cast<std::size_t>(w));
        EXPECT_TRUE(*ConvertBmpToJpeg(bottomUp) == *expected) << w << "x" << h;
        EXPECT_TRUE(*ConvertBmpToJpeg(topDown) == *expected) << w << "x" << h;
    }
    // A 4-bit file is decoded first; a broken one is the loader's error.
    EXPECT_TRUE(ConvertBmpToJpeg(ReadAll(Fixture("bmp-4bit.bmp"))).Ok());
    auto broken = ConvertBmpToJpeg(ReadAll(Fixture("bmp-truncated.bmp")));
    ASSERT_FALSE(broken.Ok());
    EXPECT_EQ(broken.Error().Text(), "Bitmap image is not valid");
}

}  // namespace
