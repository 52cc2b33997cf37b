#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "io/FileTexts.h"
#include "io/RegularFile.h"

using io::FileReadError;
using io::ReadRegularFile;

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
        std::ofstream out(At("x.bmp"), std::ios::binary);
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
    EXPECT_TRUE(ReadRegularFile(At("x.bmp"), 5).Ok());
}

// None of these may block or be read: a FIFO with no writer would hang open() without
// O_NONBLOCK, and /dev/zero never ends.
TEST_F(RegularFile, RefusesWhatIsNoRegularFileWithoutBlocking) {
    ASSERT_EQ(mkfifo(At("fifo.bmp").c_str(), 0600), 0);
    fs::create_directory(At("folder.png"));
    fs::create_symlink("/dev/zero", At("zero.bmp"));
    fs::create_symlink("/dev/null", At("null.jpg"));
    fs::create_symlink(At("fifo.bmp"), At("fifo-link.gif"));
    for (const char* name : {"fifo.bmp", "folder.png", "zero.bmp", "null.jpg", "fifo-link.gif"}) {
        auto bytes = ReadRegularFile(At(name));
        ASSERT_FALSE(bytes.Ok()) << name;
        EXPECT_EQ(bytes.Error(), FileReadError::NotRegular) << name;
    }
    for (const char* name : {"missing.bmp", "dangling.bmp"}) {
        if (std::string(name) == "dangling.bmp") fs::create_symlink(At("gone"), At(name));
        auto bytes = ReadRegularFile(At(name));
        ASSERT_FALSE(bytes.Ok()) << name;
        EXPECT_EQ(bytes.Error(), FileReadError::CannotOpen) << name;
    }
    EXPECT_EQ(io::CannotOpenFileText("/tmp/x.bmp"), "Cannot open file /tmp/x.bmp");
}

// Bytes this process has read through read(2) so far.
std::uint64_t BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

TEST_F(RegularFile, PrefixReadsOnlyWhatIsAskedFor) {
    // A sparse file of 1023 MiB behind a 24-byte header.
    {
        std::ofstream out(At("sparse.png"), std::ios::binary);
        out << std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\5\0\0\0\3", 24);
    }
    fs::resize_file(At("sparse.png"), std::uint64_t{1023} << 20);
    const std::uint64_t before = BytesReadSoFar();
    auto prefix = io::ReadFilePrefix(At("sparse.png"), 24);
    ASSERT_TRUE(prefix.Ok());
    EXPECT_EQ(prefix->size(), 24u);
    EXPECT_EQ((*prefix)[23], 3);
    auto file = io::RegularFile::Open(At("sparse.png"));
    ASSERT_TRUE(file.Ok());
    EXPECT_EQ(file.Value().Size(), std::uint64_t{1023} << 20);
    ASSERT_EQ(file.Value().Prefix(8).Value().size(), 8u);
    ASSERT_EQ(file.Value().Prefix(4096).Value().size(), 4096u);  // the rest read on, the start kept
    EXPECT_EQ(file.Value().Prefix(4096).Value()[1], 'P');
    EXPECT_FALSE(file.Value().ReadWhole());
    EXPECT_LT(BytesReadSoFar() - before, std::uint64_t{1} << 20);

    // A prefix wider than the file is the whole file.
    std::ofstream(At("small.gif")) << "GIF89a";
    auto small = io::RegularFile::Open(At("small.gif"));
    ASSERT_TRUE(small.Ok());
    EXPECT_EQ(small.Value().Prefix(65536).Value().size(), 6u);
    EXPECT_TRUE(small.Value().ReadWhole());
}

// The command line says what a path is when that is why it could not be read; the screens keep
// "Cannot open file %s".
TEST_F(RegularFile, FailureTextsSayWhy) {
    fs::create_directory(At("folder.png"));
    ASSERT_EQ(mkfifo(At("fifo.bmp").c_str(), 0600), 0);
    struct Row {
        std::string Path;
        FileReadError Error;
        std::string Text;
    };
    const Row rows[] = {
        {At("missing.jpg"), FileReadError::CannotOpen, "Cannot open file " + At("missing.jpg")},
        {At("folder.png"), FileReadError::NotRegular, "Cannot open file " + At("folder.png") + ": a folder"},
        {"/dev/zero", FileReadError::NotRegular, "Cannot open file /dev/zero: a device"},
        {At("fifo.bmp"), FileReadError::NotRegular, "Cannot open file " + At("fifo.bmp") + ": not a regular file"},
        {At("x.bmp"), FileReadError::TooLarge, "Cannot open file " + At("x.bmp") + ": larger than 1024 MiB"},
    };
    for (const Row& row : rows) EXPECT_EQ(io::ReadFailureText(row.Path, row.Error), row.Text) << row.Path;
}

TEST_F(RegularFile, UnreadableFileCannotBeOpened) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    std::ofstream(At("secret.bmp")) << "BM";
    fs::permissions(At("secret.bmp"), fs::perms::none);
    EXPECT_EQ(ReadRegularFile(At("secret.bmp")).Error(), FileReadError::CannotOpen);
}

}  // namespace
