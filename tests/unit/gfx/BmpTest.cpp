/*
 * Tests BMP decoding, size reading and encoding without trusting any one of them alone. The
 * decoder is held first to a picture known by formula, then to error codes for damaged files, and
 * then serves as the judge of what the two encoders write. Size readers run beside it on the same
 * bytes and must agree with it. Tests over the larger corpus call SKIP_WITHOUT_CORPUS before they
 * open any of its files, while the others use fixtures or data made in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFiles.h"
#include "gfx/formats/Bmp.h"

using namespace gfx;

namespace {

// The fixtures' picture: 7 x 3, pixel (x, y) is colour (x + 2y) mod n.
constexpr int kW = 7, kH = 3;
// Opaque ARGB red, green, blue and white. Pixel (6, 2) gives 6 + 4 = 10, which is index 2, blue,
// in a four-colour file and index 0, red, in the two-colour one.
constexpr std::uint32_t kColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

struct Variant {
    const char* file;
    // The modulus n of the picture's formula. It must lie between 1 and 4, because the remainder
    // indexes kColours.
    int colours;
};

class BmpVariant : public testing::TestWithParam<Variant> {};

TEST_P(BmpVariant, DecodesTheKnownPicture) {
    auto bytes = ReadAll(Fixture(GetParam().file));
    // Stops on an empty buffer, so that a fixture without bytes is not mistaken for a refusal by
    // the decoder.
    ASSERT_FALSE(bytes.empty());
    auto image = DecodeBmp(bytes);
    ASSERT_TRUE(image.Ok());
    // The size is asserted before the pixels because the loop indexes with kW and kH; a smaller
    // image would be read past its end.
    ASSERT_EQ(image->Width, kW);
    ASSERT_EQ(image->Height, kH);
    // One formula serves every variant, so the file's row order and padding must not show in
    // Pixels: row y starts at y * 7.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            EXPECT_EQ(image->Pixels[y * kW + x], kColours[(x + 2 * y) % GetParam().colours]) << x << "," << y;
    auto size = ReadBmpSize(bytes);
    ASSERT_TRUE(size.Ok());
    EXPECT_EQ(size->Width, kW);
    EXPECT_EQ(size->Height, kH);
}

// The 1-bit file takes 2 because one bit can select only two colours.
INSTANTIATE_TEST_SUITE_P(Variants, BmpVariant,
                         testing::Values(Variant{"bmp-1bit.bmp", 2}, Variant{"bmp-4bit.bmp", 4},
                                         Variant{"bmp-8bit.bmp", 4}, Variant{"bmp-8bit-topdown.bmp", 4},
                                         Variant{"bmp-os2.bmp", 4}, Variant{"bmp-rle4.bmp", 4},
                                         Variant{"bmp-rle8.bmp", 4}, Variant{"bmp-16bit.bmp", 4},
                                         Variant{"bmp-16bit-565.bmp", 4}, Variant{"bmp-24bit.bmp", 4},
                                         Variant{"bmp-32bit.bmp", 4}, Variant{"bmp-32bit-fields.bmp", 4}));

TEST(Bmp, RefusesBrokenFilesWithTheirReason) {
    struct Broken {
        const char* file;
        FormatError reason;
    };
    // The list ends with a sound PNG, which must fail on its signature like a damaged BMP.
    for (Broken b : {Broken{"bmp-bad-signature.bmp", FormatError::BmpBadSignature},
                     Broken{"bmp-bad-bits.bmp", FormatError::BmpBadBitCount},
                     Broken{"bmp-bad-compression.bmp", FormatError::BmpBadCompression},
                     Broken{"bmp-truncated.bmp", FormatError::BmpTruncated},
                     // 1 KB of run lengths declaring 16384 x 8192 that run out before their end.
                     Broken{"bmp-rle8-cut-huge.bmp", FormatError::BmpTruncated},
                     Broken{"bmp-zero-width.bmp", FormatError::BmpBadDimensions},
                     Broken{"png-5x3.png", FormatError::BmpBadSignature}}) {
        auto bytes = ReadAll(Fixture(b.file));
        auto image = DecodeBmp(bytes);
        ASSERT_FALSE(image.Ok()) << b.file;
        EXPECT_EQ(image.Error(), b.reason) << b.file;
        // The reasons differ for the code, but the user sees the same text for each of them.
        EXPECT_STREQ(UserText(image.Error()), "Bitmap image is not valid");
    }
    // Every prefix of a good file short of its last pixel is refused, none read past the end.
    auto good = ReadAll(Fixture("bmp-24bit.bmp"));
    // A row of 7 pixels takes 21 bytes and 3 of padding. The longest prefix tried lacks 4 bytes,
    // so it loses one byte of a pixel; shorter cuts would lose only padding.
    for (std::size_t n = 0; n + 3 < good.size(); ++n) EXPECT_FALSE(DecodeBmp(std::span(good.data(), n)).Ok()) << n;
    // A run-length file cut anywhere before its end mark is refused, and its size with it; the
    // size is read without decoding, so it agrees with the decoder on every prefix.
    auto runs = ReadAll(Fixture("bmp-rle8.bmp"));
    // Without this, a reader that refused everything would pass the loop below.
    ASSERT_TRUE(gfx::MeasureBmpFile(runs).Ok());
    // The longest prefix tried drops the last two bytes, the length of a run-length end mark.
    for (std::size_t n = 0; n + 2 <= runs.size(); ++n) {
        const std::span part(runs.data(), n);
        EXPECT_EQ(DecodeBmp(part).Ok(), gfx::MeasureBmpFile(part).Ok()) << n;
        EXPECT_FALSE(gfx::MeasureBmpFile(part).Ok()) << n;
    }
}

// Files of the BMP suite that hold the same picture in different encodings decode to the same
// pixels.
TEST(Bmp, SuiteEncodingsOfOnePictureAgree) {
    // Only files that can match bit for bit share a group: 5-6-5 and 5-5-5 pixels keep different
    // precision in green, so they stand apart. The first name in each group is the reference for
    // the rest.
    const std::vector<std::vector<const char*>> groups = {
        {"pal8.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8os2.bmp", "pal8v4.bmp", "pal8v5.bmp", "pal8-0.bmp"},
        {"pal4.bmp", "pal4rle.bmp"},
        {"rgb24.bmp", "rgb24pal.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb32bfdef.bmp"},
        {"rgb16-565.bmp", "rgb16-565pal.bmp"},
        {"rgb16.bmp", "rgb16bfdef.bmp"},
    };
    SKIP_WITHOUT_CORPUS();
    for (const auto& group : groups) {
        auto first = DecodeBmp(ReadAll(Corpus(std::string("bmp/bmpsuite/g/") + group[0])));
        ASSERT_TRUE(first.Ok()) << group[0];
        for (const char* name : group) {
            auto other = DecodeBmp(ReadAll(Corpus(std::string("bmp/bmpsuite/g/") + name)));
            ASSERT_TRUE(other.Ok()) << name;
            EXPECT_EQ(other->Width, first->Width) << name;
            EXPECT_EQ(other->Height, first->Height) << name;
            EXPECT_TRUE(other->Pixels == first->Pixels) << name;
        }
    }
}

TEST(Bmp, EverySuiteGoodFileLoads) {
    SKIP_WITHOUT_CORPUS();
    // No names are listed, so whatever lies in this directory must decode, and a stray file added
    // there fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(Corpus("bmp/bmpsuite/g"))) {
        auto image = DecodeBmp(ReadAll(entry.path()));
        ASSERT_TRUE(image.Ok()) << entry.path();
        EXPECT_GT(image->Width, 0);
    }
}

TEST(Bmp, SuiteBadFilesAreRefused) {
    struct Bad {
        const char* name;
        FormatError reason;
    };
    SKIP_WITHOUT_CORPUS();
    // BMP does not allow run lengths in a top-down file, so rletopdown.bmp is expected to fail on
    // its compression, not on its negative height.
    for (Bad b :
         {Bad{"badbitcount.bmp", FormatError::BmpBadBitCount}, Bad{"badheadersize.bmp", FormatError::BmpBadHeaderSize},
          Bad{"badplanes.bmp", FormatError::BmpBadPlanes}, Bad{"badwidth.bmp", FormatError::BmpBadDimensions},
          Bad{"reallybig.bmp", FormatError::BmpTooLarge}, Bad{"rletopdown.bmp", FormatError::BmpBadCompression},
          Bad{"shortfile.bmp", FormatError::BmpTruncated}}) {
        auto image = DecodeBmp(ReadAll(Corpus(std::string("bmp/bmpsuite/b/") + b.name)));
        ASSERT_FALSE(image.Ok()) << b.name;
        EXPECT_EQ(image.Error(), b.reason) << b.name;
    }
}

TEST(Bmp, EncodersRoundTripThroughTheDecoder) {
    // The widths cover each case of padding to 4 bytes. At 24 bits, widths 1, 2, 3 and 4 need 1,
    // 2, 3 and 0 bytes.
    for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 17}) {
        for (int h : {1, 2, 3}) {
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w * h));
            std::vector<std::uint8_t> indices(pixels.size());
            std::vector<std::uint32_t> palette;
            // The multiplier is odd, so all 256 entries stay distinct after the mask and a wrong
            // index shows as a wrong colour. The top byte is left 0, though the decoder must
            // return 0xFF there.
            for (int i = 0; i < 256; ++i) palette.push_back(static_cast<std::uint32_t>(i * 0x010203) & 0xFFFFFF);
            for (std::size_t i = 0; i < pixels.size(); ++i) {
                // Alpha is forced to 0xFF because 24-bit rows cannot store it and the comparison
                // is exact.
                pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u & 0xFFFFFF);
                // Wraps modulo 256, so i = 7 gives 259 - 256 = 3. The largest picture has 51
                // pixels, and their indices are all different.
                indices[i] = static_cast<std::uint8_t>(i * 37);
            }
            auto bmp24 = EncodeBmp24(w, h, pixels.data(), static_cast<std::size_t>(w));
            // 54 is the 14-byte file header plus the 40-byte info header. At 5 x 3 a row is 15
            // bytes padded to 16, giving 54 + 48 = 102.
            EXPECT_EQ(bmp24.size(), 54 + BmpRowStride(w, 24) * h);
            auto back = DecodeBmp(bmp24);
            ASSERT_TRUE(back.Ok());
            EXPECT_TRUE(back->Pixels == pixels) << w << "x" << h;

            auto bmp8 = EncodeBmp8(w, h, indices.data(), static_cast<std::size_t>(w), palette);
            auto back8 = DecodeBmp(bmp8);
            ASSERT_TRUE(back8.Ok());
            for (std::size_t i = 0; i < indices.size(); ++i)
                EXPECT_EQ(back8->Pixels[i], 0xFF000000u | palette[indices[i]]);
        }
    }
}

}  // namespace
