/*
 * Tests how a picture is measured, from the choice of reader by extension to the note that
 * explains a changed size. Web fixtures go through MeasureSize, MeasureStoredSize and
 * MeasureImage, which give the shown size, the stored size, and the format with its frame count.
 * The shown size takes turning and cropping into account, and DisplayedSizeNote names whichever of
 * them made it differ. Tables of rows drive the tests, so a new case is usually one more row.
 */
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "images/core/HeaderReaders.h"
#include "images/core/ImageMeasure.h"

using namespace images;

namespace {

std::vector<std::uint8_t> Web(const std::string& name) { return ReadAll(Fixture("web/" + name)); }

TEST(ImageMeasure, ExtensionsChooseTheWebReaders) {
    struct Row {
        const char* ext;
        SizeReader reader;
    };
    for (Row r : {Row{"webp", SizeReader::Webp}, Row{"avif", SizeReader::Heif}, Row{"heic", SizeReader::Heif},
                  Row{"heif", SizeReader::Heif}, Row{"jxl", SizeReader::Jxl}, Row{"svg", SizeReader::Svg},
                  Row{"apng", SizeReader::Apng}, Row{"png", SizeReader::Png}, Row{"svgz", SizeReader::None}}) {
        EXPECT_EQ(ReaderForExtension(r.ext), r.reader) << r.ext;
        // This lookup is given the extension with its dot and the one before it without; both must
        // arrive at the same reader.
        EXPECT_EQ(ViewerReaderForExtension(std::string(".") + r.ext), r.reader) << r.ext;
    }
}

// What the size screen, the viewer page and the command line put in markup: the size as shown.
TEST(ImageMeasure, MeasureSizeIsTheDisplayedSize) {
    struct Row {
        const char* file;
        SizeReader reader;
        base::Size shown;
    };
    // Orientations 5 to 8 exchange the sides and 1 to 4 keep them, so a stored 40 by 24 is shown
    // as 24 by 40 for 5 and as 40 by 24 for 4. The rotation and crop boxes of an AVIF count in the
    // same way.
    for (Row r :
         {Row{"jpeg-orient1.jpg", SizeReader::Jpeg, {40, 24}}, Row{"jpeg-orient4.jpg", SizeReader::Jpeg, {40, 24}},
          Row{"jpeg-orient5.jpg", SizeReader::Jpeg, {24, 40}}, Row{"jpeg-orient8.jpg", SizeReader::Jpeg, {24, 40}},
          Row{"avif-irot.avif", SizeReader::Heif, {24, 40}}, Row{"avif-clap.avif", SizeReader::Heif, {30, 20}},
          Row{"jxl-orient6.jxl", SizeReader::Jxl, {24, 40}}, Row{"webp-lossy.webp", SizeReader::Webp, {40, 24}},
          Row{"svg-height-only.svg", SizeReader::Svg, {20, 12}}, Row{"apng-3frames.png", SizeReader::Apng, {40, 24}}}) {
        auto size = MeasureSize(r.reader, Web(r.file));
        ASSERT_TRUE(size.Ok()) << r.file;
        EXPECT_EQ(*size, r.shown) << r.file;
    }
    // The stored size stays at hand for the note that tells them apart.
    auto stored = MeasureStoredSize(SizeReader::Jpeg, Web("jpeg-orient6.jpg"));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(*stored, (base::Size{40, 24}));
}

TEST(ImageMeasure, KindsAndFrames) {
    struct Row {
        const char* file;
        SizeReader reader;
        const char* format;
        std::uint32_t frames;
    };
    // One reader serves both AVIF and HEIC, so the format name has to come from the file's
    // content. The animated PNG is given to the plain PNG reader, which must still count its three
    // frames.
    for (Row r :
         {Row{"avif-sequence.avif", SizeReader::Heif, "avif", 3}, Row{"heic-plain.heic", SizeReader::Heif, "heif", 1},
          Row{"apng-3frames.png", SizeReader::Png, "png", 3}, Row{"webp-animated.webp", SizeReader::Webp, "webp", 3}}) {
        auto image = MeasureImage(r.reader, Web(r.file));
        ASSERT_TRUE(image.Ok()) << r.file;
        EXPECT_EQ(image->Format, r.format) << r.file;
        EXPECT_EQ(image->Info.Frames, r.frames) << r.file;
    }
}

// A web file that fails is undetermined, as a GIF or PNG whose size is not found.
TEST(ImageMeasure, WebFailuresAreUndetermined) {
    auto cut = Web("webp-lossless.webp");
    // Dropping only the last byte leaves the header in place, so the failure shows that a
    // shortened file is refused even though its start is intact.
    cut.pop_back();
    for (auto r : {MeasureSize(SizeReader::Webp, cut), MeasureSize(SizeReader::Svg, Web("svg-laughs.svg"))}) {
        ASSERT_FALSE(r.Ok());
        EXPECT_TRUE(r.Error().SizeUndetermined());
        EXPECT_EQ(images::UserText(r.Error()), "Image cannot be determined");
    }
}

// The size screen's note: only where the size shown is not the stored one, and what made it so.
TEST(ImageMeasure, DisplayedSizeNoteSaysWhatChangedTheSize) {
    struct Row {
        const char* format;
        gfx::ImageInfo info;
        const char* note;
    };
    const base::Size wide{4000, 3000}, tall{3000, 4000};
    // Each info holds the stored size, the shown size and the orientation. For the cropped and
    // turned row, 4000 by 3000 is cut to 3000 by 2000, and orientation 6 makes that 2000 by 3000,
    // so both causes are named. Orientation 3 is a half turn that leaves the size alone and earns
    // no note, and the mirroring of orientation 2 is not mentioned beside a crop. EXIF is named
    // for JPEG only.
    for (const Row& r : {
             Row{"jpeg", {wide, tall, 6}, "Turned by its EXIF orientation (stored 4000 \u00d7 3000)"},
             Row{"jpeg", {wide, tall, 8}, "Turned by its EXIF orientation (stored 4000 \u00d7 3000)"},
             Row{"jpeg", {wide, wide, 3}, ""},
             Row{"jpeg", gfx::Upright(wide), ""},
             Row{"avif", {wide, tall, 7}, "Turned by its orientation (stored 4000 \u00d7 3000)"},
             Row{"jxl", {wide, tall, 5}, "Turned by its orientation (stored 4000 \u00d7 3000)"},
             Row{"heif", {wide, {3000, 2000}, 1}, "Cropped (stored 4000 \u00d7 3000)"},
             Row{"heif", {wide, {2000, 3000}, 6}, "Cropped and turned by its orientation (stored 4000 \u00d7 3000)"},
             Row{"heif", {wide, {3000, 2000}, 2}, "Cropped (stored 4000 \u00d7 3000)"},
         })
        EXPECT_EQ(DisplayedSizeNote(MeasuredImage{r.format, r.info}), r.note) << r.format << " " << r.info.Orientation;
}

}  // namespace
