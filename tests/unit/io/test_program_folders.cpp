/*
 * Builds a small folder tree under the system's temporary directory and checks which folder
 * ProgramScratchFolder picks for a given environment. The candidates are tried in order: the cache
 * home, .cache under the home, the runtime folder, then a private folder under the temporary one.
 * The fixture makes the tree afresh for each test and takes it down afterwards, so rows of one
 * test share it and a folder made by an early row is still there for later ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "io/ProgramFolders.h"

using io::FolderEnvironment;
using io::ProgramScratchFolder;

namespace {

namespace fs = std::filesystem;

class ProgramFolders : public testing::Test {
protected:
    void SetUp() override {
        root_ = (fs::temp_directory_path() / ("tintmill-folders-" + std::to_string(getpid()))).string();
        fs::remove_all(root_);
        fs::create_directories(root_ + "/home");
        fs::create_directories(root_ + "/run");
        fs::create_directories(root_ + "/tmp");
        fs::create_directories(root_ + "/filehome");
        // A regular file under this name makes it impossible to create .cache/tintmill below it,
        // which pushes that row on to the runtime folder.
        std::ofstream(root_ + "/filehome/.cache") << "a file where the cache folder should be";
    }
    void TearDown() override {
        // Write permission is put back so that remove_all can empty the folder. The second test
        // has no such folder, and the error_code overload keeps that from throwing.
        fs::permissions(root_ + "/readonly", fs::perms::owner_all, std::filesystem::perm_options::add, ignored_);
        fs::remove_all(root_);
    }
    std::string root_;
    std::error_code ignored_;
};

TEST_F(ProgramFolders, CacheThenRuntimeThenPrivateTemporaryFolder) {
    const std::string r = root_;
    fs::create_directories(r + "/readonly");
    fs::permissions(r + "/readonly", fs::perms::owner_read | fs::perms::owner_exec);
    // Root writes despite the permission bits, so the read-only row expects the cache home for
    // root and the runtime folder for others.
    const bool root = geteuid() == 0;
    struct Row {
        const char* Name;
        FolderEnvironment Environment;
        std::string Expected;  // "" for the private temporary folder
    };
    const Row rows[] = {
        {"cache home", {r + "/xdg", r + "/home", r + "/run", r + "/tmp"}, r + "/xdg/tintmill/"},
        {"home's cache", {"", r + "/home", r + "/run", r + "/tmp"}, r + "/home/.cache/tintmill/"},
        {"relative cache home", {"cache", r + "/home", r + "/run", r + "/tmp"}, r + "/home/.cache/tintmill/"},
        {"~/.cache is a file", {"", r + "/filehome", r + "/run", r + "/tmp"}, r + "/run/tintmill/"},
        {"cache home cannot be made", {"/proc/self/tintmill-cache", "", r + "/run", r + "/tmp"}, r + "/run/tintmill/"},
        {"cache home read-only",
         {r + "/readonly", "", r + "/run", r + "/tmp"},
         root ? r + "/readonly/tintmill/" : r + "/run/tintmill/"},
        {"no home", {"", "", r + "/run", r + "/tmp"}, r + "/run/tintmill/"},
        {"home is the root", {"", "/", "", r + "/tmp"}, ""},
        {"nothing set but the temporary folder", {"", "", "", r + "/tmp"}, ""},
    };
    for (const Row& row : rows) {
        const auto folder = ProgramScratchFolder(row.Environment);
        ASSERT_TRUE(folder.has_value()) << row.Name;
        if (row.Expected.empty()) {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // rest of the name is left open.
            EXPECT_EQ(folder->rfind(r + "/tmp/tintmill-", 0), 0u) << row.Name << ": " << *folder;
            struct stat st {};
            ASSERT_EQ(::stat(folder->c_str(), &st), 0) << row.Name;
            EXPECT_EQ(st.st_mode & 0777, 0700u) << row.Name;
        } else {
            EXPECT_EQ(*folder, row.Expected) << row.Name;
            EXPECT_TRUE(fs::is_directory(*folder)) << row.Name;
        }
    }
    // Never at the root, never beside the program.
    EXPECT_FALSE(fs::exists("/.cache/tintmill"));
    // The private folder is made once and used again.
    EXPECT_EQ(ProgramScratchFolder({"", "", "", r + "/tmp"}), ProgramScratchFolder({"", "", "", r + "/tmp"}));
}

TEST_F(ProgramFolders, NothingWhenNoFolderCanBeWritten) {
    // /proc takes no new folders, even from root, so each candidate fails and the result is empty.
    EXPECT_FALSE(ProgramScratchFolder({"/proc/self/a", "", "/proc/self/b", "/proc/self/c"}).has_value());
}

}  // namespace
