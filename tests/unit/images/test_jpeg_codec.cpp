#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "TestFiles.h"
#include "images/core/HeaderReaders.h"
#include "images/core/JpegCodec.h"
#include "gfx/formats/Bmp.h"

#include <jpeglib.h>
#include <jerror.h>

using namespace images;
using gfx::DecodeBmp;

namespace {

std::vector<std::uint32_t> Gradient(int w, int h) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p[y * w + x] = 0xFF000000u | ((40 + 2 * x) << 16) | ((90 + 3 * y) << 8) | 0x60;
    return p;
}

double MeanAbsDiff(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s : {0, 8, 16}) sum += std::abs(int((a[i] >> s) & 0xFF) - int((b[i] >> s) & 0xFF));
    return sum / (3.0 * a.size());
}

int JpegComponents(const Bytes& jpeg, bool* progressive) {
    // The start-of-frame marker tells baseline (C0) from progressive (C2) and holds the count.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            *progressive = jpeg[i + 1] == 0xC2;
            return jpeg[i + 9];
        }
    }
    return 0;
}

TEST(JpegCodec, BmpToJpegToBmpRoundTrip) {
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {17, 9}, {64, 48}}) {
        auto pixels = Gradient(w, h);
        auto jpeg = EncodeJpeg(w, h, pixels.data(), static_cast<std::size_t>(w));
        ASSERT_TRUE(jpeg.Ok());
        bool progressive = true;
        EXPECT_EQ(JpegComponents(*jpeg, &progressive), 3);
        EXPECT_FALSE(progressive);
        auto bmp = DecodeJpegToBmp(*jpeg);
        ASSERT_TRUE(bmp.Ok());
        EXPECT_EQ((*bmp)[28], 24);  // bits per pixel
        auto back = DecodeBmp(*bmp);
        ASSERT_TRUE(back.Ok());
        ASSERT_EQ(back->Width, w);
        ASSERT_EQ(back->Height, h);
        EXPECT_LT(MeanAbsDiff(back->Pixels, pixels), 4.0) << w << "x" << h;
    }
}

TEST(JpegCodec, OnePixelBmpGivesAOnePixelJpeg) {
    auto bmp = ReadAll(Fixture("bmp-24bit.bmp"));
    auto image = DecodeBmp(bmp);
    ASSERT_TRUE(image.Ok());
    std::uint32_t one = image->Pixels[0];
    auto jpeg = EncodeJpeg(1, 1, &one, 1);
    ASSERT_TRUE(jpeg.Ok());
    auto size = GetJpegSize(*jpeg);
    ASSERT_TRUE(size.Ok());
    EXPECT_EQ(*size, (base::Size{1, 1}));
}

TEST(JpegCodec, GreyJpegBecomesPaletteBmpOfAtMost236Greys) {
    auto bmp = DecodeJpegToBmp(ReadAll(Fixture("jpeg-grey.jpg")));
    ASSERT_TRUE(bmp.Ok());
    EXPECT_EQ((*bmp)[28], 8);
    int paletteCount = (*bmp)[46] | ((*bmp)[47] << 8);
    EXPECT_LE(paletteCount, kGreyLevels);
    EXPECT_GT(paletteCount, 200);
    auto image = DecodeBmp(*bmp);
    ASSERT_TRUE(image.Ok());
    EXPECT_EQ(image->Width, 256);
    std::set<std::uint32_t> levels;
    for (std::uint32_t p : image->Pixels) {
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
    for (const char* name : {"jpeg-corrupt.jpg", "jpeg-not-jpeg.jpg", "bmp-24bit.bmp"}) {
        auto bmp = DecodeJpegToBmp(ReadAll(Fixture(name)));
        ASSERT_FALSE(bmp.Ok()) << name;
        EXPECT_EQ(bmp.Error().Kind, ImageErrorKind::Jpeg);
        EXPECT_GT(bmp.Error().JpegCode, 0);
        EXPECT_EQ(images::UserText(bmp.Error()),
                  "JPEG error #" + std::to_string(bmp.Error().JpegCode) + ": " + bmp.Error().JpegMessage);
    }
    // libjpeg's own words follow the code.
    auto png = DecodeJpegToBmp(ReadAll(Fixture("png-5x3.png")));
    ASSERT_FALSE(png.Ok());
    EXPECT_EQ(png.Error().JpegMessage, "Not a JPEG file: starts with 0x89 0x50");
    EXPECT_EQ(images::UserText(png.Error()),
              "JPEG error #" + std::to_string(png.Error().JpegCode) + ": Not a JPEG file: starts with 0x89 0x50");
    EXPECT_FALSE(DecodeJpegToBmp({}).Ok());
    SKIP_WITHOUT_CORPUS();
    // A stream cut short still decodes: libjpeg fills the rest and warns.
    auto cut = ReadAll(Corpus("jpeg/pillow/truncated_jpeg.jpg"));
    EXPECT_TRUE(DecodeJpegToBmp(cut).Ok());
}

}  // namespace

