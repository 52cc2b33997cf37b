/*
 * Checks how the picture size in pixels is read from the raw bytes of icons and metafiles, and
 * which error comes back when the bytes are refused. The bytes come from corpus files, from
 * generated fixtures or from small arrays built in the test, and go straight to ReadIcoSize or
 * ReadMetafileSize. Tests that read the corpus begin with SKIP_WITHOUT_CORPUS, so the hand-built
 * and generated cases still run without it. The refusal tests also pin the one user text that the
 * different reasons of a format share.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TestFiles.h"
#include "gfx/formats/Ico.h"
#include "gfx/formats/Metafile.h"

using namespace gfx;

namespace {

struct Case {
    const char* path;
    int width;
    int height;
};

TEST(IcoSize, FirstImageOfTheDirectory) {
    SKIP_WITHOUT_CORPUS();
    // An ICO entry has one byte each for width and height and writes 256 as 0, so the 256 x 256
    // file shows that such a 0 does not come back as the size.
    for (Case c : {Case{"ico/pillow/hopper.ico", 16, 16}, Case{"ico/pillow/hopper_256x256.ico", 256, 256},
                   Case{"ico/pillow/python.ico", 16, 16}, Case{"ico/pillow/black_and_white.ico", 16, 16}}) {
        auto size = ReadIcoSize(ReadAll(Corpus(c.path)));
        ASSERT_TRUE(size.Ok()) << c.path;
        EXPECT_EQ(size->Width, c.width) << c.path;
        EXPECT_EQ(size->Height, c.height) << c.path;
    }
}

// Hand-built directories, each refused with its reason.
TEST(IcoSize, RefusesWhatIsNoIcon) {
    // Reserved 0, type 1, one entry of 1 x 1 whose 4 image bytes lie at offset 22.
    const std::vector<std::uint8_t> good = {
        0,    0,    1,    0,   1, 0,                     // header: reserved, type, count
        1,    1,    0,    0,   1, 0, 32, 0, 4, 0, 0, 0,  // width, height, colours, reserved, planes, bits, size
        22,   0,    0,    0,                             // offset
        0xAA, 0xBB, 0xCC, 0xDD};                         // the image's bytes
    ASSERT_TRUE(ReadIcoSize(good).Ok());
    // Changes one byte of a copy, so a refusal can only come from that byte; the unchanged bytes
    // were accepted just above.
    auto with = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct Bad {
        const char* what;
        std::vector<std::uint8_t> bytes;
        FormatError reason;
    };
    // The header takes 6 bytes and the entry 16, so 21 bytes stop one short of a whole directory.
    // The image lies at 22 to 25, so dropping the last byte leaves the entry reaching past the
    // end. Byte 14 starts the entry's size and byte 18 its offset.
    const Bad cases[] = {
        {"empty", {}, FormatError::IcoTruncated},
        {"header only", {0, 0, 1, 0}, FormatError::IcoTruncated},
        {"reserved word set", with(0, 1), FormatError::IcoBadType},
        {"a cursor", with(2, 2), FormatError::IcoBadType},
        {"no images", with(4, 0), FormatError::IcoNoImages},
        {"directory cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 21), FormatError::IcoTruncated},
        {"image cut short", std::vector<std::uint8_t>(good.begin(), good.end() - 1), FormatError::IcoEntryOutside},
        {"empty image", with(14, 0), FormatError::IcoEntryOutside},
        {"image offset past the end", with(18, 200), FormatError::IcoEntryOutside},
    };
    for (const Bad& c : cases) {
        auto size = ReadIcoSize(c.bytes);
        ASSERT_FALSE(size.Ok()) << c.what;
        EXPECT_EQ(size.Error(), c.reason) << c.what;
        EXPECT_STREQ(UserText(size.Error()), "Icon image is not valid");
    }
    // The directory reader keeps an icon whose one image lies outside, without its bytes.
    auto outside = ReadIcoDirectory(with(18, 200));
    ASSERT_TRUE(outside.Ok());
    EXPECT_FALSE(outside->front().Data.has_value());
}

TEST(IcoSize, CorpusFilesThatAreNoIcons) {
    struct Bad {
        const char* path;
        FormatError reason;
    };
    SKIP_WITHOUT_CORPUS();
    // A cursor differs from an icon in the type word. A BMP starts with the letters BM where an
    // icon has its reserved zero word, hence the same reason.
    for (Bad b : {Bad{"ico/pillow/deerstalker.cur", FormatError::IcoBadType},
                  Bad{"ico/pillow/no_cursors.cur", FormatError::IcoBadType},
                  Bad{"bmp/bmpsuite/g/pal8.bmp", FormatError::IcoBadType}}) {
        auto size = ReadIcoSize(ReadAll(Corpus(b.path)));
        ASSERT_FALSE(size.Ok()) << b.path;
        EXPECT_EQ(size.Error(), b.reason) << b.path;
    }
}

TEST(MetafileSize, SameDrawingSameSizeInBothFormats) {
    SKIP_WITHOUT_CORPUS();
    // The placeable header's box is 1369 units at 1200 per inch; the EMF frame 28.99 mm.
    for (const char* path : {"wmf/drawing.wmf", "wmf/drawing.emf"}) {
        auto size = ReadMetafileSize(ReadAll(Corpus(path)));
        ASSERT_TRUE(size.Ok()) << path;
        // At 96 pixels per inch, 1369 / 1200 inch is 109.5 pixels and 28.99 mm is 109.6, so both
        // round to 110.
        EXPECT_EQ(size->Width, 110) << path;
        EXPECT_EQ(size->Height, 110) << path;
    }
}

TEST(PictureSize, GeneratedFixtures) {
    auto ico = ReadIcoSize(ReadAll(Fixture("ico-32.ico")));
    ASSERT_TRUE(ico.Ok());
    EXPECT_EQ(ico->Width, 32);
    EXPECT_EQ(ico->Height, 32);
    // The sides differ, so exchanged width and height would show.
    for (const char* name : {"wmf-192x96.wmf", "emf-192x96.emf"}) {
        auto size = ReadMetafileSize(ReadAll(Fixture(name)));
        ASSERT_TRUE(size.Ok()) << name;
        EXPECT_EQ(size->Width, 192) << name;
        EXPECT_EQ(size->Height, 96) << name;
    }
}

TEST(MetafileSize, EmptyEmfFrameFallsBackToBounds) {
    SKIP_WITHOUT_CORPUS();
    auto bytes = ReadAll(Corpus("wmf/drawing.emf"));
    // Only bytes 24 to 39 are cleared. The bounds before them and the device size after them stay,
    // and the expected width is worked out from those.
    std::memset(bytes.data() + 24, 0, 16);  // rclFrame
    auto size = ReadMetafileSize(bytes);
    ASSERT_TRUE(size.Ok());
    // Bounds -256..1369 (1626 px) on a 10205 px / 216 mm reference device: 34.42 mm, 130 px.
    EXPECT_EQ(size->Width, 130);
}

TEST(MetafileSize, RefusesBrokenHeaders) {
    SKIP_WITHOUT_CORPUS();
    auto wmf = ReadAll(Corpus("wmf/drawing.wmf"));
    auto emf = ReadAll(Corpus("wmf/drawing.emf"));
    // Runs parallel to reasons, which is read by the same index: each entry added here needs its
    // reason added in the same order.
    std::vector<std::vector<std::uint8_t>> bad;
    bad.push_back({});
    // The placeable header is 22 bytes and the standard header 18, so 30 bytes end inside the
    // second.
    bad.push_back(std::vector<std::uint8_t>(wmf.begin(), wmf.begin() + 30));
    std::vector<FormatError> reasons = {FormatError::MetafileTruncated, FormatError::MetafileTruncated};
    bad.push_back(wmf);
    bad.back()[20] ^= 1;  // checksum
    reasons.push_back(FormatError::WmfBadChecksum);
    // Zero units per inch, the checksum mended to match.
    bad.push_back(wmf);
    bad.back()[14] = 0;
    bad.back()[15] = 0;
    // The checksum is the XOR of the words before it. XORing the old units into it balances
    // setting them to zero: 1200 is 0x04B0, so byte 20 takes 0xB0 and byte 21 takes 0x04. The old
    // values come from wmf because the copy already holds zeros.
    bad.back()[20] ^= wmf[14];
    bad.back()[21] ^= wmf[15];
    reasons.push_back(FormatError::WmfBadUnits);
    bad.push_back(wmf);
    bad.back()[24] = 5;  // standard header length
    reasons.push_back(FormatError::WmfBadHeader);
    bad.push_back(emf);
    // The expected reason is EmfBadRecord, not MetafileBadSignature: the file must still be taken
    // for an EMF when this signature is damaged.
    bad.back()[40] = 'X';  // signature
    reasons.push_back(FormatError::EmfBadRecord);
    // One byte less than the 88 bytes of the basic EMF header.
    bad.push_back(std::vector<std::uint8_t>(emf.begin(), emf.begin() + 87));
    reasons.push_back(FormatError::MetafileTruncated);
    bad.push_back(ReadAll(Corpus("bmp/bmpsuite/g/pal8.bmp")));
    reasons.push_back(FormatError::MetafileBadSignature);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        auto size = ReadMetafileSize(bad[i]);
        ASSERT_FALSE(size.Ok()) << i;
        EXPECT_EQ(size.Error(), reasons[i]) << i;
        EXPECT_STREQ(UserText(size.Error()), "Metafile is not valid");
    }
}

}  // namespace
