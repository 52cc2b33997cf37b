#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestFiles.h"
#include "gfx/formats/Apng.h"
#include "gfx/formats/Exif.h"
#include "gfx/formats/Heif.h"
#include "gfx/formats/Jxl.h"
#include "gfx/formats/Svg.h"
#include "gfx/formats/Webp.h"

using namespace gfx;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Reader = std::function<InfoResult(std::span<const std::uint8_t>)>;

InfoResult Heif(std::span<const std::uint8_t> b) {
    auto r = ReadHeifInfo(b);
    if (!r) return InfoResult::Fail(r.Error());
    return r->Image;
}

std::string Web(const std::string& name) { return Fixture("web/" + name); }

struct Case {
    const char* file;
    Reader read;
    PixelSize stored;
    PixelSize shown;
    int orientation;
    std::uint32_t frames;
};

TEST(WebSizes, EveryVariantGivesItsStoredAndDisplayedSize) {
    const PixelSize wide{40, 24}, tall{24, 40};
    const Case cases[] = {
        {"webp-lossy.webp", ReadWebpInfo, wide, wide, 1, 1},
        {"webp-lossless.webp", ReadWebpInfo, wide, wide, 1, 1},
        {"webp-extended.webp", ReadWebpInfo, wide, wide, 1, 1},
        {"webp-animated.webp", ReadWebpInfo, wide, wide, 1, 3},
        {"avif-plain.avif", Heif, wide, wide, 1, 1},
        {"avif-irot.avif", Heif, wide, tall, 8, 1},       // a quarter anticlockwise
        {"avif-imir.avif", Heif, wide, wide, 2, 1},       // left and right trade places
        {"avif-irot-imir.avif", Heif, wide, tall, 7, 1},  // three quarters, then top and bottom
        {"avif-clap.avif", Heif, wide, {30, 20}, 1, 1},   // cropped to 30 x 20
        {"avif-sequence.avif", Heif, wide, wide, 1, 3},
        {"heic-plain.heic", Heif, wide, wide, 1, 1},
        {"jxl-bare.jxl", ReadJxlInfo, wide, wide, 1, 1},
        {"jxl-container.jxl", ReadJxlInfo, wide, wide, 1, 1},
        {"jxl-orient6.jxl", ReadJxlInfo, wide, tall, 6, 1},
        {"apng-3frames.png", ReadApngInfo, wide, wide, 1, 3},
        {"svg-px.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-pt.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-pc.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-mm.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-cm.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-in.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-em.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-viewbox.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-percent.svg", ReadSvgInfo, wide, wide, 1, 1},
        {"svg-width-only.svg", ReadSvgInfo, {80, 48}, {80, 48}, 1, 1},   // height from the viewBox's aspect
        {"svg-height-only.svg", ReadSvgInfo, {20, 12}, {20, 12}, 1, 1},  // width likewise
    };
    for (const Case& c : cases) {
        auto info = c.read(ReadAll(Web(c.file)));
        ASSERT_TRUE(info.Ok()) << c.file << " " << static_cast<int>(info.Error());
        EXPECT_EQ(info->Stored, c.stored) << c.file;
        EXPECT_EQ(info->Displayed, c.shown) << c.file;
        EXPECT_EQ(info->Orientation, c.orientation) << c.file;
        EXPECT_EQ(info->Frames, c.frames) << c.file;
    }
}

TEST(WebSizes, HeifKindFollowsTheBrand) {
    EXPECT_EQ(ReadHeifInfo(ReadAll(Web("avif-plain.avif")))->Kind, HeifKind::Avif);
    EXPECT_EQ(ReadHeifInfo(ReadAll(Web("heic-plain.heic")))->Kind, HeifKind::Heif);
}

TEST(WebSizes, JpegExifOrientationOfEachOfTheEight) {
    for (int o = 1; o <= 8; ++o) {
        const std::string name = "jpeg-orient" + std::to_string(o) + ".jpg";
        EXPECT_EQ(ReadJpegOrientation(ReadAll(Web(name))), o) << name;
    }
    EXPECT_EQ(ReadJpegOrientation(ReadAll(Fixture("jpeg-48x32.jpg"))), 1);  // no EXIF at all
}

