/*
 * Exercises atomic file writing against a real temporary folder, for both kinds of temporary file.
 * Most tests go through the fixture's Write, which replaces a file in one call; the streaming and
 * signal tests drive AtomicFile themselves with Create, Write and Commit. After a write the tests
 * look at the target's contents and at the folder listing, so a leftover temporary file fails them
 * as surely as wrong bytes do.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "io/AtomicFile.h"

using io::AtomicFile;
using io::TemporaryKind;
using io::WriteError;

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the zeroed struct gives mode 0.
mode_t ModeOf(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Every test runs once with a file of no name and once with the short hidden name that file
// systems without O_TMPFILE get.
class AtomicFileTest : public testing::TestWithParam<TemporaryKind> {
protected:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        // Clearing it first removes what an earlier run with the same id may have left.
        folder_ = fs::temp_directory_path() / ("tintmill-write-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<std::string> Listing(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to compare as a list. Hidden
        // names are included, which is what exposes a temporary file.
        std::sort(names.begin(), names.end());
        return names;
    }
    io::WriteResult Write(const fs::path& path, const std::string& text) {
        const auto bytes = Bytes(text);
        return io::WriteFileAtomically(path.string(), bytes, GetParam());
    }

    fs::path folder_;
};

TEST_P(AtomicFileTest, WritesNewFilesWithTheUsualModeAndNothingElse) {
    // A fixed mask makes the expected mode certain: 0666 without 022 is 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(Write(folder_ / "new.bmp", "BM new").Ok());
    ::umask(mask);
    EXPECT_EQ(Contents(folder_ / "new.bmp"), "BM new");
    EXPECT_EQ(ModeOf(folder_ / "new.bmp"), 0644u);
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"new.bmp"});
}

TEST_P(AtomicFileTest, OverwriteKeepsTheEarlierModeAndOwner) {
    struct Row {
        mode_t Mode;
    };
    for (const Row row : {Row{0640}, Row{0600}, Row{0755}, Row{0444}}) {
        const fs::path target = folder_ / "kept.jpg";
        std::ofstream(target) << "old";
        // chmod sets the exact mode, which the umask would otherwise narrow. The 0444 row covers a
        // target that an ordinary owner could not open for writing.
        ASSERT_EQ(::chmod(target.c_str(), row.Mode), 0);
        ASSERT_TRUE(Write(target, "new").Ok()) << std::oct << row.Mode;
        EXPECT_EQ(Contents(target), "new");
        EXPECT_EQ(ModeOf(target), row.Mode);
        EXPECT_EQ(Listing(folder_), std::vector<std::string>{"kept.jpg"});
        fs::remove(target);
    }
    // The mode rows above have already run for every user; only the owner check is skipped.
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    const fs::path target = folder_ / "theirs.bmp";
    std::ofstream(target) << "old";
    ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
    ASSERT_TRUE(Write(target, "new").Ok());
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 5678u);
}

// The temporary name is short and relative to the folder, so every legal name and path works.
TEST_P(AtomicFileTest, NamesAndPathsUpToTheLimitsAreWritten) {
    for (std::size_t length : {248u, 251u, 254u, 255u}) {
        const std::string name = std::string(length - 4, 'n') + ".bmp";
        // The first write creates the name and the second replaces it, so both paths meet the
        // length limit.
        ASSERT_TRUE(Write(folder_ / name, "fresh").Ok()) << length;
        ASSERT_TRUE(Write(folder_ / name, "again").Ok()) << length;
        EXPECT_EQ(Contents(folder_ / name), "again");
        fs::remove(folder_ / name);
    }
    // A path of 4095 bytes, the longest the system takes, through folders of 200-byte names.
    fs::path deep = folder_;
    while (deep.string().size() < 4095 - 1 - 255) deep /= std::string(200, 'd');
    fs::create_directories(deep);
    // Each round of the loop adds 201 bytes, a slash and 200 letters, and the loop stops at 3839
    // or more. The folder path thus ends between 3839 and 4039 bytes, which leaves 255 down to 55
    // for the name.
    const std::size_t nameLength = 4095 - deep.string().size() - 1;
    ASSERT_LE(nameLength, 255u);
    const fs::path target = deep / (std::string(nameLength - 4, 'p') + ".jpg");
    ASSERT_EQ(target.string().size(), 4095u);
    ASSERT_TRUE(Write(target, "deep").Ok());
    ASSERT_TRUE(Write(target, "deeper").Ok());
    EXPECT_EQ(Contents(target), "deeper");
    EXPECT_EQ(Listing(deep).size(), 1u);
}

TEST_P(AtomicFileTest, FailureLeavesTheEarlierFileAndNoTemporaryFile) {
    const fs::path target = folder_ / "out.bmp";
    std::ofstream(target) << "earlier";
    // A file size limit makes the write itself fail part way, as a full disk does.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process. When it is ignored, the write past the limit returns an
    // error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again without privileges. The 65536
    // bytes written below go well past it.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = Write(target, std::string(65536, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler are put back before the first assertion on the result, since a
    // failed ASSERT leaves the test at once and later tests would inherit both.
    std::signal(SIGXFSZ, previous);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), WriteError::WriteFailed);
    EXPECT_EQ(Contents(target), "earlier");
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"out.bmp"});

    // Nowhere to make the file: no folder, or the target is a folder.
    EXPECT_EQ(Write(folder_ / "none" / "x.bmp", "x").Error(), WriteError::CannotCreate);
    fs::create_directory(folder_ / "taken.bmp");
    EXPECT_EQ(Write(folder_ / "taken.bmp", "x").Error(), WriteError::CannotCreate);
    EXPECT_EQ(Listing(folder_), (std::vector<std::string>{"out.bmp", "taken.bmp"}));
}

TEST_P(AtomicFileTest, StreamsInChunksAndAbandonsWhatIsNotCommitted) {
    const fs::path target = folder_ / "big.jpg";
    std::ofstream(target) << "earlier";
    {
        // This file is never committed, so leaving the block must discard its three chunks.
        auto file = AtomicFile::Create(target.string(), GetParam());
        ASSERT_TRUE(file.Ok());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(file.Value().Write(Bytes("chunk")).Ok());
        // Until the commit the target is the earlier file, and at most one short hidden name
        // stands beside it.
        EXPECT_EQ(Contents(target), "earlier");
        const auto names = Listing(folder_);
        // The file itself is asked, not the test parameter, because a request for an anonymous
        // file can end up with a named one where O_TMPFILE is not supported.
        if (file.Value().Anonymous()) {
            EXPECT_EQ(names, std::vector<std::string>{"big.jpg"});
        } else {
            ASSERT_EQ(names.size(), 2u);
            // A dot sorts before "b", so the hidden name comes first.
            EXPECT_EQ(names[0].front(), '.');
            EXPECT_LE(names[0].size(), 16u);
        }
    }
    EXPECT_EQ(Contents(target), "earlier");
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"big.jpg"});

    auto file = AtomicFile::Create(target.string(), GetParam());
    ASSERT_TRUE(file.Ok());
    // Moving before the first write checks that the new owner can both write and commit.
    AtomicFile moved(std::move(file.Value()));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(moved.Write(Bytes("chunk")).Ok());
    ASSERT_TRUE(moved.Commit().Ok());
    EXPECT_EQ(Contents(target), "chunkchunkchunk");
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"big.jpg"});
}

TEST_P(AtomicFileTest, ALinkIsFollowedAndStays) {
    std::ofstream(folder_ / "real.bmp") << "old";
    // The link's target is relative, so it resolves from the link's own folder. Replacing the link
    // itself would leave "old" in real.bmp and fail both checks below.
    fs::create_symlink("real.bmp", folder_ / "link.bmp");
    ASSERT_TRUE(Write(folder_ / "link.bmp", "new").Ok());
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.bmp"));
    EXPECT_EQ(Contents(folder_ / "real.bmp"), "new");
}

// A signal while a hidden name exists removes it and still ends the program by that signal.
TEST_P(AtomicFileTest, SignalsLeaveNoTemporaryFile) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        // The signal has to end a process, so a child takes it and the parent reads how it died.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // An ignored signal is inherited across fork, as SIGHUP is under nohup. The default is
            // restored before the cleanup is installed, so the signal can end the child.
            std::signal(signal, SIG_DFL);
            io::RemoveTemporaryFilesOnSignals();
            auto file = AtomicFile::Create((folder_ / "out.bmp").string(), GetParam());
            // _exit keeps the child from running the parent's exit handlers or the remaining
            // tests. Code 3 means the file could not be set up and 4 that the child outlived the
            // signal; both fail the WIFSIGNALED check.
            if (!file || !file.Value().Write(Bytes("part")).Ok()) _exit(3);
            ::raise(signal);
            _exit(4);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(Listing(folder_).empty()) << Listing(folder_).front();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AtomicFileTest, testing::Values(TemporaryKind::Anonymous, TemporaryKind::Named),
                         [](const testing::TestParamInfo<TemporaryKind>& info) {
                             // The returned text becomes the end of the test's name, so a failure
                             // tells which kind it was.
                             return info.param == TemporaryKind::Anonymous ? "Anonymous" : "Named";
                         });

}  // namespace
