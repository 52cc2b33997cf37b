/*
 * Measures pictures by path and requires the same size, or the same error, as measuring their
 * complete bytes in memory. The fixture class supplies a temporary folder, into which tests write
 * files whose headers are pushed far back or whose length is huge. ExpectSame and ExpectSameImage
 * compare the two routes, and the process's own read counter shows how much the path route
 * consumed. The last test covers paths that cannot be read as a file at all.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "TestFiles.h"
#include "images/core/NamedFileSize.h"

using namespace images;

namespace {

namespace fs = std::filesystem;

// Bytes this process has read through read(2) so far.
std::uint64_t BytesReadSoFar() {
    // The file holds "name: number" lines, which the loop takes in pairs until it meets rchar. The
    // counter belongs to the whole process, so only the difference between two calls means
    // something, and reading this file adds a little to it. The result is 0 if the entry cannot be
    // found.
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

void ExpectSame(const SizeResult& named, const SizeResult& whole, const std::string& what) {
    // Success must agree before either side is dereferenced. A failed ASSERT leaves only this
    // helper, and the calling test goes on with its next step.
    ASSERT_EQ(named.Ok(), whole.Ok()) << what;
    if (whole.Ok()) {
        EXPECT_EQ(*named, *whole) << what;
        return;
    }
    EXPECT_EQ(named.Error().Kind, whole.Error().Kind) << what;
    EXPECT_EQ(named.Error().Text(), whole.Error().Text()) << what;
}

void ExpectSameImage(const MeasureResult& named, const MeasureResult& whole, const std::string& what) {
    ASSERT_EQ(named.Ok(), whole.Ok()) << what;
    if (whole.Ok()) {
        EXPECT_EQ(named->Format, whole->Format) << what;
        EXPECT_EQ(named->Info, whole->Info) << what;
        return;
    }
    EXPECT_EQ(named.Error().Text(), whole.Error().Text()) << what;
}

// The process id in the folder name keeps test processes that run at the same time out of each
// other's files. The folder is made anew for each test and removed with its contents afterwards.
class NamedFileSize : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tintmill-named-size-" + std::to_string(getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        const std::string path = (folder_ / name).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are flushed
        // before the path is handed to a reader. An existing file of that name is replaced.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fs::path folder_;
};

// Reading only a prefix changes no answer: every fixture measures as its whole bytes do.
TEST_F(NamedFileSize, MeasuresEveryFixtureAsItsWholeBytesDo) {
    int measured = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Fixture(""))) {
        const std::string path = entry.path().string();
        const auto extension = SizeScreenExtension(path);
        // Files without a known extension, and folders, are passed over; only names that lead to a
        // reader are measured by both routes.
        const SizeReader reader = extension ? ReaderForExtension(*extension) : SizeReader::None;
        if (reader == SizeReader::None || !entry.is_regular_file()) continue;
        const auto bytes = ReadAll(path);
        ExpectSame(MeasureNamedFile(reader, path), MeasureSize(reader, bytes), path);
        ExpectSameImage(MeasureNamedImage(reader, path), MeasureImage(reader, bytes), path);
        ++measured;
    }
    // Guards against a pass with nothing tested, as when the fixture folder is empty or its files
    // stop matching a reader.
    EXPECT_GT(measured, 60);
}

// Where what a reader needs lies past the first read, it reads on.
TEST_F(NamedFileSize, ReadsOnWhereTheHeaderLiesFurther) {
    constexpr std::size_t kPadding = 200 * 1024;
    // A JPEG with comment segments of 65533 bytes between its start and its frame header.
    std::vector<std::uint8_t> jpeg = ReadAll(Fixture("jpeg-48x32.jpg"));
    std::vector<std::uint8_t> comments;
    // 204800 / 65535 is 3, and one more makes 4 segments. Each takes 4 + 65533 = 65537 bytes, so
    // 262148 bytes are put in. The length field counts its own two bytes, hence 65533 bytes of
    // text for 65535.
    for (std::size_t i = 0; i < kPadding / 65535 + 1; ++i) {
        comments.insert(comments.end(), {0xFF, 0xFE, 0xFF, 0xFF});  // COM, length 65535
        comments.insert(comments.end(), 65533, 'c');
    }
    // Goes in after the two-byte start marker, which must stay first.
    jpeg.insert(jpeg.begin() + 2, comments.begin(), comments.end());
    // A GIF with a comment extension of 255-byte sub-blocks before its image descriptor.
    std::vector<std::uint8_t> gif = ReadAll(Fixture("gif-small-first.gif"));
    std::vector<std::uint8_t> extension = {0x21, 0xFE};
    // Each sub-block is a length byte and 255 data bytes, so 800 of them make exactly 204800
    // bytes. The zero pushed after the loop ends the chain; without it the image descriptor would
    // be read as a sub-block.
    for (std::size_t i = 0; i < kPadding / 256; ++i) {
        extension.push_back(255);
        extension.insert(extension.end(), 255, 'g');
    }
    extension.push_back(0);
    // Offset 19 is 6 bytes of signature, 7 of screen descriptor and 2 colours of 3 bytes.
    gif.insert(gif.begin() + 19, extension.begin(), extension.end());  // after the 2-colour table
    // An icon file whose image lies past the padding: its directory entry's offset moved on.
    std::vector<std::uint8_t> ico = ReadAll(Fixture("ico-32.ico"));
    // The icon header takes 6 bytes and its single entry 16, so the image data begins at 22. The
    // entry's offset field is its last four bytes, from 18, low byte first: 204822 is 0x00032016
    // and is written as 16 20 03 00.
    ico.insert(ico.begin() + 22, kPadding, 0);
    const std::uint32_t offset = 22 + kPadding;
    for (int i = 0; i < 4; ++i) ico[18 + i] = static_cast<std::uint8_t>(offset >> (8 * i));

    // An animated PNG with a text chunk before its acTL: its frame count lies past the padding.
    std::vector<std::uint8_t> apng = ReadAll(Fixture("web/apng-3frames.png"));
    std::vector<std::uint8_t> text = {0, 0, 0, 0, 't', 'E', 'X', 't'};
    // PNG lengths are stored high byte first, the reverse of the icon offset: 204800 becomes 00 03
    // 20 00.
    for (int i = 0; i < 4; ++i) text[i] = static_cast<std::uint8_t>(kPadding >> (24 - 8 * i));
    text.insert(text.end(), kPadding, 'p');
    text.insert(text.end(), 4, 0);                             // the CRC, which no size reader checks
    apng.insert(apng.begin() + 33, text.begin(), text.end());  // after the signature and IHDR
    // A turned JPEG whose EXIF orientation follows the comments.
    std::vector<std::uint8_t> turned = ReadAll(Fixture("web/jpeg-orient6.jpg"));
    turned.insert(turned.begin() + 2, comments.begin(), comments.end());

    struct Row {
        const char* Name;
        SizeReader Reader;
        // A reference, so the large vectors are not copied; they have to outlive the table, as the
        // locals above do.
        const std::vector<std::uint8_t>& Bytes;
        ImageSize Size;
    };
    // Three expected sizes are measured from the unpadded fixtures, since the inserted bytes must
    // not change the answer.
    const Row rows[] = {
        {"far.jpg", SizeReader::Jpeg, jpeg, {48, 32}},
        {"far.gif", SizeReader::Gif, gif, *MeasureSize(SizeReader::Gif, ReadAll(Fixture("gif-small-first.gif")))},
        {"far.ico", SizeReader::Ico, ico, {32, 32}},
        {"far.png", SizeReader::Png, apng, *MeasureSize(SizeReader::Png, ReadAll(Fixture("web/apng-3frames.png")))},
        {"turned.jpg", SizeReader::Jpeg, turned,
         *MeasureSize(SizeReader::Jpeg, ReadAll(Fixture("web/jpeg-orient6.jpg")))},
    };
    for (const Row& row : rows) {
        const std::string path = Write(row.Name, row.Bytes);
        const auto size = MeasureNamedFile(row.Reader, path);
        ASSERT_TRUE(size.Ok()) << row.Name << ": " << size.Error().Text();
        EXPECT_EQ(*size, row.Size) << row.Name;
        ExpectSame(size, MeasureSize(row.Reader, row.Bytes), row.Name);
        ExpectSameImage(MeasureNamedImage(row.Reader, path), MeasureImage(row.Reader, row.Bytes), row.Name);
    }
    // These read the files the loop has just written, so they must come after it. They show that
    // the frame count and the orientation, not only the size, were found beyond the padding.
    EXPECT_EQ(MeasureNamedImage(SizeReader::Png, (folder_ / "far.png").string())->Info.Frames, 3u);
    EXPECT_EQ(MeasureNamedImage(SizeReader::Jpeg, (folder_ / "turned.jpg").string())->Info.Orientation, 6);
}

// A 1023 MiB file, sparse, behind a header: measuring it reads a little of it, not all.
TEST_F(NamedFileSize, AHugeFileIsNotReadWhole) {
    struct Row {
        const char* Name;
        SizeReader Reader;
        std::vector<std::uint8_t> Head;
        bool Ok;
    };
    const std::vector<std::uint8_t> png = ReadAll(Fixture("png-5x3.png"));
    const Row rows[] = {
        {"huge.png", SizeReader::Png, {png.begin(), png.begin() + 24}, true},
        {"huge.jpg", SizeReader::Jpeg, ReadAll(Fixture("jpeg-48x32.jpg")), true},
        {"zeros.jpg", SizeReader::Jpeg, {0, 0, 0, 0}, false},
        {"zeros.gif", SizeReader::Gif, {0, 0, 0, 0}, false},
    };
    for (const Row& row : rows) {
        const std::string path = Write(row.Name, row.Head);
        // Growing the file fills the rest with zeros without writing them, so the read counter and
        // the disk are hardly touched.
        fs::resize_file(path, std::uint64_t{1023} << 20);
        const std::uint64_t before = BytesReadSoFar();
        const auto size = MeasureNamedFile(row.Reader, path);
        // The limit is 1 MiB out of 1023. It applies to the failing rows too: a file without a
        // signature must be refused without a search to its end.
        EXPECT_LT(BytesReadSoFar() - before, std::uint64_t{1} << 20) << row.Name;
        EXPECT_EQ(size.Ok(), row.Ok) << row.Name;
        fs::remove(path);
    }
}

TEST_F(NamedFileSize, AFileThatCannotBeReadSaysWhy) {
    // The name ends like a picture's, so the refusal has to come from what the path is, not from
    // its extension.
    fs::create_directory(folder_ / "folder.png");
    const auto folder = MeasureNamedFile(SizeReader::Png, (folder_ / "folder.png").string());
    ASSERT_FALSE(folder.Ok());
    EXPECT_EQ(folder.Error().Kind, ImageErrorKind::CannotOpen);
    EXPECT_EQ(folder.Error().ReadReason, io::FileReadError::NotRegular);
    EXPECT_EQ(folder.Error().Text(), "Cannot open file " + (folder_ / "folder.png").string());
    // Even with no reader chosen, a missing file is an error, while a file that is there gives an
    // empty size, as the last line expects.
    const auto missing = MeasureNamedFile(SizeReader::None, (folder_ / "missing.txt").string());
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.Error().ReadReason, io::FileReadError::CannotOpen);
    EXPECT_EQ(*MeasureNamedFile(SizeReader::None, Fixture("make-fixtures.py")), ImageSize{});
}

}  // namespace