TEST(WebSizes, TiffOrientationInBothByteOrders) {
    // Byte order, 42, IFD0 at 8; one entry: tag 0x0112, SHORT, count 1, value; no next IFD.
    const Bytes little = {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
    const Bytes big = {'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 8, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(ReadTiffOrientation(little), 6);
    EXPECT_EQ(ReadTiffOrientation(big), 8);
    Bytes outOfRange = little;
    outOfRange[18] = 9;
    EXPECT_EQ(ReadTiffOrientation(outOfRange), 1);
    Bytes farIfd = little;
    farIfd[7] = 0x7F;  // IFD0 past the end
    EXPECT_EQ(ReadTiffOrientation(farIfd), 1);
}

TEST(WebSizes, SvgLengthsInCssPixels) {
    struct Row {
        const char* text;
        std::optional<double> px;
    };
    for (Row r :
         {Row{"10", 10},     Row{" 10px ", 10}, Row{"7.5pt", 10}, Row{"1pc", 16}, Row{"1in", 96},   Row{"2.54cm", 96},
          Row{"25.4mm", 96}, Row{"1em", 16},    Row{"1E1", 10},   Row{"+3", 3},   Row{".5in", 48},  Row{"1PX", 1},
          Row{"50%", {}},    Row{"auto", {}},   Row{"-5", {}},    Row{"0", {}},   Row{"12 px", {}}, Row{"1ex", {}},
          Row{"", {}},       Row{"inf", {}},    Row{"nan", {}}}) {
        const auto px = SvgLength(r.text);
        ASSERT_EQ(px.has_value(), r.px.has_value()) << r.text;
        if (px) {
            EXPECT_NEAR(*px, *r.px, 1e-9) << r.text;
        }
    }
}

TEST(WebSizes, SvgRefusals) {
    struct Row {
        const char* file;
        FormatError reason;
    };
    for (Row r :
         {Row{"svg-laughs.svg", FormatError::SvgEntityRefused}, Row{"svg-external.svg", FormatError::SvgEntityRefused},
          Row{"svg-no-size.svg", FormatError::SvgNoSize}}) {
        auto info = ReadSvgInfo(ReadAll(Web(r.file)));
        ASSERT_FALSE(info.Ok()) << r.file;
        EXPECT_EQ(info.Error(), r.reason) << r.file;
    }
    struct Text {
        const char* xml;
        FormatError reason;
    };
    for (Text t : {Text{"<html width='4' height='4'/>", FormatError::SvgNotSvg},
                   Text{"<svg width='4' height='4'><g></svg>", FormatError::SvgBadXml},
                   Text{"<!DOCTYPE svg [<!ENTITY % p 'x'>]><svg width='4' height='4'/>", FormatError::SvgEntityRefused},
                   Text{"<svg viewBox='0 0 0 4'/>", FormatError::SvgNoSize},
                   Text{"<svg width='50%' viewBox='0 0 -1 4'/>", FormatError::SvgNoSize},
                   Text{"<svg width='9e9' height='4'/>", FormatError::SvgTooLarge}}) {
        const std::string xml = t.xml;
        auto info = ReadSvgInfo({reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size()});
        ASSERT_FALSE(info.Ok()) << t.xml;
        EXPECT_EQ(info.Error(), t.reason) << t.xml;
    }
    // A plain entity is no threat and is allowed, as drawing programs write them.
    const std::string plain =
        "<!DOCTYPE svg [<!ENTITY ns 'http://www.w3.org/2000/svg'>]><svg xmlns='&ns;' width='4' height='3'/>";
    auto info = ReadSvgInfo({reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()});
    ASSERT_TRUE(info.Ok());
    EXPECT_EQ(info->Displayed, (PixelSize{4, 3}));
}

// Every prefix of a good file is refused with the format's truncation reason. A bare JPEG XL
// codestream is read only to the end of its headers, and an SVG is whole once its root closes.
TEST(WebSizes, EveryTruncatedPrefixGivesItsReason) {
    struct Row {
        const char* file;
        Reader read;
        FormatError reason;
    };
    const Row rows[] = {
        {"webp-lossy.webp", ReadWebpInfo, FormatError::WebpTruncated},
        {"webp-lossless.webp", ReadWebpInfo, FormatError::WebpTruncated},
        {"webp-extended.webp", ReadWebpInfo, FormatError::WebpTruncated},
        {"webp-animated.webp", ReadWebpInfo, FormatError::WebpTruncated},
        {"avif-plain.avif", Heif, FormatError::HeifTruncated},
        {"avif-clap.avif", Heif, FormatError::HeifTruncated},
        {"avif-sequence.avif", Heif, FormatError::HeifTruncated},
        {"heic-plain.heic", Heif, FormatError::HeifTruncated},
        {"jxl-container.jxl", ReadJxlInfo, FormatError::JxlTruncated},
        {"apng-3frames.png", ReadApngInfo, FormatError::PngTruncated},
        {"svg-px.svg", ReadSvgInfo, FormatError::SvgTruncated},
        {"svg-laughs.svg", ReadSvgInfo, FormatError::SvgTruncated},
    };
    for (const Row& r : rows) {
        const Bytes whole = ReadAll(Web(r.file));
        std::size_t end = whole.size();
        if (r.reason == FormatError::SvgTruncated) {
            while (end > 0 && whole[end - 1] != '>') --end;
            --end;  // the root's closing ">" itself is still a cut
        }
        ASSERT_TRUE(r.read(whole).Ok() || r.reason == FormatError::SvgTruncated)
            << r.file;  // the laughs are refused whole
        for (std::size_t n = 0; n < end; ++n) {
            const auto info = r.read(std::span(whole).first(n));
            // The laughs file is refused at its first nested entity, once the cut is past it.
            if (!info.Ok() && info.Error() == FormatError::SvgEntityRefused) continue;
            ASSERT_FALSE(info.Ok()) << r.file << " cut at " << n;
            EXPECT_EQ(info.Error(), r.reason) << r.file << " cut at " << n;
        }
    }
    const Bytes bare = ReadAll(Web("jxl-bare.jxl"));
    for (std::size_t n = 0; n < 3; ++n)
        EXPECT_EQ(ReadJxlInfo(std::span(bare).first(n)).Error(), FormatError::JxlTruncated);
}

// Hand-built hostile headers: each is refused for its reason at once, whatever its counts say.
TEST(WebSizes, HostileHeadersAreRefusedForTheirReason) {
    struct Row {
        const char* name;
        Reader read;
        Bytes bytes;
        FormatError reason;
    };
    const Row rows[] = {
        // ftyp of 0xFFFFFFFF bytes in a 16-byte file.
        {"huge box",
         Heif,
         {0xFF, 0xFF, 0xFF, 0xFF, 'f', 't', 'y', 'p', 'a', 'v', 'i', 'f', 0, 0, 0, 0},
         FormatError::HeifTruncated},
        // A box claiming 4 bytes, less than its own header.
        {"tiny box", Heif, {0, 0, 0, 4, 'f', 't', 'y', 'p'}, FormatError::HeifBadBox},
        // A 64-bit size whose sum would wrap.
        {"wrapping box",
         Heif,
         {0, 0, 0, 1, 'f', 't', 'y', 'p', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0},
         FormatError::HeifTruncated},
        {"no heif brand",
         Heif,
         {0, 0, 0, 16, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm', 0, 0, 0, 0},
         FormatError::HeifBadSignature},
        // ftyp, then meta holding only a handler box: no pitm.
        {"no primary item",
         Heif,
         {0, 0,  0,   16,  'f', 't', 'y', 'p', 'a', 'v', 'i', 'f', 0, 0, 0,   0,   0,   0,
          0, 20, 'm', 'e', 't', 'a', 0,   0,   0,   0,   0,   0,   0, 8, 'h', 'd', 'l', 'r'},
         FormatError::HeifNoPrimaryItem},
        // RIFF claiming 4 GiB.
        {"huge riff",
         ReadWebpInfo,
         {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'E', 'B', 'P'},
         FormatError::WebpTruncated},
        {"riff of another form",
         ReadWebpInfo,
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
         FormatError::WebpBadSignature},
        // A VP8 interframe (bit 0 of the tag set).
        {"vp8 interframe",
         ReadWebpInfo,
         {'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W',  'E',  'B',  'P', 'V', 'P', '8',
          ' ', 10,  0,   0,   0,  1, 0, 0, 0x9D, 0x01, 0x2A, 40,  0,   24,  0},
         FormatError::WebpBadVp8},
        // The scale bits above the 14-bit width and height are set: 0 x 0 below them.
        {"vp8 scale bits only",
         ReadWebpInfo,
         {'R', 'I', 'F', 'F', 22, 0, 0, 0, 'W',  'E',  'B',  'P', 'V',  'P', '8',
          ' ', 10,  0,   0,   0,  0, 0, 0, 0x9D, 0x01, 0x2A, 0,   0xC0, 0,   0xC0},
         FormatError::WebpBadDimensions},
        {"vp8l version 1",
         ReadWebpInfo,
         {'R', 'I', 'F', 'F', 17, 0, 0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8', 'L', 5, 0, 0, 0, 0x2F, 0, 0, 0, 0x20, 0},
         FormatError::WebpBadVp8l},
        // An animated VP8X with no ANMF chunk.
        {"animation of no frames",
         ReadWebpInfo,
         {'R', 'I', 'F', 'F', 22, 0,    0, 0, 'W', 'E', 'B', 'P', 'V', 'P', '8',
          'X', 10,  0,   0,   0,  0x02, 0, 0, 0,   39,  0,   0,   23,  0,   0},
         FormatError::WebpNoFrames},
        // SizeHeader: not small, height selector 3 with 30 bits all set, ratio 7 (twice the height).
        {"jxl beyond 2^30",
         ReadJxlInfo,
         {0xFF, 0x0A, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},
         FormatError::JxlBadDimensions},
        {"jxl container of no codestream",
         ReadJxlInfo,
         {0, 0, 0, 12, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A, 0, 0, 0, 8, 'f', 't', 'y', 'p'},
         FormatError::JxlTruncated},
        // A jxlp part that is not marked last, and nothing after it.
        {"jxl missing last part",
         ReadJxlInfo,
         {0, 0,  0,   12,  'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A, 0,    0,
          0, 16, 'j', 'x', 'l', 'p', 0,   0,   0,    0,    0xFF, 0x0A, 0x00, 0x00},
         FormatError::JxlTruncated},
        {"not jxl", ReadJxlInfo, {'G', 'I', 'F', '8', '9', 'a'}, FormatError::JxlBadSignature},
        // A PNG chunk longer than PNG allows.
        {"png chunk of 2^31",
         ReadApngInfo,
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0x80, 0, 0, 0, 'I', 'H', 'D', 'R'},
         FormatError::PngBadChunk},
        // IHDR 1 x 1, then acTL of 0 frames.
        {"acTL of no frames",
         ReadApngInfo,
         {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0,
          0,    1,   0,   0,   0,    1,    8,    2,    0, 0, 0, 0,  0,   0,   0,   0,   0, 0,
          8,    'a', 'c', 'T', 'L',  0,    0,    0,    0, 0, 0, 0,  0,   0,   0,   0,   0},
         FormatError::PngBadAnimation},
    };
    for (const Row& r : rows) {
        const auto info = r.read(r.bytes);
        ASSERT_FALSE(info.Ok()) << r.name;
        EXPECT_EQ(info.Error(), r.reason) << r.name;
    }
}

// Counts in a box that promise far more entries than its bytes hold end the walk at the box's end.
TEST(WebSizes, CountsBeyondTheBoxEndTheWalk) {
    Bytes file = ReadAll(Web("avif-plain.avif"));
    for (std::size_t i = 0; i + 14 < file.size(); ++i) {
        if (file[i] == 'i' && file[i + 1] == 'p' && file[i + 2] == 'm' && file[i + 3] == 'a') {
            // After the type: version and flags, then the 32-bit entry count and the first id.
            file[i + 8] = 0xFF;
            file[i + 9] = 0xFF;
            file[i + 10] = 0xFF;
            file[i + 11] = 0xFF;
            file[i + 13] = 9;  // not the primary item, so the walk goes on past the box
        }
    }
    const auto info = ReadHeifInfo(file);
    ASSERT_FALSE(info.Ok());
    EXPECT_EQ(info.Error(), FormatError::HeifBadBox);
}

// iloc's field sizes are 0, 4 or 8 bytes; an extent of no bytes at all is checked once, so a
// count of 65535 of them cannot make the walk long.
TEST(WebSizes, IlocFieldSizes) {
    const Bytes plain = ReadAll(Web("avif-plain.avif"));
    std::size_t at = 0;
    for (std::size_t i = 0; i + 4 < plain.size(); ++i)
        if (plain[i] == 'i' && plain[i + 1] == 'l' && plain[i + 2] == 'o' && plain[i + 3] == 'c') at = i + 8;
    ASSERT_NE(at, 0u);  // the byte of offset and length sizes, after the type, version and flags
    Bytes odd = plain;
    odd[at] = 0x22;  // 2-byte offsets and lengths
    EXPECT_EQ(ReadHeifInfo(odd).Error(), FormatError::HeifBadBox);
    Bytes empty = plain;
    empty[at] = 0x00;
    empty[at + 1] = 0x00;
    (void)ReadHeifInfo(empty);  // ends, whatever it finds
}

}  // namespace
