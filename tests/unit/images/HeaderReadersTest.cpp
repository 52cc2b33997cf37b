#include <gtest/gtest.h>

#include <sstream>

#include "TestFiles.h"
#include "images/core/HeaderReaders.h"

using namespace images;

namespace {

struct Case {
    const char* file;
    int width;
    int height;
};

TEST(GetGifSize, ScansForTheFirstSeparatorAfterTheTable) {
    const Case cases[] = {
        {"gif-no-table.gif", 3, 2},
        {"gif-256-table.gif", 40, 30},           // the table's own 0x2C bytes are skipped
        {"gif-small-first.gif", 10, 20},         // the image, not the 100 x 80 screen
        {"gif-2c-in-extension.gif", 7, 9},       // the delay byte is taken as the separator
        {"gif-13-bytes.gif", 0, 0},
        {"gif-2c-last.gif", 0, 0},
        {"gif-short-descriptor.gif", 0, 0},
        {"png-named.gif", 0, 0},                 // PNG bytes fail the "GIF" check
        {"no-such-file.gif", 0, 0},
    };
    for (const Case& c : cases) {
        ImageSize size = GetGifSize(Fixture(c.file));
        EXPECT_EQ(size.width, c.width) << c.file;
        EXPECT_EQ(size.height, c.height) << c.file;
    }
    EXPECT_EQ(GetGifSize(""), ImageSize{});
}

TEST(GetGifSize, CorpusFilesReportTheirFirstImage) {
    EXPECT_EQ(GetGifSize(Corpus("gif/peterdn/static_nontransparent.gif")).width, 100);
    for (const char* name : {"animated_loop.gif", "static_transparent.gif", "animated_loop_interlaced.gif"}) {
        ImageSize size = GetGifSize(Corpus(std::string("gif/peterdn/") + name));
        EXPECT_GT(size.width, 0) << name;
        EXPECT_GT(size.height, 0) << name;
    }
}

TEST(GetPngSize, LowSixteenBitsOfTheHeaderFields) {
    const Case cases[] = {
        {"png-5x3.png", 5, 3},
        {"png-70000.png", 4464, 5},   // 70000 mod 65536
        {"png-65536.png", 0, 5},
        {"png-20-bytes.png", 0x0203, 0},
        {"gif-no-table.gif", 0, 0},   // signature differs
    };
    for (const Case& c : cases) {
        auto size = GetPngSize(Fixture(c.file));
        ASSERT_TRUE(size.Ok()) << c.file;
        EXPECT_EQ(size->width, c.width) << c.file;
        EXPECT_EQ(size->height, c.height) << c.file;
    }
    auto missing = GetPngSize("/no/such/file.png");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().Text(), "Cannot open file /no/such/file.png");
}

TEST(GetPngSize, PngSuiteSizes) {
    for (Case c : {Case{"png/pngsuite/basn2c08.png", 32, 32}, Case{"png/pngsuite/s01n3p01.png", 1, 1},
                   Case{"png/pngsuite/s39n3p04.png", 39, 39}}) {
        auto size = GetPngSize(Corpus(c.file));
        ASSERT_TRUE(size.Ok()) << c.file;
        EXPECT_EQ(size->width, c.width) << c.file;
        EXPECT_EQ(size->height, c.height) << c.file;
    }
}

TEST(ReadWordBE, FirstByteHighAndZeroWhenShort) {
    std::istringstream two(std::string("\x12\x34\x56", 3));
    EXPECT_EQ(ReadWordBE(two), 0x1234);
    EXPECT_EQ(ReadWordBE(two), 0);
}

TEST(GetJpegSize, FrameSizeFromTheHeader) {
    const Case cases[] = {
        {"jpeg-1x1.jpg", 1, 1},
        {"jpeg-progressive.jpg", 48, 32},
        {"jpeg-grey.jpg", 256, 16},
        {"jpeg-capital.JPG", 48, 32},
    };
    for (const Case& c : cases) {
        auto size = GetJpegSize(Fixture(c.file));
        ASSERT_TRUE(size.Ok()) << c.file << " " << size.Error().Text();
        EXPECT_EQ(size->width, c.width) << c.file;
        EXPECT_EQ(size->height, c.height) << c.file;
    }
    auto cmyk = GetJpegSize(Corpus("jpeg/pillow/pil_sample_cmyk.jpg"));
    ASSERT_TRUE(cmyk.Ok());
    EXPECT_GT(cmyk->width, 0);
}

TEST(GetJpegSize, FailuresCarryLibjpegsCode) {
    for (const char* name : {"jpeg-corrupt.jpg", "jpeg-not-jpeg.jpg", "png-5x3.png"}) {
        auto size = GetJpegSize(Fixture(name));
        ASSERT_FALSE(size.Ok()) << name;
        EXPECT_EQ(size.Error().kind, ImageErrorKind::Jpeg) << name;
        EXPECT_GT(size.Error().jpegCode, 0) << name;
        EXPECT_EQ(size.Error().Text(), "JPEG error #" + std::to_string(size.Error().jpegCode));
    }
    auto missing = GetJpegSize("/no/such/file.jpg");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().Text(), "Cannot open file /no/such/file.jpg");
}

} // namespace
