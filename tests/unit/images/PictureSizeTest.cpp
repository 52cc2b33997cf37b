/*
 * Checks the icon and metafile size readers on corpus files, on generated fixtures and on damaged
 * copies. Each reader gets a file's bytes and returns a size in pixels or an error with a fixed
 * text. Metafiles carry physical measures, so their expected pixels come from a conversion at 96
 * per inch. The refusal tests start from good files and shorten them or change a field.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestFiles.h"
#include "platform/formats/Ico.h"
#include "platform/formats/Metafile.h"

using namespace platform::formats;

namespace {

struct Case {
    const char* path;
    int width;
    int height;
};

TEST(IcoSize, FirstImageOfTheDirectory) {
    for (Case c : {Case{"ico/pillow/hopper.ico", 16, 16}, Case{"ico/pillow/hopper_256x256.ico", 256, 256},
                   Case{"ico/pillow/python.ico", 16, 16}, Case{"ico/pillow/black_and_white.ico", 16, 16}}) {
        auto size = ReadIcoSize(ReadAll(Corpus(c.path)));
        ASSERT_TRUE(size.Ok()) << c.path;
        EXPECT_EQ(size->width, c.width) << c.path;
        EXPECT_EQ(size->height, c.height) << c.path;
    }
}

TEST(IcoSize, RefusesWhatIsNoIcon) {
    // Cursors (type 2), an empty directory, and other formats.
    for (const char* path : {"ico/pillow/deerstalker.cur", "ico/pillow/no_cursors.cur", "bmp/bmpsuite/g/pal8.bmp"}) {
        auto size = ReadIcoSize(ReadAll(Corpus(path)));
        ASSERT_FALSE(size.Ok()) << path;
        EXPECT_STREQ(FormatErrorText(size.Error()), "Icon image is not valid");
    }
    // A directory entry that points past the end of the file.
    auto bytes = ReadAll(Corpus("ico/pillow/hopper.ico"));
    // One byte is missing from the end here. The next line keeps 21 bytes, one less than the
    // 6-byte header and a single 16-byte entry need.
    EXPECT_FALSE(ReadIcoSize(std::span(bytes.data(), bytes.size() - 1)).Ok());
    EXPECT_FALSE(ReadIcoSize(std::span(bytes.data(), 21)).Ok());
}

TEST(MetafileSize, SameDrawingSameSizeInBothFormats) {
    // The placeable header's box is 1369 units at 1200 per inch; the EMF frame 28.99 mm.
    for (const char* path : {"wmf/drawing.wmf", "wmf/drawing.emf"}) {
        auto size = ReadMetafileSize(ReadAll(Corpus(path)));
        ASSERT_TRUE(size.Ok()) << path;
        // Both routes round up to 110: 1369 / 1200 * 96 is 109.52, and 28.99 / 25.4 * 96 is
        // 109.57.
        EXPECT_EQ(size->width, 110) << path;
        EXPECT_EQ(size->height, 110) << path;
    }
}

TEST(PictureSize, GeneratedFixtures) {
    auto ico = ReadIcoSize(ReadAll(Fixture("ico-32.ico")));
    ASSERT_TRUE(ico.Ok());
    EXPECT_EQ(ico->width, 32);
    EXPECT_EQ(ico->height, 32);
    for (const char* name : {"wmf-192x96.wmf", "emf-192x96.emf"}) {
        auto size = ReadMetafileSize(ReadAll(Fixture(name)));
        ASSERT_TRUE(size.Ok()) << name;
        EXPECT_EQ(size->width, 192) << name;
        EXPECT_EQ(size->height, 96) << name;
    }
}

TEST(MetafileSize, EmptyEmfFrameFallsBackToBounds) {
    auto bytes = ReadAll(Corpus("wmf/drawing.emf"));
    // The frame is four 32-bit values, at bytes 24 to 39, right after the bounds at 8 to 23. With
    // all of them zero it has no extent, and the size must come from the bounds and the device
    // measures.
    std::memset(bytes.data() + 24, 0, 16);  // rclFrame
    auto size = ReadMetafileSize(bytes);
    // The width is 1626 * 216 / 10205 = 34.42 mm, and 34.42 / 25.4 * 96 = 130.1.
    ASSERT_TRUE(size.Ok());
    // Bounds -256..1369 (1626 px) on a 10205 px / 216 mm reference device: 34.42 mm, 130 px.
    EXPECT_EQ(size->width, 130);
}

TEST(MetafileSize, RefusesBrokenHeaders) {
    auto wmf = ReadAll(Corpus("wmf/drawing.wmf"));
    auto emf = ReadAll(Corpus("wmf/drawing.emf"));
    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});
    // 30 bytes hold the 22-byte placeable header but only part of the 18-byte standard header
    // behind it.
    bad.push_back(std::vector<std::uint8_t>(wmf.begin(), wmf.begin() + 30));
    bad.push_back(wmf); bad.back()[20] ^= 1;   // checksum
    bad.push_back(wmf); bad.back()[14] = 0; bad.back()[15] = 0;  // zero units per inch
    // Offset 24 is two bytes into the standard header, where its length in 16-bit words belongs;
    // the valid value is 9.
    bad.push_back(wmf); bad.back()[24] = 5;    // standard header length
    bad.push_back(emf); bad.back()[40] = 'X';  // signature
    // One byte short of the 88 that the smallest EMF header takes.
    bad.push_back(std::vector<std::uint8_t>(emf.begin(), emf.begin() + 87));
    bad.push_back(ReadAll(Corpus("bmp/bmpsuite/g/pal8.bmp")));
    for (std::size_t i = 0; i < bad.size(); ++i) {
        auto size = ReadMetafileSize(bad[i]);
        // The index in the message is the position in the push_back order above, counted from 0.
        ASSERT_FALSE(size.Ok()) << i;
        EXPECT_STREQ(FormatErrorText(size.Error()), "Metafile is not valid");
    }
}

} // namespace
