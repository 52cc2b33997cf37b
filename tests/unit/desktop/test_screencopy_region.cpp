/*
 * Checks the rules a screen copy follows before and after the picture is taken: reading a typed
 * size, placing or clamping a rectangle on the screen, remembering the last one as text, and
 * naming and marking up the saved PNG. The functions work on values and strings, so no file is
 * read or written here. Typed sizes, placement and clamping are tested against one screen size.
 * PngMarkup takes the same pair of paths that PngSaveFor gives, where an empty second path means
 * there is no double-density picture.
 */
#include <gtest/gtest.h>

#include "images/core/ScreenCopyMarkup.h"
#include "images/core/ScreenCopyRegion.h"

namespace {

// The limits are inclusive: 1280 by 1024 is accepted as a typed size, while 1281 or 1025 on either
// axis is refused.
constexpr base::Size kScreen{1280, 1024};

TEST(ReadTypedSize, SignsSpacesAndRefusals) {
    struct Row {
        const char* text;
        std::optional<base::Size> size;
        // The default lets a refused row leave out the common error; rows with a size never look
        // at it.
        images::TypedSizeError error = images::TypedSizeError::NotASize;
    };
    using E = images::TypedSizeError;
    // The bytes C3 97 are the multiplication sign in UTF-8. A number too long for an integer
    // counts as NotASize, not as LargerThanScreen, and so do zero and any sign, even a plus.
    const Row rows[] = {
        {"800 \xC3\x97 600", base::Size{800, 600}},
        {"800x600", base::Size{800, 600}},
        {" 1 X 1 ", base::Size{1, 1}},
        {"1280*1024", base::Size{1280, 1024}},
        {"1281 x 10", std::nullopt, E::LargerThanScreen},
        {"10 x 1025", std::nullopt, E::LargerThanScreen},
        {"99999999999999999999 x 1", std::nullopt},
        {"0 x 10", std::nullopt},
        {"-5 x 10", std::nullopt},
        {"10 x +5", std::nullopt},
        {"10 x", std::nullopt},
        {"10 10", std::nullopt},
        {"10 x 10 px", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto got = images::ReadTypedSize(row.text, kScreen);
        // This has to hold before either branch below, since one reads the value and the other the
        // error.
        ASSERT_EQ(got.Ok(), row.size.has_value()) << row.text;
        if (row.size) {
            EXPECT_EQ(*got, *row.size) << row.text;
        } else {
            EXPECT_EQ(got.Error(), row.error) << row.text;
        }
    }
    // This is the form of the first row above, so a size shown to the user can be read back.
    EXPECT_EQ(images::SizeText(kScreen), "1280 \xC3\x97 1024");
}

// With fromTop the pointer is the top-left corner of the rectangle, otherwise its bottom-right
// corner.
TEST(PlaceExact, FromEitherSquareAndKeptOnTheScreen) {
    struct Row {
        const char* name;
        base::Point pointer;
        base::Size size;
        bool fromTop;
        base::Rect expected;
    };
    // The size is kept and only the position gives way. From 1000, a width of 640 would end at
    // 1640, so the left moves back to 1280 - 640 = 640. Even a size wider than the screen is not
    // cut here, unlike in ClampToScreen; it starts at 0 and runs over.
    const Row rows[] = {
        {"top-left at the pointer", {100, 50}, {640, 400}, true, {100, 50, 740, 450}},
        {"bottom-right at the pointer", {740, 450}, {640, 400}, false, {100, 50, 740, 450}},
        {"pushed back from the right and bottom", {1000, 900}, {640, 400}, true, {640, 624, 1280, 1024}},
        {"pushed on from the left and top", {300, 200}, {640, 400}, false, {0, 0, 640, 400}},
        {"the whole screen exactly", {500, 500}, {1280, 1024}, true, {0, 0, 1280, 1024}},
        {"wider than the screen starts at its left", {500, 10}, {1920, 1080}, true, {0, 0, 1920, 1080}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(images::PlaceExact(row.pointer, row.size, row.fromTop, kScreen), row.expected) << row.name;
    }
}

TEST(ClampToScreen, KeepsTheSizeWherePossible) {
    struct Row {
        const char* name;
        base::Rect stored;
        base::Rect expected;
        bool changed;
    };
    // Moving comes first: 1800 to 1900 keeps its width of 100 and lands at 1180 to 1280. Only a
    // rectangle larger than the screen loses size. Changed is set in both cases.
    const Row rows[] = {
        {"fits", {10, 20, 110, 70}, {10, 20, 110, 70}, false},
        {"the whole screen", {0, 0, 1280, 1024}, {0, 0, 1280, 1024}, false},
        {"off the right and bottom: moved", {1800, 1000, 1900, 1100}, {1180, 924, 1280, 1024}, true},
        {"left of and above it: moved", {-50, -10, 50, 90}, {0, 0, 100, 100}, true},
        {"larger than the screen: cut", {0, 0, 1920, 1080}, {0, 0, 1280, 1024}, true},
    };
    for (const auto& row : rows) {
        const images::Clamped got = images::ClampToScreen(row.stored, kScreen);
        EXPECT_EQ(got.Rect, row.expected) << row.name;
        EXPECT_EQ(got.Changed, row.changed) << row.name;
    }
}

// The text holds left, top, width and height, not the four edges: -30 to 110 is written as 140,
// and 20 to 70 as 50.
TEST(LastRect, TextRoundTripsAndAnythingElseIsNone) {
    const base::Rect r{-30, 20, 110, 70};
    EXPECT_EQ(images::LastRectText(r), "-30 20 140 50\n");
    EXPECT_EQ(images::ReadLastRect(images::LastRectText(r)), r);
    // The final line break may be absent, but a second one is refused below.
    EXPECT_EQ(images::ReadLastRect("1 2 3 4"), (base::Rect{1, 2, 4, 6}));
    // Fields are separated by exactly one space, and width and height must be above zero. In
    // "2147483647 0 1 1" each number fits a 32-bit integer, but left plus width does not.
    for (const char* bad : {"", "\n", "1 2 3", "1 2 3 4 5", "1 2 0 4", "1 2 3 -4", "a b c d", "1  2 3 4", "1 2 3 4\n\n",
                            "2147483647 0 1 1", "99999999999 0 1 1", "1 2 3 4x", "+1 2 3 4"}) {
        EXPECT_EQ(images::ReadLastRect(bad), std::nullopt) << bad;
    }
}

TEST(LastRectPath, StateHomeThenHome) {
    EXPECT_EQ(images::LastRectPath("/s", "/h"), "/s/tintmill/screen-copy-rectangle");
    EXPECT_EQ(images::LastRectPath(nullptr, "/h"), "/h/.local/state/tintmill/screen-copy-rectangle");
    // Unset, empty or relative: the default under HOME.
    EXPECT_EQ(images::LastRectPath("", "/h"), "/h/.local/state/tintmill/screen-copy-rectangle");
    EXPECT_EQ(images::LastRectPath("state", "/h"), "/h/.local/state/tintmill/screen-copy-rectangle");
    // With no usable state folder the home folder must be absolute and more than the bare root;
    // otherwise there is no path at all.
    EXPECT_EQ(images::LastRectPath(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(images::LastRectPath(nullptr, "rel"), std::nullopt);
    EXPECT_EQ(images::LastRectPath(nullptr, "/"), std::nullopt);
}

TEST(PngSave, NamesFromTheChosenPath) {
    struct Row {
        const char* chosen;
        bool doubleDensity;
        const char* oneX;
        const char* twoX;
    };
    // The extension is matched in either case and written in small letters. A chosen name that
    // already ends in @2x loses it first, so picking either file of a pair names the same two.
    // Where nothing would remain, as with "@2x.png", the suffix is kept as the name itself.
    const Row rows[] = {
        {"/p/shot.png", false, "/p/shot.png", ""},
        {"/p/shot.PNG", true, "/p/shot.png", "/p/shot@2x.png"},
        {"/p/shot@2x.png", true, "/p/shot.png", "/p/shot@2x.png"},
        {"/p/@2x.png", true, "/p/@2x.png", "/p/@2x@2x.png"},
    };
    for (const auto& row : rows) {
        const images::PngSave save = images::PngSaveFor(row.chosen, row.doubleDensity);
        EXPECT_EQ(save.OneX, row.oneX) << row.chosen;
        EXPECT_EQ(save.TwoX, row.twoX) << row.chosen;
    }
}

// Only the file name goes into the markup, without its folder. With a pair the device size is
// halved and rounded up, so 101 by 51 becomes 51 by 26; a single picture keeps its size and gets
// no srcset. Percent escapes are used in srcset alone, while src keeps its spaces and commas.
TEST(PngMarkup, CssSizeAndSrcset) {
    EXPECT_EQ(images::PngMarkup({"/p/shot.png", ""}, 100, 50),
              "<img src=\"shot.png\" width=\"100\" height=\"50\" alt=\"\">");
    EXPECT_EQ(images::PngMarkup({"/p/shot.png", "/p/shot@2x.png"}, 1280, 800),
              "<img src=\"shot.png\" srcset=\"shot.png 1x, shot@2x.png 2x\" width=\"640\" height=\"400\" alt=\"\">");
    // An odd device size: the half-size picture keeps the last column.
    EXPECT_EQ(images::PngMarkup({"/p/a.png", "/p/a@2x.png"}, 101, 51),
              "<img src=\"a.png\" srcset=\"a.png 1x, a@2x.png 2x\" width=\"51\" height=\"26\" alt=\"\">");
    // A space or comma would end a srcset address; quotes and ampersands would end the attribute.
    EXPECT_EQ(images::PngMarkup({"/p/my \"shot\", 1&2.png", "/p/my \"shot\", 1&2@2x.png"}, 2, 2),
              "<img src=\"my &quot;shot&quot;, 1&amp;2.png\" srcset=\"my%20&quot;shot&quot;%2C%201&amp;2.png 1x, "
              "my%20&quot;shot&quot;%2C%201&amp;2@2x.png 2x\" width=\"1\" height=\"1\" alt=\"\">");
}

}  // namespace
