/*
 * Saves and loads bitmaps through real files, checking the pixels, the texts of the
 * platform::Error exceptions and what a failed save leaves on disk. Tests that need files work in
 * a TempDir of their own, which goes away at the end of its scope. The program has its own main
 * because a QApplication must exist before the tests run.
 */
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <QApplication>

#include "platform/Bitmap.h"
#include "platform/Error.h"
#include "platform/Files.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/tintmill-bitmap-XXXXXX";
        path = mkdtemp(name);
    }
    ~TempDir() {
        // With an error code the two calls report failure without throwing, which would end the
        // program from a destructor.
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

TEST(Bitmap, SavesA24BitFileThatLoadsBackPixelForPixel) {
    // At three bytes a pixel these widths give rows of 3, 21, 27 and 771 bytes. None is a multiple
    // of four, so each size needs the row padding of the BMP format.
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {9, 17}, {257, 2}}) {
        platform::Bitmap b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) b.Canvas.SetPixel(x, y, RGB(x * 13, y * 29, (x + y) * 7));
        TempDir dir;
        const std::string file = (dir.path / "out.bmp").string();
        b.SaveToFile(file);
        const auto bytes = platform::ReadWholeFile(file);
        // 54 bytes are the 14-byte file header and the 40-byte info header; offset 28 holds the
        // low byte of the bit depth.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[28], 24) << "bits per pixel";
        platform::Bitmap back;
        back.LoadFromFile(file);
        ASSERT_EQ(back.Width(), w);
        ASSERT_EQ(back.Height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(back.Canvas.Pixel(x, y), b.Canvas.Pixel(x, y)) << x << "," << y;
    }
}

TEST(Bitmap, LoadErrorsCarryTheLoadersWords) {
    TempDir dir;
    const std::string junk = (dir.path / "junk.bmp").string();
    std::ofstream(junk) << "BMnot really a bitmap";
    platform::Bitmap b;
    try {
        b.LoadFromFile(junk);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_STREQ(e.what(), "Bitmap image is not valid");
    }
    const std::string missing = (dir.path / "missing.bmp").string();
    try {
        b.LoadFromFile(missing);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
    }
}

TEST(Bitmap, AWriteThatFailsHalfWayLeavesTheEarlierFileIntactAndNoTemporary) {
    TempDir dir;
    const std::string file = (dir.path / "keep.bmp").string();
    std::ofstream(file) << "earlier";
    // A file size limit makes the write fail part way, for root as for anyone.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // 400 by 400 pixels at 24 bits take 480000 bytes, well over this 65536. Only the soft limit is
    // lowered, so the old value can be set again. With SIGXFSZ ignored, the write returns an error
    // instead of the signal killing the process.
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    platform::Bitmap b(400, 400);
    std::string message;
    try {
        b.SaveToFile(file);
    } catch (const platform::Error& e) {
        message = e.what();
    }
    // The limit holds for the whole process, so it is lifted before the checks and the later
    // tests.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(message, "Cannot create file " + file);
    std::ifstream in(file);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "earlier");
    // The one entry is keep.bmp itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST(Bitmap, ASaveIntoAMissingFolderReportsCannotCreate) {
    platform::Bitmap b(2, 2);
    const std::string file = "/nonexistent-folder-for-tintmill/x.bmp";
    try {
        b.SaveToFile(file);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot create file " + file);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is constructed, so it must be set before
    // that.
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
