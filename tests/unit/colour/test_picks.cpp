#include <gtest/gtest.h>

#include <string>

#include "colour/core/Picks.h"

using namespace colour;

namespace {

std::vector<std::string> Read(const std::string& text) {
    return ReadPicks(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Hex(int i) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%06X", i);
    return buffer;
}

TEST(Picks, TheFileIsWhereXdgStateHomeSays) {
    EXPECT_EQ(PicksFilePath("/state", "/home/u"), "/state/tintmill/picks");
    // Unset, empty or relative: the default under the home folder.
    EXPECT_EQ(PicksFilePath(nullptr, "/home/u"), "/home/u/.local/state/tintmill/picks");
    EXPECT_EQ(PicksFilePath("", "/home/u"), "/home/u/.local/state/tintmill/picks");
    EXPECT_EQ(PicksFilePath("state", "/home/u"), "/home/u/.local/state/tintmill/picks");
    EXPECT_EQ(PicksFilePath(nullptr, nullptr), "");
}

// Written and read back, the newest last; only the last 64 are kept, and a colour picked again
// moves to the end rather than being kept twice.
TEST(Picks, RoundTripKeepsTheLast64) {
    std::vector<std::string> picks;
    for (int i = 0; i < 70; ++i) AddPick(picks, Hex(i));
    ASSERT_EQ(picks.size(), kPicksKept);
    EXPECT_EQ(picks.front(), Hex(6));
    EXPECT_EQ(picks.back(), Hex(69));
    AddPick(picks, "00000a");
    EXPECT_EQ(picks.size(), kPicksKept);
    EXPECT_EQ(picks.back(), "00000A");
    EXPECT_EQ(picks[3], Hex(9));
    const std::string text = PicksText(picks);
    EXPECT_TRUE(text.starts_with("#000006\n#000007\n"));
    EXPECT_EQ(Read(text), picks);
    EXPECT_TRUE(Read("").empty());
    // A longer file than the program writes still gives only its last 64.
    std::string long_;
    for (int i = 0; i < 100; ++i) long_ += "#" + Hex(i) + "\n";
    const auto kept = Read(long_);
    ASSERT_EQ(kept.size(), kPicksKept);
    EXPECT_EQ(kept.front(), Hex(36));
}

TEST(Picks, AnyDamageMeansNoPicks) {
    for (const char* text : {"#ff8000\nff8000\n", "#ff8000\n\n#336699\n", "#ff80001\n", "#ff800g\n", "#ff8000\r\n",
                             "\x89PNG\r\n", "#ff80"}) {
        EXPECT_TRUE(Read(text).empty()) << text;
    }
    // Without its last line break the file is whole.
    EXPECT_EQ(Read("#ff8000\n#336699"), (std::vector<std::string>{"FF8000", "336699"}));
    EXPECT_TRUE(Read(std::string(kPicksFileLimit + 1, '#')).empty());
}

}  // namespace