namespace {

// The stream with the density of its JFIF segment, which opens every stream libjpeg writes, set.
Bytes WithDensity(Bytes jpeg, JfifDensity density) {
    EXPECT_TRUE(jpeg.size() > 18 && std::memcmp(jpeg.data() + 6, "JFIF", 5) == 0);
    jpeg[13] = static_cast<std::uint8_t>(density.Unit);
    jpeg[14] = static_cast<std::uint8_t>(density.X >> 8);
    jpeg[15] = static_cast<std::uint8_t>(density.X);
    jpeg[16] = static_cast<std::uint8_t>(density.Y >> 8);
    jpeg[17] = static_cast<std::uint8_t>(density.Y);
    return jpeg;
}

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
        // The file's 2835 pixels per metre go along as 28 dots per centimetre.
        EXPECT_TRUE(*direct == WithDensity(*decoded, {2, 28, 28})) << name;
    }
    // 700 x 601 spans two of the blocks of rows the converter reads from a file at a time.
    for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {17, 9}, {700, 601}}) {
        auto pixels = Gradient(w, h);
        auto bottomUp = gfx::EncodeBmp24(w, h, pixels.data(), static_cast<std::size_t>(w));
        // The same picture stored top row first: negative height, rows reversed.
        auto topDown = bottomUp;
        const std::size_t stride = gfx::BmpRowStride(w, 24);
        for (int y = 0; y < h; ++y)
            std::copy_n(bottomUp.begin() + 54 + stride * (h - 1 - y), stride, topDown.begin() + 54 + stride * y);
        const std::int32_t negative = -h;
        std::memcpy(topDown.data() + 22, &negative, 4);
        // The writer's 3780 pixels per metre go along as 37 dots per centimetre.
        auto expected = WithDensity(*EncodeJpeg(w, h, pixels.data(), static_cast<std::size_t>(w)), {2, 37, 37});
        EXPECT_TRUE(*ConvertBmpToJpeg(bottomUp) == expected) << w << "x" << h;
        EXPECT_TRUE(*ConvertBmpToJpeg(topDown) == expected) << w << "x" << h;
    }
    // A 4-bit file is decoded first; a broken one is the loader's error.
    EXPECT_TRUE(ConvertBmpToJpeg(ReadAll(Fixture("bmp-4bit.bmp"))).Ok());
    auto broken = ConvertBmpToJpeg(ReadAll(Fixture("bmp-truncated.bmp")));
    ASSERT_FALSE(broken.Ok());
    EXPECT_EQ(images::UserText(broken.Error()), "Bitmap image is not valid");
}

// The progressive fixture with its first scan's header repeated `repeats` times right after
// that scan's data, each copy a scan with no data of its own.
Bytes WithRepeatedFirstScan(int repeats, int* scans) {
    const Bytes prog = ReadAll(Fixture("jpeg-progressive.jpg"));
    std::size_t sos = 0;
    while (!(prog[sos] == 0xFF && prog[sos + 1] == 0xDA)) ++sos;
    const std::size_t headerEnd = sos + 2 + (std::size_t{prog[sos + 2]} << 8 | prog[sos + 3]);
    std::size_t end = headerEnd;  // the first marker behind the entropy-coded data
    while (!(prog[end] == 0xFF && prog[end + 1] != 0 && (prog[end + 1] < 0xD0 || prog[end + 1] > 0xD7))) ++end;
    *scans = repeats;
    for (std::size_t i = 0; i + 1 < prog.size(); ++i) *scans += prog[i] == 0xFF && prog[i + 1] == 0xDA;
    Bytes out(prog.begin(), prog.begin() + static_cast<std::ptrdiff_t>(end));
    for (int i = 0; i < repeats; ++i) out.insert(out.end(), prog.begin() + sos, prog.begin() + headerEnd);
    out.insert(out.end(), prog.begin() + static_cast<std::ptrdiff_t>(end), prog.end());
    return out;
}

