/*
 * Checks the BMP decoder, size reader and encoders against pictures whose pixels are known. Small
 * fixtures hold one picture that a formula describes, so the right pixels are computed instead of
 * stored. Suite files are compared with each other, or just accepted or refused as a whole. The
 * encoders are tested last by decoding what they write, so those results depend on the decoder
 * being right.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "platform/formats/Bmp.h"

using namespace platform::formats;

namespace {

// The fixtures' picture: 7 x 3, pixel (x, y) is colour (x + 2y) mod n.
constexpr int kW = 7, kH = 3;
// Opaque pixels as 0xAARRGGBB. Pixel (5, 1) has index 5 + 2 = 7: with four colours that is 7 mod 4
// = 3, white, and with two it is 7 mod 2 = 1, green.
constexpr std::uint32_t kColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// The colour count is the n of the picture's formula; it must not exceed the size of kColours.
struct Variant {
    const char* file;
    int colours;
};

class BmpVariant : public testing::TestWithParam<Variant> {};

TEST_P(BmpVariant, DecodesTheKnownPicture) {
    auto bytes = ReadAll(Fixture(GetParam().file));
    // The decoder refuses empty input as well, so this check keeps a fixture problem apart from a
    // decoding failure.
    ASSERT_FALSE(bytes.empty());
    auto image = DecodeBmp(bytes);
    ASSERT_TRUE(image.Ok());
    ASSERT_EQ(image->width, kW);
    ASSERT_EQ(image->height, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(image->argb[y * kW + x], kColours[(x + 2 * y) % GetParam().colours]) << x << "," << y;
    auto size = ReadBmpSize(bytes);
    ASSERT_TRUE(size.Ok());
    EXPECT_EQ(size->width, kW);
    EXPECT_EQ(size->height, kH);
}

// A new fixture needs a value here to be tested. The 1-bit file has two colours because one bit
// can choose between only two palette entries.
INSTANTIATE_TEST_SUITE_P(Variants, BmpVariant,
                         testing::Values(Variant{"bmp-1bit.bmp", 2}, Variant{"bmp-4bit.bmp", 4},
                                         Variant{"bmp-8bit.bmp", 4}, Variant{"bmp-8bit-topdown.bmp", 4},
                                         Variant{"bmp-os2.bmp", 4}, Variant{"bmp-rle4.bmp", 4},
                                         Variant{"bmp-rle8.bmp", 4}, Variant{"bmp-16bit.bmp", 4},
                                         Variant{"bmp-16bit-565.bmp", 4}, Variant{"bmp-24bit.bmp", 4},
                                         Variant{"bmp-32bit.bmp", 4}, Variant{"bmp-32bit-fields.bmp", 4}));

TEST(Bmp, RefusesBrokenFiles) {
    // The last name is a PNG, refused like the damaged bitmaps. Every kind of damage is expected
    // to give the same error and text.
    for (const char* name : {"bmp-bad-signature.bmp", "bmp-bad-bits.bmp", "bmp-bad-compression.bmp",
                             "bmp-truncated.bmp", "bmp-zero-width.bmp", "png-5x3.png"}) {
        auto bytes = ReadAll(Fixture(name));
        auto image = DecodeBmp(bytes);
        ASSERT_FALSE(image.Ok()) << name;
        EXPECT_EQ(image.Error(), FormatError::BitmapNotValid) << name;
        EXPECT_STREQ(FormatErrorText(image.Error()), "Bitmap image is not valid");
    }
    // Every prefix of a good file short of its last pixel is refused, none read past the end.
    auto good = ReadAll(Fixture("bmp-24bit.bmp"));
    // A row of 7 pixels takes 21 bytes and is padded to 24, so the last three bytes of the rows
    // hold no pixel, and losing only those is not tested. Writing n + 3 on the left avoids the
    // unsigned wrap that size() - 3 would give for an empty file.
    for (std::size_t n = 0; n + 3 < good.size(); ++n)
        EXPECT_FALSE(DecodeBmp(std::span(good.data(), n)).Ok()) << n;
}

// Files of the BMP suite that hold the same picture in different encodings decode to the same
// pixels.
TEST(Bmp, SuiteEncodingsOfOnePictureAgree) {
    // Files are compared only within their group. Depths with fewer bits per channel round the
    // colours, so the same picture need not decode to equal pixels across groups.
    const std::vector<std::vector<const char*>> groups = {
        {"pal8.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8os2.bmp", "pal8v4.bmp", "pal8v5.bmp",
         "pal8-0.bmp"},
        {"pal4.bmp", "pal4rle.bmp"},
        {"rgb24.bmp", "rgb24pal.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb32bfdef.bmp"},
        {"rgb16-565.bmp", "rgb16-565pal.bmp"},
        {"rgb16.bmp", "rgb16bfdef.bmp"},
    };
    for (const auto& group : groups) {
        auto first = DecodeBmp(ReadAll(Corpus(std::string("bmp/bmpsuite/g/") + group[0])));
        ASSERT_TRUE(first.Ok()) << group[0];
        for (const char* name : group) {
            auto other = DecodeBmp(ReadAll(Corpus(std::string("bmp/bmpsuite/g/") + name)));
            ASSERT_TRUE(other.Ok()) << name;
            EXPECT_EQ(other->width, first->width) << name;
            EXPECT_EQ(other->height, first->height) << name;
            // Comparing inside EXPECT_TRUE makes a failure print the file's name without a dump of
            // pixel values.
            EXPECT_TRUE(other->argb == first->argb) << name;
        }
    }
}

TEST(Bmp, EverySuiteGoodFileLoads) {
    // The folder is listed at run time, so a file added to it is tested without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(Corpus("bmp/bmpsuite/g"))) {
        auto image = DecodeBmp(ReadAll(entry.path()));
        ASSERT_TRUE(image.Ok()) << entry.path();
        EXPECT_GT(image->width, 0);
    }
}

TEST(Bmp, SuiteBadFilesAreRefused) {
    for (const char* name : {"badbitcount.bmp", "badheadersize.bmp", "badplanes.bmp",
                             "badwidth.bmp", "reallybig.bmp", "rletopdown.bmp", "shortfile.bmp"}) {
        auto image = DecodeBmp(ReadAll(Corpus(std::string("bmp/bmpsuite/b/") + name)));
        // Only the refusal is checked, not which error comes back; EXPECT lets the remaining files
        // be tried after a failure.
        EXPECT_FALSE(image.Ok()) << name;
    }
}

TEST(Bmp, EncodersRoundTripThroughTheDecoder) {
    // Rows are padded to a multiple of 4 bytes, and widths 1 to 4 reach every case: at 24 bits
    // they need 1, 2, 3 and 0 bytes of padding, at 8 bits 3, 2, 1 and 0.
    for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 17}) {
        for (int h : {1, 2, 3}) {
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
            std::vector<std::uint8_t> indices(pixels.size());
            std::vector<std::uint32_t> palette;
            // The mask drops the carry above 24 bits, leaving the top byte zero. The multiplier is
            // odd, so all 256 entries differ and a wrong index shows as a wrong colour.
            for (int i = 0; i < 256; ++i) palette.push_back(static_cast<std::uint32_t>(i * 0x010203) & 0xFFFFFF);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // Alpha is set to 0xFF because 24-bit pixels store none and decode as opaque.
                // Pixel 1 becomes 0xFF3779B1; the odd multiplier keeps the pixels different from
                // each other.
                pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFF);
                // Wraps at 256: pixel 7 gives 259, stored as 3. At most 17 x 3 = 51 pixels are
                // made, so no index repeats.
                indices[i] = static_cast<std::uint8_t>(i * 37);
            }
            auto bmp24 = EncodeBmp24(w, h, pixels.data(), static_cast<std::size_t>(w));
            // 54 is the 14-byte file header plus the 40-byte info header. For 5 x 2 the stride is
            // 16, so the file has 54 + 32 = 86 bytes.
            EXPECT_EQ(bmp24.size(), 54 + BmpRowStride(w, 24) * h);
            auto back = DecodeBmp(bmp24);
            ASSERT_TRUE(back.Ok());
            EXPECT_TRUE(back->argb == pixels) << w << "x" << h;

            auto bmp8 = EncodeBmp8(w, h, indices.data(), static_cast<std::size_t>(w), palette);
            auto back8 = DecodeBmp(bmp8);
            ASSERT_TRUE(back8.Ok());
            // The palette's top byte is zero, while decoded pixels are opaque, so alpha is added
            // before comparing.
            for (std::size_t i = 0; i < indices.size(); ++i)
                EXPECT_EQ(back8->argb[i], 0xFF000000u | palette[indices[i]]);
        }
    }
}

} // namespace
