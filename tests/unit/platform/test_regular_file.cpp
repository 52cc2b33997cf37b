/*
 * Checks what ReadRegularFile returns for real files, links, pipes, devices and folders: either
 * the bytes or one of the FileReadError values. Each test creates its entries in a folder named
 * after the process id, which the fixture removes afterwards. A result is tested with Ok() before
 * its bytes are used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/RegularFile.h"

using platform::FileReadError;
using platform::ReadRegularFile;

namespace {

namespace fs = std::filesystem;

class RegularFile : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tintmill-read-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string At(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(RegularFile, ReadsRegularFilesWhole) {
    {
        // The inner scope closes the stream, so the bytes are on disk before the file is read.
        std::ofstream out(At("x.bmp"), std::ios::binary);
        // The length is given because the text holds a zero byte; without it the string would end
        // after "BM".
        out << std::string("BM\0\1\2", 5);
    }
    auto bytes = ReadRegularFile(At("x.bmp"));
    ASSERT_TRUE(bytes.Ok());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'B', 'M', 0, 1, 2}));
    // Through a link to it, too.
    fs::create_symlink(At("x.bmp"), At("link.bmp"));
    EXPECT_TRUE(ReadRegularFile(At("link.bmp")).Ok());
    // A zero-byte file reads as no bytes; what it means is the format reader's to say.
    std::ofstream(At("empty.png")).close();
    auto empty = ReadRegularFile(At("empty.png"));
    ASSERT_TRUE(empty.Ok());
    EXPECT_TRUE(empty->empty());
    // Above the caller's limit.
    EXPECT_EQ(ReadRegularFile(At("x.bmp"), 4).Error(), FileReadError::TooLarge);
    // The limit is inclusive: five bytes pass a limit of 5 and fail one of 4.
    EXPECT_TRUE(ReadRegularFile(At("x.bmp"), 5).Ok());
}

// None of these may block or be read: a FIFO with no writer would hang open() without
// O_NONBLOCK, and /dev/zero never ends.
TEST_F(RegularFile, RefusesWhatIsNoRegularFileWithoutBlocking) {
    ASSERT_EQ(mkfifo(At("fifo.bmp").c_str(), 0600), 0);
    fs::create_directory(At("folder.png"));
    fs::create_symlink("/dev/zero", At("zero.bmp"));
    fs::create_symlink("/dev/null", At("null.jpg"));
    // A link is judged by what it leads to, so a link to a pipe is refused just like the pipe.
    fs::create_symlink(At("fifo.bmp"), At("fifo-link.gif"));
    for (const char* name : {"fifo.bmp", "folder.png", "zero.bmp", "null.jpg", "fifo-link.gif"}) {
        auto bytes = ReadRegularFile(At(name));
        ASSERT_FALSE(bytes.Ok()) << name;
        EXPECT_EQ(bytes.Error(), FileReadError::NotRegular) << name;
    }
    for (const char* name : {"missing.bmp", "dangling.bmp"}) {
        // Here the link itself exists but its target does not, which must give the same error as a
        // name that is missing altogether.
        if (std::string(name) == "dangling.bmp") fs::create_symlink(At("gone"), At(name));
        auto bytes = ReadRegularFile(At(name));
        ASSERT_FALSE(bytes.Ok()) << name;
        EXPECT_EQ(bytes.Error(), FileReadError::CannotOpen) << name;
    }
    EXPECT_EQ(platform::CannotOpenFileText("/tmp/x.bmp"), "Cannot open file /tmp/x.bmp");
}

TEST_F(RegularFile, UnreadableFileCannotBeOpened) {
    // Permission bits do not stop root from reading, so the expected error could not occur.
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    std::ofstream(At("secret.bmp")) << "BM";
    // The file can still be deleted in TearDown, since removal depends on the folder's permissions
    // and not on the file's.
    fs::permissions(At("secret.bmp"), fs::perms::none);
    EXPECT_EQ(ReadRegularFile(At("secret.bmp")).Error(), FileReadError::CannotOpen);
}

}  // namespace
