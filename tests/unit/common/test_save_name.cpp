// The save-name rule alone; the message box that a failing name shows is a screen test.
#include <gtest/gtest.h>

#include "common/SaveName.h"

namespace {

struct Case {
    const char* What;
    const char* Path;
    bool Passes;
};

// Only the last component counts its dots.
const Case kCases[] = {
    {"three letters", "/tmp/a.bmp", true},
    {"four letters, the most", "/tmp/a.jpeg", true},
    {"five letters", "/tmp/a.jpegx", false},
    {"four characters, five bytes", "/tmp/a.jp\u00EBg", true},
    {"nothing after the dot", "/tmp/a.", true},
    {"dotted home folder", "/home/ann.lee/pics/shot.bmp", true},
    {"hidden folders", "~/.local/share/x.bmp", true},
    {"dotted folder, four letters", "/home/ann.lee/a.jpeg", true},
    {"dotted folder, five letters", "/home/ann.lee/a.jpegx", false},
    {"two dots in the name", "shot.old.bmp", false},
    {"two dots under a dotted folder", "/home/ann.lee/shot.old.bmp", false},
    {"no dot, five characters", "/tmp/shots", false},
    {"no dot, four characters", "/tmp/shot", true},
    {"no folder, no dot", "abcd", true},
    {"letters not compared", "/tmp/a.zzz", true},
};

TEST(SaveName, AtMostFourCharactersFollowTheFirstDotOfTheName) {
    for (const Case& c : kCases) EXPECT_EQ(common::FileExtensionPasses(c.Path), c.Passes) << c.What << ": " << c.Path;
}

}  // namespace
