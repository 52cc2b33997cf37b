#include <gtest/gtest.h>

#include "FixturePixels.h"
#include "icons/core/IconFileView.h"
#include "icons/core/IconPng.h"

using namespace icons;
using fixtures::IconFixture;

namespace {

const PngDecoder kPng(DecodePng);

// A file of icons lists what decodes, each column naming the file's own icon; a picture and a
// file with no icons are told apart from it.
TEST(IconFileView, ColumnsNameTheFilesIcons) {
    const IconFileView gap = ViewIconFile(IconFixture("gap64.dll"), kPng);
    ASSERT_EQ(gap.Kind, IconFileKind::Icons);
    EXPECT_EQ(gap.Count, 4);
    EXPECT_EQ(gap.Columns, (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(gap.Images.size(), 3u);

    IconScreenModel model;
    model.ShownIcons = gap.Columns;
    EXPECT_EQ(IconOfColumn(model, 1), 2);
    EXPECT_EQ(IconOfColumn(model, 3), std::nullopt);
    EXPECT_EQ(IconOfColumn(model, -1), std::nullopt);

    const IconFileView picture = ViewIconFile(IconFixture("favicon/logo.svg"), kPng);
    EXPECT_EQ(picture.Kind, IconFileKind::Picture);
    EXPECT_FALSE(picture.Bytes.empty());
    EXPECT_EQ(PictureSide(picture.Bytes), 0);  // an SVG is drawn at every size
    EXPECT_EQ(PictureSide(ViewIconFile(IconFixture("favicon/logo-256.png"), kPng).Bytes), 256);
    EXPECT_EQ(ViewIconFile(IconFixture("five.rc"), kPng).Kind, IconFileKind::Nothing);
    EXPECT_EQ(ViewIconFile(IconFixture("no such file"), kPng).Kind, IconFileKind::Nothing);
}

TEST(IconFileView, GridHoldsFiveCellsThenScrolls) {
    struct Row {
        int count, width, height;
        bool scrolls;
    };
    for (const Row row :
         {Row{1, 36, 36, false}, Row{5, 164, 36, false}, Row{6, 164, 52, true}, Row{40, 164, 52, true}}) {
        const IconGridShape shape = GridShapeFor(row.count);
        EXPECT_EQ(shape.Width, row.width) << row.count;
        EXPECT_EQ(shape.Height, row.height) << row.count;
        EXPECT_EQ(shape.Scrolls, row.scrolls) << row.count;
    }
}

}  // namespace
