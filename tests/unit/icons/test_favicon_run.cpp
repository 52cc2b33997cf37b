// What the screens make of the favicon program's words: the caption from its report, and the
// one line of a failure among its warnings and usage hint.
#include <gtest/gtest.h>

#include "icons/core/FaviconRun.h"

using namespace icons;

TEST(FaviconRun, CaptionTextFromTheReport) {
    struct Row {
        std::string out, folder, want;
    };
    const Row rows[] = {
        {"Wrote favicon.ico and site.webmanifest in /home/u/my site.\nPaste into <head>:\n", "/home/u/my site",
         "favicon.ico and site.webmanifest in my site"},
        // A folder named with a trailing separator keeps its whole name.
        {"Wrote favicon.ico in /srv/www/.\n", "/srv/www/", "favicon.ico in /srv/www/"},
        // A report that does not read as expected is shown as it is.
        {"Something else\nmore\n", "/x", "Something else"},
        {"Wrote favicon.ico in /elsewhere.\n", "/x", "Wrote favicon.ico in /elsewhere."},
    };
    for (const Row& r : rows) EXPECT_EQ(FaviconWrittenText(r.out, r.folder), r.want) << r.out;
}

TEST(FaviconRun, FailureIsTheFirstLineThatIsNoWarning) {
    EXPECT_EQ(FaviconFailureText("tintmill: warning: /a.ico: image is 32 pixels\ntintmill: /out: Not a folder\n"),
              "/out: Not a folder");
    EXPECT_EQ(FaviconFailureText("tintmill: favicon: SOURCE and OUTDIR needed\nTry 'tintmill favicon --help'.\n"),
              "favicon: SOURCE and OUTDIR needed");
    EXPECT_EQ(FaviconFailureText(""), "The favicon set could not be made");
}

TEST(FaviconRun, ArgumentsAndPictureKinds) {
    EXPECT_EQ(FaviconArguments("/a.exe", "/o", 3, true),
              (std::vector<std::string>{"favicon", "/a.exe", "/o", "--icon", "3", "--allow-upscale"}));
    EXPECT_EQ(FaviconArguments("/a.svg", "/o", std::nullopt, false),
              (std::vector<std::string>{"favicon", "/a.svg", "/o"}));
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'/>";
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13};
    const std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0};
    EXPECT_EQ(PictureSourceKind({reinterpret_cast<const std::uint8_t*>(svg.data()), svg.size()}), PictureKind::Svg);
    EXPECT_EQ(PictureSourceKind(png), PictureKind::Png);
    EXPECT_EQ(PictureSourceKind(ico), PictureKind::None);
}
