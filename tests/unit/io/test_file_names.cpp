#include <gtest/gtest.h>

#include "io/FileNames.h"

namespace {

// The one reading of names: each row is a path as the screens and the command line meet it.
TEST(FileNames, NamesExtensionsAndStems) {
    struct Row {
        const char* Path;
        const char* Name;
        const char* Folder;
        const char* Extension;  // of the name
        const char* Stem;
    };
    const Row rows[] = {
        {"/home/ann/logo.PNG", "logo.PNG", "/home/ann/", "png", "logo"},
        {"logo.tar.gz", "logo.tar.gz", "", "gz", "logo.tar"},
        {"/my.pics/logo", "logo", "/my.pics/", "", "logo"},  // a dot in a folder is not the name's
        {"/tmp/.profile", ".profile", "/tmp/", "profile", ".profile"},
        {"/tmp/name.", "name.", "/tmp/", "", "name"},
        {"/tmp/", "", "/tmp/", "", ""},
        {"", "", "", "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(io::NamePart(row.Path), row.Name) << row.Path;
        EXPECT_EQ(io::FolderPart(row.Path), row.Folder) << row.Path;
        EXPECT_EQ(io::NameExtension(row.Path), row.Extension) << row.Path;
        EXPECT_EQ(io::NameStem(row.Path), row.Stem) << row.Path;
    }
    // The size screen's reading looks past folder separators; no dot at all is no extension.
    EXPECT_EQ(io::ExtensionAfterLastDot("/my.pics/logo"), "pics/logo");
    EXPECT_EQ(io::ExtensionAfterLastDot("/tmp/name."), "");
    EXPECT_FALSE(io::ExtensionAfterLastDot("/tmp/name").has_value());
    EXPECT_EQ(io::CountDots("/a.b/c.d.e"), 3);
    EXPECT_EQ(io::JoinPath("/", "x"), "/x");
    EXPECT_EQ(io::JoinPath("/a", "x"), "/a/x");
    EXPECT_EQ(io::JoinPath("", "x"), "x");
}

}  // namespace
