/*
 * Builds a throwaway Wine prefix on disk and checks how the path functions find it, name its
 * Windows folder, turn DOS paths into host paths and list its drives. The fixture makes a new tree
 * before each test and deletes it afterwards, so a test may add to the tree freely. The functions
 * get the prefix and the environment values as arguments, so the tests set no environment
 * variables.
 */
#include "icons/core/WinePaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace icons;
namespace fs = std::filesystem;

namespace {

// A small prefix: drive_c with mixed-case folders, dosdevices with c: and d: links.
class WinePrefixTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's name, so two tests of this fixture never share a
        // tree. The same name can come up again in a later run, hence the removal of leftovers
        // first.
        root = fs::temp_directory_path() /
               ("tintmill-wine-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        prefix = root / "prefix";
        fs::create_directories(prefix / "drive_c" / "windows" / "system32");
        std::ofstream(prefix / "drive_c" / "windows" / "system32" / "shell32.dll") << "x";
        fs::create_directories(root / "other" / "Data");
        fs::create_directories(prefix / "dosdevices");
        // A relative link target is resolved from the folder that holds the link, so this one
        // reaches prefix/drive_c. The d: link is absolute and leads outside the prefix.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
        fs::create_directory_symlink(root / "other", prefix / "dosdevices" / "d:");
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    void TearDown() override { fs::remove_all(root); }
    fs::path root, prefix;
};

// The first value wins when it is set; null and empty both fall back to .wine in the home folder.
// The result is the path of the link, not its target.
TEST_F(WinePrefixTest, FindsThePrefixFromTheEnvironmentValues) {
    EXPECT_EQ(FindWinePrefix(prefix.c_str(), "/nonexistent"), prefix);
    fs::create_directories(root / "home");
    fs::create_directory_symlink(prefix, root / "home" / ".wine");
    EXPECT_EQ(FindWinePrefix(nullptr, (root / "home").c_str()), root / "home" / ".wine");
    EXPECT_EQ(FindWinePrefix("", (root / "home").c_str()), root / "home" / ".wine");
    EXPECT_FALSE(FindWinePrefix((root / "other").c_str(), nullptr));  // not a prefix
    EXPECT_FALSE(FindWinePrefix(nullptr, nullptr));
}

TEST_F(WinePrefixTest, WindowsDirectoryIsOnTheCDrive) {
    EXPECT_EQ(WindowsDirectory(prefix), "C:\\windows");
    EXPECT_FALSE(WindowsDirectory(std::nullopt));
    EXPECT_FALSE(WindowsDirectory(root / "other"));
}

TEST_F(WinePrefixTest, ResolvesDrivePathsCaseInsensitively) {
    struct Row {
        const char* dos;
        fs::path expected;
    };
    // Parts found on disk take the spelling used there, and the drive link stays in the path
    // unresolved. In the Iconlib row "Windows" becomes "windows", but "System" matches nothing, so
    // it and what follows stay as typed. The "C:\" row expects no trailing separator, which would
    // make the paths unequal.
    const Row rows[] = {
        {"C:\\Windows\\System32\\Shell32.dll", prefix / "dosdevices/c:/windows/system32/shell32.dll"},
        {"c:/WINDOWS/system32", prefix / "dosdevices/c:/windows/system32"},
        {"C:\\", prefix / "dosdevices/c:"},
        {"C:\\Windows\\System\\Iconlib.dll", prefix / "dosdevices/c:/windows/System/Iconlib.dll"},  // kept as given
        {"D:\\data", prefix / "dosdevices/d:/Data"},
        {"C:\\..\\..\\etc", prefix / "dosdevices/c:/etc"},  // never above the drive
    };
    for (const auto& row : rows) {
        auto resolved = ResolveDosPath(prefix, row.dos);
        // Must be an ASSERT: the next line dereferences the result, which is undefined when it is
        // empty.
        ASSERT_TRUE(resolved) << row.dos;
        EXPECT_EQ(*resolved, row.expected) << row.dos;
    }
    EXPECT_FALSE(ResolveDosPath(prefix, "E:\\x"));       // no such drive
    EXPECT_FALSE(ResolveDosPath(prefix, "/usr/share"));  // no drive letter
}

TEST_F(WinePrefixTest, DrivesAreTheWineDrivesThenTheRoot) {
    auto drives = AvailableDrives(prefix);
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0].Label, "c:");
    EXPECT_EQ(drives[1].Label, "d:");
    EXPECT_EQ(drives[2].Label, "/");
    auto none = AvailableDrives(std::nullopt);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].Folder, fs::path("/"));
}

}  // namespace
