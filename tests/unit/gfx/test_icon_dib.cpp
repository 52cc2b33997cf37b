/*
 * Builds small icon bitmaps byte by byte and checks what DecodeIconDib makes of them: the pixels
 * for good ones, the FormatError for broken ones. A test changes fields of an IconBitmap, Bytes()
 * lays them out as a file would, and the decoder sees only that byte string. The header fields are
 * written as given, without being matched to the pixel data, which is how a test makes a bitmap
 * that contradicts itself. The picture data is 2 x 2 pixels in each case, whatever Width and
 * StoredHeight say.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gfx/formats/Dib.h"

using namespace gfx;

namespace {

// Appends the low 16 bits, low byte first; higher bits are dropped, which Put32 relies on no
// further than its own masking.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}
// Low half first, so 0x11223344 is stored as 44 33 22 11.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A headless icon bitmap of 2 x 2 pixels as an icon file holds it: the 40-byte header with the
// stored height doubled, the palette, the colour rows and the AND mask rows, both bottom first.
struct IconBitmap {
    // Also sets how many header bytes are kept: a value under 40 cuts the fields off, a larger one
    // pads them with zeros.
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 2;
    // Counts the colour rows and the mask rows together, 2 + 2.
    std::int32_t StoredHeight = 4;
    std::uint16_t Planes = 1;
    std::uint16_t Bits = 24;
    std::uint32_t Compression = kBiRgb;
    // Goes into the header only; Palette is written in full whatever this says, so a test sets
    // both.
    std::uint32_t ColoursUsed = 0;
    std::vector<std::uint32_t> Palette;           // 0x00RRGGBB
    std::vector<std::uint32_t> Colours;           // per pixel, top row first: an index or 0xAARRGGBB
    // Values must be 0 or 1, because they are shifted straight into mask bits.
    std::vector<int> Transparent = {1, 0, 0, 0};  // the mask, top row first
    bool WithMask = true;

    // Colours and Transparent must hold four entries each, since they are indexed without a check.
    // A bit count other than 4, 24 or 32 yields empty colour rows.
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> out;
        Put32(out, HeaderSize);
        Put32(out, static_cast<std::uint32_t>(Width));
        Put32(out, static_cast<std::uint32_t>(StoredHeight));
        Put16(out, Planes);
        Put16(out, Bits);
        Put32(out, Compression);
        for (int i = 0; i < 5; ++i) Put32(out, i == 3 ? ColoursUsed : 0);  // size, resolution, used, important
        // The fields above come to exactly 40 bytes, so the default size changes nothing.
        out.resize(HeaderSize, 0);
        for (std::uint32_t c : Palette) Put32(out, c);
        for (int y = 1; y >= 0; --y) {  // bottom row first
            std::vector<std::uint8_t> row;
            for (int x = 0; x < 2; ++x) {
                const std::uint32_t c = Colours[static_cast<std::size_t>(y * 2 + x)];
                // Blue goes first: 0x112233 becomes 33 22 11.
                if (Bits == 24) {
                    row.push_back(c & 0xFF);
                    row.push_back((c >> 8) & 0xFF);
                    row.push_back((c >> 16) & 0xFF);
                }
                if (Bits == 32) Put32(row, c);
                if (Bits == 4) {
                    // The left pixel takes the high half of the byte, so indices 1 and 2 make
                    // 0x12.
                    if (x == 0) row.push_back(static_cast<std::uint8_t>(c << 4));
                    else row.back() |= c;
                }
            }
            // Rows end on a 4-byte boundary: at 24 bits 6 bytes grow to 8, at 4 bits 1 grows to 4,
            // and at 32 bits the 8 stay as they are.
            row.resize((row.size() + 3) / 4 * 4, 0);
            out.insert(out.end(), row.begin(), row.end());
        }
        if (WithMask)
            for (int y = 1; y >= 0; --y) {
                // The leftmost pixel is the top bit, so {1, 0} gives 0x80. Three zero bytes then
                // fill the mask row to 4.
                const int bits = (Transparent[y * 2] << 7) | (Transparent[y * 2 + 1] << 6);
                for (int b : {bits, 0, 0, 0}) out.push_back(static_cast<std::uint8_t>(b));
            }
        return out;
    }
};

TEST(IconDib, MaskMakesPixelsTransparent) {
    IconBitmap bitmap;
    bitmap.Colours = {0x112233, 0x445566, 0x778899, 0xAABBCC};
    auto image = DecodeIconDib(bitmap.Bytes());
    ASSERT_TRUE(image.Ok()) << static_cast<int>(image.Error());
    ASSERT_EQ(image->Width, 2);
    ASSERT_EQ(image->Height, 2);  // half the stored height
    // A masked pixel becomes 0 altogether; its colour 0x112233 is not kept under the zero alpha.
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0, 0xFF445566, 0xFF778899, 0xFFAABBCC}));
    auto shape = ReadIconDibShape(bitmap.Bytes());
    ASSERT_TRUE(shape.Ok());
    EXPECT_EQ(shape->BitCount, 24);
}

TEST(IconDib, PaletteIndices) {
    IconBitmap bitmap;
    bitmap.Bits = 4;
    bitmap.ColoursUsed = 3;
    bitmap.Palette = {0x000000, 0xFF0000, 0x00FF00};
    bitmap.Colours = {1, 2, 0, 7};  // 7 lies beyond the palette: black
    bitmap.Transparent = {0, 0, 0, 1};
    auto image = DecodeIconDib(bitmap.Bytes());
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF000000, 0}));
}

TEST(IconDib, ThirtyTwoBitsKeepTheirAlphaOrFallBackToTheMask) {
    IconBitmap alpha;
    alpha.Bits = 32;
    alpha.Colours = {0x80102030, 0xFF405060, 0x00000000, 0x01020304};
    alpha.WithMask = false;  // alpha needs no mask
    auto image = DecodeIconDib(alpha.Bytes());
    ASSERT_TRUE(image.Ok());
    // Pixels come back exactly as stored: 0x80102030 is not multiplied by its alpha, and the one
    // pixel with alpha 0 stays transparent beside the others.
    EXPECT_EQ(image->Pixels, alpha.Colours);

    // Every alpha byte 0: an older icon that relies on its mask alone.
    IconBitmap old = alpha;
    old.Colours = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    old.WithMask = true;
    auto masked = DecodeIconDib(old.Bytes());
    ASSERT_TRUE(masked.Ok());
    EXPECT_EQ(masked->Pixels, (std::vector<std::uint32_t>{0, 0xFF405060, 0xFF708090, 0xFFA0B0C0}));
    // The same without a mask is opaque throughout.
    old.WithMask = false;
    auto opaque = DecodeIconDib(old.Bytes());
    ASSERT_TRUE(opaque.Ok());
    EXPECT_EQ(opaque->Pixels, (std::vector<std::uint32_t>{0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0}));
}

TEST(IconDib, RefusesBrokenBitmapsWithTheirReason) {
    IconBitmap good;
    good.Colours = {1, 2, 3, 4};
    // The base must decode, or the refusals below could have a cause other than the single change.
    ASSERT_TRUE(DecodeIconDib(good.Bytes()).Ok());
    struct Bad {
        const char* what;
        IconBitmap bitmap;
        FormatError reason;
    };
    // Changes a copy, so each case starts from the same good bitmap.
    auto with = [&](auto change) {
        IconBitmap b = good;
        change(b);
        return b;
    };
    // Some cases also lack the pixel data their header calls for, such as the 3-bit one and the
    // one that is too wide. They must still report the header's fault, so those checks have to
    // come before the one for truncation.
    const Bad cases[] = {
        {"unknown header size", with([](IconBitmap& b) { b.HeaderSize = 20; }), FormatError::BmpBadHeaderSize},
        {"two planes", with([](IconBitmap& b) { b.Planes = 2; }), FormatError::BmpBadPlanes},
        {"3 bits", with([](IconBitmap& b) { b.Bits = 3; }), FormatError::BmpBadBitCount},
        {"run lengths", with([](IconBitmap& b) { b.Compression = kBiRle8; }), FormatError::BmpBadCompression},
        {"unknown compression", with([](IconBitmap& b) { b.Compression = 9; }), FormatError::BmpBadCompression},
        {"stored height 1", with([](IconBitmap& b) { b.StoredHeight = 1; }), FormatError::BmpBadDimensions},
        {"top-down", with([](IconBitmap& b) { b.StoredHeight = -4; }), FormatError::BmpBadDimensions},
        {"width 0", with([](IconBitmap& b) { b.Width = 0; }), FormatError::BmpBadDimensions},
        {"wider than an icon can be", with([](IconBitmap& b) { b.Width = kMaxIconSide + 1; }),
         FormatError::BmpTooLarge},
        {"no mask at 24 bits", with([](IconBitmap& b) { b.WithMask = false; }), FormatError::BmpTruncated},
        {"more colours than 4 bits index", with([](IconBitmap& b) {
             b.Bits = 4;
             b.ColoursUsed = 17;
             // All 17 entries are really there, so the count is refused and not a missing palette.
             b.Palette.assign(17, 0);
         }),
         FormatError::BmpBadPalette},
    };
    for (const Bad& c : cases) {
        auto image = DecodeIconDib(c.bitmap.Bytes());
        ASSERT_FALSE(image.Ok()) << c.what;
        EXPECT_EQ(image.Error(), c.reason) << c.what;
    }
    // Every prefix short of the mask is refused, none read past the end.
    const auto bytes = good.Bytes();
    // The whole is 40 + 2 * 8 + 2 * 4 = 64 bytes, so lengths 0 to 63 are tried.
    for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(DecodeIconDib(std::span(bytes.data(), n)).Ok()) << n;
}

}  // namespace
