/*
 * Runs the GIF and PNG size readers over fixture files, short byte arrays and a corpus, comparing
 * either the size or the exact FormatError. Each result is asserted to be Ok() before its value is
 * read, and to be a failure before its error is. The two PNG readers are held to different rules:
 * GetPngSize keeps 16 bits per side and accepts a header that is cut short, while ReadPngHeader
 * gives full values and refuses one. The same two fixtures, png-70000.png and png-20-bytes.png, go
 * through both to pin that difference.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "gfx/formats/Gif.h"
#include "gfx/formats/Png.h"

using namespace gfx;

namespace {

struct Sized {
    const char* file;
    int width;
    int height;
};

struct Refused {
    const char* file;
    FormatError reason;
};

TEST(GetGifSize, WalksTheBlocksToTheFirstImageDescriptor) {
    // The byte 0x2C (44, or a comma) marks an image only where a block starts. Four of these
    // fixtures hold it elsewhere, so a plain search for it would read a size from the wrong place.
    for (Sized c : {Sized{"gif-no-table.gif", 3, 2},
                    Sized{"gif-256-table.gif", 40, 30},        // the table's own 0x2C bytes are skipped
                    Sized{"gif-small-first.gif", 10, 20},      // the image, not the 100 x 80 screen
                    Sized{"gif-2c-in-extension.gif", 50, 50},  // a delay of 44 is no separator
                    Sized{"gif-xmp-2c.gif", 200, 150},         // nor a comma in an XMP packet
                    Sized{"gif-comment-2c.gif", 31, 17}}) {    // nor one in a comment
        auto size = GetGifSize(ReadAll(Fixture(c.file)));
        ASSERT_TRUE(size.Ok()) << c.file;
        EXPECT_EQ(size->Width, c.width) << c.file;
        EXPECT_EQ(size->Height, c.height) << c.file;
    }
}

TEST(GetGifSize, StructureEndingBeforeAnImageIsUndetermined) {
    for (Refused c :
         {Refused{"gif-13-bytes.gif", FormatError::GifTruncated}, Refused{"gif-2c-last.gif", FormatError::GifTruncated},
          Refused{"gif-short-descriptor.gif", FormatError::GifTruncated},
          Refused{"gif-cut-extension.gif", FormatError::GifTruncated},
          Refused{"gif-no-image.gif", FormatError::GifNoImage}, Refused{"gif-bad-block.gif", FormatError::GifBadBlock},
          Refused{"png-named.gif", FormatError::GifBadSignature}}) {
        auto size = GetGifSize(ReadAll(Fixture(c.file)));
        ASSERT_FALSE(size.Ok()) << c.file;
        EXPECT_EQ(size.Error(), c.reason) << c.file;
        // The four reasons in the table differ only for the program; the user gets one text for
        // them all.
        EXPECT_TRUE(SizeUndetermined(size.Error())) << c.file;
        EXPECT_STREQ(UserText(size.Error()), "Image cannot be determined");
    }
    // Empty input counts as a wrong signature, not as a truncated file.
    EXPECT_EQ(GetGifSize({}).Error(), FormatError::GifBadSignature);
    // A colour table that the file does not hold.
    const std::uint8_t cut[] = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 8, 0, 0x87, 0, 0, 0, 0, 0};
    // In 0x87 the top bit announces a colour table and the low three bits, 7, give 2^8 = 256
    // entries of 3 bytes. That is 768 bytes, but only 3 follow the 13-byte header.
    EXPECT_EQ(GetGifSize(cut).Error(), FormatError::GifTruncated);
}

TEST(GetGifSize, CorpusFilesReportTheirFirstImage) {
    // Has to come before the first corpus file is read.
    SKIP_WITHOUT_CORPUS();
    auto first = GetGifSize(ReadAll(Corpus("gif/peterdn/static_nontransparent.gif")));
    ASSERT_TRUE(first.Ok());
    EXPECT_EQ(first->Width, 100);
    for (const char* name : {"animated_loop.gif", "static_transparent.gif", "animated_loop_interlaced.gif"}) {
        auto size = GetGifSize(ReadAll(Corpus(std::string("gif/peterdn/") + name)));
        ASSERT_TRUE(size.Ok()) << name;
        EXPECT_GT(size->Width, 0) << name;
        EXPECT_GT(size->Height, 0) << name;
    }
}

TEST(GetPngSize, LowSixteenBitsOfTheHeaderFields) {
    // The 20-byte file ends after 8 bytes of signature, 8 of chunk length and type, and 4 of
    // width, so its height reads as 0. A side of 0 is still a success here, so Ok() does not
    // promise a usable size.
    for (Sized c :
         {Sized{"png-5x3.png", 5, 3}, Sized{"png-70000.png", 4464, 5},            // 70000 mod 65536
          Sized{"png-65536.png", 0, 5}, Sized{"png-20-bytes.png", 0x0203, 0}}) {  // the height's bytes are missing
        auto size = GetPngSize(ReadAll(Fixture(c.file)));
        ASSERT_TRUE(size.Ok()) << c.file;
        EXPECT_EQ(size->Width, c.width) << c.file;
        EXPECT_EQ(size->Height, c.height) << c.file;
    }
    for (const char* file : {"gif-no-table.gif", "bmp-24bit.bmp"}) {
        auto size = GetPngSize(ReadAll(Fixture(file)));
        ASSERT_FALSE(size.Ok()) << file;
        EXPECT_EQ(size.Error(), FormatError::PngBadSignature);
        EXPECT_STREQ(UserText(size.Error()), "Image cannot be determined");
    }
    // Seven bytes of the signature are not the signature.
    const auto png = ReadAll(Fixture("png-5x3.png"));
    EXPECT_FALSE(GetPngSize(std::span(png.data(), 7)).Ok());
    // The bare signature is enough, although neither side is there to read.
    EXPECT_TRUE(GetPngSize(std::span(png.data(), 8)).Ok());
}

TEST(GetPngSize, PngSuiteSizes) {
    SKIP_WITHOUT_CORPUS();
    for (Sized c : {Sized{"png/pngsuite/basn2c08.png", 32, 32}, Sized{"png/pngsuite/s01n3p01.png", 1, 1},
                    Sized{"png/pngsuite/s39n3p04.png", 39, 39}}) {
        auto size = GetPngSize(ReadAll(Corpus(c.file)));
        ASSERT_TRUE(size.Ok()) << c.file;
        EXPECT_EQ(size->Width, c.width) << c.file;
        EXPECT_EQ(size->Height, c.height) << c.file;
    }
}

TEST(ReadPngHeader, FullWidthDepthAndColourType) {
    auto header = ReadPngHeader(ReadAll(Fixture("png-70000.png")));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->Width, 70000u);
    EXPECT_EQ(header->Height, 5u);
    EXPECT_EQ(header->BitsPerPixel(), 8);  // 8-bit grey
    // GetPngSize takes this same file; here the missing height is a refusal.
    EXPECT_FALSE(ReadPngHeader(ReadAll(Fixture("png-20-bytes.png"))).has_value());
    EXPECT_FALSE(ReadPngHeader(ReadAll(Fixture("gif-no-table.gif"))).has_value());
}

}  // namespace
