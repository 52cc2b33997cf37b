/*
 * Checks the text that goes to and comes from the "tintmill srcset" command: its argument list,
 * its progress lines and the message shown when it fails. It also checks how newly chosen images
 * join a list.
 */
#include <gtest/gtest.h>

#include "images/core/WebImagesModel.h"

using namespace images;

namespace {

TEST(WebImagesModel, ProgressLines) {
    struct Row {
        const char* line;
        std::optional<std::pair<int, int>> progress;
    };
    const Row rows[] = {
        {"tintmill: srcset: 3 of 12 files", std::pair{3, 12}},
        {"tintmill: srcset: 12 of 12 files", std::pair{12, 12}},
        {"tintmill: srcset: 13 of 12 files", std::nullopt},
        {"tintmill: srcset: 3 of 12", std::nullopt},
        {"tintmill: a.jpg: Image is not valid", std::nullopt},
        {"tintmill: srcset: --widths takes widths of 1 to 65535 pixels, split by commas", std::nullopt},
    };
    // The optionals are compared whole, so a refused line must give nullopt and not a pair of
    // zeros. A count above its total, as in 13 of 12, is refused, and so is a line without the
    // closing "files".
    for (const Row& r : rows) EXPECT_EQ(ParseSetProgress(r.line), r.progress) << r.line;
}

TEST(WebImagesModel, ArgumentsAndFailures) {
    // An image whose name starts with "-" stays an image; an empty folder is the first image's.
    EXPECT_EQ(SrcsetArguments({"/p/-a.jpg", "/q/b.png"}, "480", "webp,jpg", "50vw", ""),
              (std::vector<std::string>{"srcset", "--progress", "--widths", "480", "--formats", "webp,jpg", "--sizes",
                                        "50vw", "--out", "/p/", "--", "/p/-a.jpg", "/q/b.png"}));
    // Empty widths, formats and sizes leave out their flags altogether, while "--" still stands
    // before the images.
    EXPECT_EQ(SrcsetArguments({"a.jpg"}, "", "", "", "out"),
              (std::vector<std::string>{"srcset", "--progress", "--out", "out", "--", "a.jpg"}));
    // The progress line is passed over and the "tintmill: " prefix is cut from the message.
    EXPECT_EQ(SetFailureText("tintmill: srcset: 1 of 2 files\ntintmill: /p/a.jpg: Image is not valid\n"),
              "/p/a.jpg: Image is not valid");
    EXPECT_EQ(SetFailureText("tintmill: srcset: --widths takes ...\nTry 'tintmill srcset --help'.\n"),
              "srcset: --widths takes ...");
    EXPECT_EQ(SetFailureText(""), "The image set could not be made");
    std::vector<std::string> images = {"a"};
    // Order is kept and repeats are dropped, both against the list and within the new names.
    AddImages(images, {"b", "a", "b", "c"});
    EXPECT_EQ(images, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
