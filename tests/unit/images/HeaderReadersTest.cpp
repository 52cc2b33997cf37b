/*
 * Checks the functions that learn an image's size from its header, and the errors they return.
 * GetJpegSize is tested alone first, then MeasureSize, which sends the bytes to the reader it is
 * told to use. Tables pair fixtures with an expected size or an expected reason and text. The last
 * test runs MeasureSize on whole bytes and on a byte source, expects equal results, and measures
 * how far into the source it reads.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "images/core/HeaderReaders.h"

#include <algorithm>

#include "gfx/formats/Bmp.h"

using namespace images;

namespace {

struct Case {
    const char* file;
    int width;
    int height;
};

TEST(GetJpegSize, FrameSizeFromTheHeader) {
    const Case cases[] = {
        {"jpeg-1x1.jpg", 1, 1},
        {"jpeg-progressive.jpg", 48, 32},
        {"jpeg-grey.jpg", 256, 16},
        {"jpeg-capital.JPG", 48, 32},
    };
    for (const Case& c : cases) {
        auto size = GetJpegSize(ReadAll(Fixture(c.file)));
        ASSERT_TRUE(size.Ok()) << c.file << " " << size.Error().Text();
        EXPECT_EQ(size->Width, c.width) << c.file;
        EXPECT_EQ(size->Height, c.height) << c.file;
    }
    // The checks above need only the fixtures; what follows needs the corpus, so it has to stay
    // after this line.
    SKIP_WITHOUT_CORPUS();
    auto cmyk = GetJpegSize(ReadAll(Corpus("jpeg/pillow/pil_sample_cmyk.jpg")));
    ASSERT_TRUE(cmyk.Ok());
    EXPECT_GT(cmyk->Width, 0);
}

TEST(GetJpegSize, FailuresCarryLibjpegsCodeAndWords) {
    // A null message means that the wording is not pinned down: the error must still have a
    // positive code and a text that is not empty.
    struct Broken {
        const char* file;
        const char* message;
    };
    for (Broken b :
         {Broken{"jpeg-not-jpeg.jpg", "Not a JPEG file: starts with 0x74 0x68"},
          Broken{"png-5x3.png", "Not a JPEG file: starts with 0x89 0x50"}, Broken{"jpeg-corrupt.jpg", nullptr}}) {
        auto size = GetJpegSize(ReadAll(Fixture(b.file)));
        ASSERT_FALSE(size.Ok()) << b.file;
        const ImageError& e = size.Error();
        EXPECT_EQ(e.Kind, ImageErrorKind::Jpeg) << b.file;
        EXPECT_GT(e.JpegCode, 0) << b.file;
        EXPECT_FALSE(e.JpegMessage.empty()) << b.file;
        if (b.message) {
            EXPECT_EQ(e.JpegMessage, b.message);
        }
        // The displayed text is built from the code and the message, so it is checked against
        // those two parts instead of a fixed string.
        EXPECT_EQ(e.Text(), "JPEG error #" + std::to_string(e.JpegCode) + ": " + e.JpegMessage);
    }
    // Empty input is reported as a JPEG error as well, not as a format error.
    auto empty = GetJpegSize({});
    ASSERT_FALSE(empty.Ok());
    EXPECT_EQ(empty.Error().Kind, ImageErrorKind::Jpeg);
}

// The size screen's dispatch: sizes cut to 16 bits, each failure with its reason and its text.
TEST(MeasureSize, EveryReaderAndItsFailures) {
    struct Measured {
        SizeReader reader;
        const char* file;
        ImageSize size;
    };
    // Only the low 16 bits of a side are kept: 70000 - 65536 = 4464, and 65536 becomes 0. A width
    // of 0 can therefore come with success. SizeReader::None also succeeds, giving 0 x 0 even for
    // a good JPEG.
    for (Measured m :
         {Measured{SizeReader::Jpeg, "jpeg-48x32.jpg", {48, 32}},
          Measured{SizeReader::Gif, "gif-xmp-2c.gif", {200, 150}},
          Measured{SizeReader::Png, "png-70000.png", {4464, 5}}, Measured{SizeReader::Png, "png-65536.png", {0, 5}},
          Measured{SizeReader::Bmp, "bmp-rle8.bmp", {7, 3}}, Measured{SizeReader::Ico, "ico-32.ico", {32, 32}},
          Measured{SizeReader::Metafile, "wmf-192x96.wmf", {192, 96}},
          Measured{SizeReader::Metafile, "emf-192x96.emf", {192, 96}},
          Measured{SizeReader::None, "jpeg-48x32.jpg", {0, 0}}}) {
        auto size = MeasureSize(m.reader, ReadAll(Fixture(m.file)));
        ASSERT_TRUE(size.Ok()) << m.file;
        EXPECT_EQ(*size, m.size) << m.file;
    }
    // The reason tells failures apart in code, while several reasons share one displayed text. In
    // these rows the GIF and PNG failures count as undetermined; the bitmap, icon and metafile
    // ones do not.
    struct Failed {
        SizeReader reader;
        const char* file;
        gfx::FormatError reason;
        bool undetermined;
        const char* text;
    };
    // Some files are given to the wrong reader on purpose. The requested reader is the one used,
    // so a PNG sent to the GIF reader fails on its signature and is not recognised as a PNG.
    for (Failed f :
         {Failed{SizeReader::Gif, "png-named.gif", gfx::FormatError::GifBadSignature, true,
                 "Image cannot be determined"},
          Failed{SizeReader::Gif, "gif-no-image.gif", gfx::FormatError::GifNoImage, true, "Image cannot be determined"},
          Failed{SizeReader::Png, "gif-no-table.gif", gfx::FormatError::PngBadSignature, true,
                 "Image cannot be determined"},
          Failed{SizeReader::Bmp, "bmp-truncated.bmp", gfx::FormatError::BmpTruncated, false,
                 "Bitmap image is not valid"},
          Failed{SizeReader::Bmp, "bmp-rle8-cut-huge.bmp", gfx::FormatError::BmpTruncated, false,
                 "Bitmap image is not valid"},
          Failed{SizeReader::Ico, "bmp-24bit.bmp", gfx::FormatError::IcoBadType, false, "Icon image is not valid"},
          Failed{SizeReader::Metafile, "png-5x3.png", gfx::FormatError::MetafileBadSignature, false,
                 "Metafile is not valid"}}) {
        auto size = MeasureSize(f.reader, ReadAll(Fixture(f.file)));
        ASSERT_FALSE(size.Ok()) << f.file;
        EXPECT_EQ(size.Error().Kind, ImageErrorKind::Format) << f.file;
        EXPECT_EQ(size.Error().Reason, f.reason) << f.file;
        EXPECT_EQ(size.Error().SizeUndetermined(), f.undetermined) << f.file;
        EXPECT_EQ(size.Error().Text(), f.text) << f.file;
    }
    auto jpeg = MeasureSize(SizeReader::Jpeg, ReadAll(Fixture("jpeg-corrupt.jpg")));
    ASSERT_FALSE(jpeg.Ok());
    // A damaged JPEG keeps its own error and is not counted as undetermined.
    EXPECT_FALSE(jpeg.Error().SizeUndetermined());
}

// Reading through a source gives what the whole bytes give, for every reader, fixture and
// prefix of the small fixtures; and a JPEG is read no further than its frame header.
TEST(MeasureSize, ASourceGivesWhatTheWholeBytesGive) {
    // Passes reads on to a SpanSource and notes how far they reach. It borrows the bytes, so the
    // buffer must outlive it and must not be resized while it is in use.
    struct CountingSource final : base::ByteSource {
        explicit CountingSource(std::span<const std::uint8_t> bytes) : inner(bytes), size(bytes.size()) {}
        std::uint64_t Size() const override { return size; }
        std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
            const auto n = inner.ReadAt(offset, into);
            // The mark is one past the last byte delivered, counted from what was returned, not
            // what was asked for: 10 bytes returned at offset 50 give 60. The test for n > 0 must
            // come before the cast, which would turn a negative result into a huge offset.
            if (n > 0) furthest = std::max<std::uint64_t>(furthest, offset + static_cast<std::uint64_t>(n));
            return n;
        }
        base::SpanSource inner;
        std::uint64_t size;
        std::uint64_t furthest = 0;
    };
    // Two results match when both succeed with equal sizes or both fail with equal kind, reason
    // and JPEG code; message texts are not compared. The first line makes a.Ok() speak for both,
    // so b is read in the right state below.
    auto same = [](const SizeResult& a, const SizeResult& b) {
        if (a.Ok() != b.Ok()) return false;
        if (a.Ok()) return *a == *b;
        return a.Error().Kind == b.Error().Kind && a.Error().Reason == b.Error().Reason &&
               a.Error().JpegCode == b.Error().JpegCode;
    };
    for (const char* file :
         {"jpeg-48x32.jpg", "jpeg-progressive.jpg", "jpeg-corrupt.jpg", "jpeg-not-jpeg.jpg", "gif-xmp-2c.gif",
          "png-70000.png", "png-20-bytes.png", "bmp-24bit.bmp", "bmp-rle8.bmp", "bmp-rle4.bmp", "bmp-8bit-topdown.bmp",
          "bmp-truncated.bmp", "bmp-rle8-cut-huge.bmp", "ico-32.ico", "emf-192x96.emf", "wmf-192x96.wmf"}) {
        const auto bytes = ReadAll(Fixture(file));
        // Each file goes to every reader, not just its own, so failures on foreign data have to
        // agree too.
        for (SizeReader reader : {SizeReader::Jpeg, SizeReader::Gif, SizeReader::Png, SizeReader::Bmp, SizeReader::Ico,
                                  SizeReader::Metafile}) {
            for (std::size_t n : {bytes.size(), bytes.size() / 2, std::size_t{30}, std::size_t{0}}) {
                // The cap keeps the span inside short files: one of 20 bytes is tried at 20, 10,
                // 20 and 0 bytes.
                const std::span part(bytes.data(), std::min(n, bytes.size()));
                CountingSource source(part);
                EXPECT_TRUE(same(MeasureSize(reader, part), MeasureSize(reader, source))) << file << " " << n;
            }
        }
    }
    // A megabyte after the end of the image is never read for its size.
    auto jpeg = ReadAll(Fixture("jpeg-48x32.jpg"));
    // The resize must come before the source is made, since it can move the buffer the source
    // points into.
    jpeg.resize(jpeg.size() + (1 << 20), 0);
    CountingSource source(jpeg);
    auto size = MeasureSize(SizeReader::Jpeg, source);
    ASSERT_TRUE(size.Ok());
    EXPECT_EQ(*size, (ImageSize{48, 32}));
    // A ceiling, not the exact header length: it leaves room for reading in blocks, yet lies far
    // below the megabyte of zeros added above.
    EXPECT_LE(source.furthest, std::uint64_t{64 * 1024});
    // A BMP's size takes its headers alone.
    const auto bmp = ReadAll(Fixture("bmp-24bit.bmp"));
    CountingSource bmpSource(bmp);
    ASSERT_TRUE(MeasureSize(SizeReader::Bmp, bmpSource).Ok());
    // The mark is one past the last byte read, so reading exactly kBmpMaxHeadSize bytes from the
    // start still passes.
    EXPECT_LE(bmpSource.furthest, std::uint64_t{gfx::kBmpMaxHeadSize});
}

}  // namespace