// Streams that declare more than they hold end with their reason, or decode with libjpeg's
// first warning kept; none is a grey picture reported as a success.
TEST(JpegCodec, HostileStreamsEndWithTheirReasonOrTheirWarning) {
    int scans = 0;
    const Bytes many = WithRepeatedFirstScan(20000, &scans);
    EXPECT_GT(many.size(), 280000u);
    int own = 0;
    (void)WithRepeatedFirstScan(0, &own);
    const Bytes overLimit = WithRepeatedFirstScan(kMaxJpegScans - own + 1, &scans);
    ASSERT_EQ(scans, kMaxJpegScans + 1);
    const Bytes justAtLimit = WithRepeatedFirstScan(kMaxJpegScans - own, &scans);
    ASSERT_EQ(scans, kMaxJpegScans);
    Bytes noEnd = ReadAll(Fixture("jpeg-48x32.jpg"));
    noEnd.resize(noEnd.size() - 2);  // the end-of-image marker
    struct Row {
        const char* name;
        Bytes jpeg;
        std::optional<ImageErrorKind> error;
        int code;  // libjpeg's warning, in the error or beside the output; 0: none
    };
    const Row rows[] = {
        {"20000 scans", many, ImageErrorKind::JpegTooManyScans, 0},
        {"one scan over the limit", overLimit, ImageErrorKind::JpegTooManyScans, 0},
        {"at the limit", justAtLimit, std::nullopt, JWRN_BOGUS_PROGRESSION},
        {"no scan data", ReadAll(Fixture("jpeg-no-scan.jpg")), ImageErrorKind::JpegNoCompleteScan, JWRN_HIT_MARKER},
        {"cut in its only scan", ReadAll(Fixture("jpeg-cut-baseline.jpg")), ImageErrorKind::JpegNoCompleteScan,
         JWRN_JPEG_EOF},
        {"cut after its first scans", ReadAll(Fixture("jpeg-cut-progressive.jpg")), std::nullopt, JWRN_JPEG_EOF},
        {"whole but for its end marker", noEnd, std::nullopt, JWRN_JPEG_EOF},
        {"whole", ReadAll(Fixture("jpeg-progressive.jpg")), std::nullopt, 0},
    };
    for (const Row& row : rows) {
        std::optional<JpegWarning> warning;
        auto bmp = DecodeJpegToBmp(row.jpeg, &warning);
        if (row.error) {
            ASSERT_FALSE(bmp.Ok()) << row.name;
            EXPECT_EQ(bmp.Error().Kind, *row.error) << row.name;
            EXPECT_EQ(bmp.Error().JpegCode, row.code) << row.name;
            continue;
        }
        ASSERT_TRUE(bmp.Ok()) << row.name << ": " << images::UserText(bmp.Error());
        EXPECT_EQ(warning ? warning->Code : 0, row.code) << row.name;
        auto image = DecodeBmp(*bmp);
        ASSERT_TRUE(image.Ok()) << row.name;
        EXPECT_EQ(image->Width, 48) << row.name;
    }
    EXPECT_EQ(UserText(ImageError::Of(ImageErrorKind::JpegTooManyScans)), "JPEG image has more than 100 scans");
    EXPECT_EQ(UserText(JpegWarning{JWRN_JPEG_EOF, "Premature end of JPEG file"}),
              "JPEG warning #" + std::to_string(JWRN_JPEG_EOF) + ": Premature end of JPEG file");
}

// A sink that refuses to take more ends the conversion as a failure to create the file.
TEST(JpegCodec, ASinkThatFailsEndsTheConversion) {
    struct Full final : base::ByteSink, base::PositionedSink {
        bool Write(std::span<const std::uint8_t>) override { return false; }
        bool SetSize(std::uint64_t) override { return true; }
        bool WriteAt(std::uint64_t, std::span<const std::uint8_t>) override { return false; }
    } full;
    const Bytes bmp = ReadAll(Fixture("bmp-24bit.bmp"));
    base::SpanSource bmpSource(bmp);
    auto jpeg = ConvertBmpToJpeg(bmpSource, full);
    ASSERT_FALSE(jpeg.Ok());
    EXPECT_EQ(jpeg.Error().Kind, ImageErrorKind::CannotCreate);
    const Bytes photo = ReadAll(Fixture("jpeg-48x32.jpg"));
    base::SpanSource jpegSource(photo);
    auto back = DecodeJpegToBmp(jpegSource, full);
    ASSERT_FALSE(back.Ok());
    EXPECT_EQ(back.Error().Kind, ImageErrorKind::CannotCreate);
}

}  // namespace
