/*
 * Checks the numbers and texts that colours are made of. Typed text is parsed into components,
 * components are written as two-digit pairs, and six-digit hex values go to TColor and back. Typed
 * input that is wrong must be reported, by Ok being false or by an empty optional, whereas
 * PairToComponent gives a number for whatever it gets. The last test pins the values held before
 * any screen has run.
 */
#include <gtest/gtest.h>

#include "colour/core/AllScreenModel.h"
#include "colour/core/ColourHex.h"
#include "common/HandOff.h"
#include "common/ScreenId.h"

using namespace colour;

namespace {

struct ParseRow {
    const char* text;
    bool ok;
    std::int32_t value;  // checked on success, and on failure where a caller reads it
};

TEST(ParseInteger, AcceptsAndRejectsByTheNumberRule) {
    // Leading spaces are skipped, a sign is allowed before decimal digits but not with "$", and
    // anything after the digits makes the text fail. Value then still holds what was read up to
    // that point: "12a" gives 12, and "0x10" gives 0 because reading stops at the "x".
    const ParseRow rows[] = {
        {"0", true, 0},
        {"7", true, 7},
        {"007", true, 7},
        {"+7", true, 7},
        {"-7", true, -7},
        {"-0", true, 0},
        {"   12", true, 12},
        {"$FF", true, 255},
        {"$ff", true, 255},
        {"$0a", true, 10},
        {"$000000001", true, 1},  // leading zeros do not count against the
                                  // limit
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"$", false, 0},
        {"-$FF", false, 0},
        {"+$1", false, 0},
        {"12 ", false, 12},
        {"1.5", false, 1},
        {"12a", false, 12},
        {"$1G", false, 1},
        {"$G", false, 0},
        {"$ F", false, 0},
        {"0x10", false, 0},
        {"- 1", false, 0},
        {"1-", false, 1},
    };
    for (const auto& row : rows) {
        ParsedInteger got = ParseInteger(row.text);
        EXPECT_EQ(got.Ok, row.ok) << '"' << row.text << '"';
        EXPECT_EQ(got.Value, row.value) << '"' << row.text << '"';
    }
}

TEST(ParseInteger, ThirtyTwoBitLimits) {
    // Hexadecimal may fill all 32 bits, so $80000000 is INT32_MIN and $FFFFFFFF is -1, while
    // decimal keeps to the signed range. The minus sign allows one more: 2147483648 fails but
    // -2147483648 passes.
    const ParseRow rows[] = {
        {"2147483647", true, 2147483647},
        {"+2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483648", true, INT32_MIN},
        {"-2147483649", false, 0},
        {"2147483650", false, 0},  // 214748365 is past the limit before the last digit
        {"21474836470", false, 0},
        {"99999999999", false, 0},
        {"$7FFFFFFF", true, 2147483647},
        {"$80000000", true, INT32_MIN},
        {"$FFFFFFFF", true, -1},
        {"$0FFFFFFFF", true, -1},
        {"$100000000", false, 0},
        {"$FFFFFFFFF", false, 0},
    };
    for (const auto& row : rows) {
        ParsedInteger got = ParseInteger(row.text);
        EXPECT_EQ(got.Ok, row.ok) << row.text;
        // After an overflow the value is left open; the 0 in those rows is not compared.
        if (row.ok) {
            EXPECT_EQ(got.Value, row.value) << row.text;
        }
    }
}

TEST(Components, HexAndDecimalTexts) {
    // Two digits are the least width, not the most: 256 gives "100".
    const struct {
        int value;
        const char* hex;
        const char* decimal;
    } rows[] = {{0, "00", "0"},   {7, "07", "7"},     {10, "0A", "10"},   {15, "0F", "15"},
                {16, "10", "16"}, {160, "A0", "160"}, {255, "FF", "255"}, {256, "100", "256"}};
    for (const auto& row : rows) {
        EXPECT_EQ(ComponentToHex(row.value), row.hex) << row.value;
        EXPECT_EQ(ComponentToDecimal(row.value), row.decimal) << row.value;
    }
}

TEST(Components, PairToComponentTakesLeadingHexDigits) {
    // Reading stops at the first character that is not a hex digit, so "FG" gives 15 and "G1"
    // gives 0. A result of 0 therefore does not prove that the text was "00".
    const struct {
        const char* pair;
        int value;
    } rows[] = {{"7F", 127}, {"a0", 160}, {"00", 0}, {"FF", 255}, {"F", 15},
                {"FG", 15},  {"G1", 0},   {"", 0},   {" 1", 0},   {"-1", 0}};
    for (const auto& row : rows) EXPECT_EQ(PairToComponent(row.pair), row.value) << row.pair;
}

TEST(Components, EveryComponentRoundTripsThroughItsPair) {
    for (int v = 0; v <= 255; ++v) {
        std::string hex = ComponentToHex(v);
        ASSERT_EQ(hex.size(), 2u);
        EXPECT_EQ(PairToComponent(hex), v);
        EXPECT_EQ(CheckHexComponent(hex), v);
        EXPECT_EQ(CheckDecimalComponent(ComponentToDecimal(v)), v);
    }
}

TEST(ColourHex, SplitsIntoPairsAndComponents) {
    ColourHexParts parts = SplitColourHex("FF8000");
    EXPECT_EQ(parts.RedPair, "FF");
    EXPECT_EQ(parts.GreenPair, "80");
    EXPECT_EQ(parts.BluePair, "00");
    EXPECT_EQ(parts.Red, 255);
    EXPECT_EQ(parts.Green, 128);
    EXPECT_EQ(parts.Blue, 0);
}

TEST(ColourHex, TColorConversions) {
    // A TColor keeps red in its lowest byte, the reverse of the text: "123456" becomes 0x563412.
    const struct {
        const char* hex;
        TColor colour;
    } rows[] = {{"A8CCF0", 15781032}, {"FF8000", 33023},  {"000000", clBlack}, {"FFFFFF", clWhite}, {"FF0000", clRed},
                {"008000", clGreen},  {"0000FF", clBlue}, {"000080", clNavy},  {"123456", 0x563412}};
    for (const auto& row : rows) {
        EXPECT_EQ(ColourHexToTColor(row.hex), row.colour) << row.hex;
        EXPECT_EQ(TColorToColourHex(row.colour), row.hex) << row.hex;
    }
    EXPECT_EQ(TColorToColourHex(common::kScreenBackground), "A8CCF0");
    // Small letters are accepted on the way in, though the text written is in capitals.
    EXPECT_EQ(ColourHexToTColor("a8ccf0"), common::kScreenBackground);
}

TEST(ColourHex, TColorRoundTripOverAGridOfColours) {
    // The steps 15, 17 and 5 all divide 255, so each channel reaches both ends. That makes 18 * 16
    // * 52 = 14976 colours.
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 5) {
                TColor c = RGB(r, g, b);
                std::string hex = TColorToColourHex(c);
                ASSERT_EQ(hex, ColourValue::FromComponents(r, g, b).Hex);
                ASSERT_EQ(ColourHexToTColor(hex), c) << hex;
                ColourValue v = ColourValue::FromHex(hex);
                ASSERT_EQ(v, ColourValue::FromComponents(r, g, b)) << hex;
            }
}

TEST(ColourHex, NearestBrowserColourRoundsEachComponent) {
    // Each component goes to the nearest multiple of 51. The first midpoint is 25.5, so 19 (25)
    // falls to 00 and 1A (26) rises to 33. No whole number lies on a midpoint, so ties cannot
    // occur.
    const struct {
        const char* in;
        const char* out;
    } rows[] = {{"19E6FF", "00FFFF"}, {"1AE5CC", "33CCCC"}, {"FF8000", "FF9900"}, {"1A1A1A", "333333"},
                {"4C4D7F", "336666"}, {"B2B3E5", "99CCCC"}, {"000000", "000000"}, {"FFFFFF", "FFFFFF"}};
    for (const auto& row : rows) {
        ColourValue got = NearestBrowserColour(row.in);
        EXPECT_EQ(got.Hex, row.out) << row.in;
        EXPECT_EQ(got, ColourValue::FromHex(row.out)) << row.in;
    }
    for (int v = 0; v <= 255; ++v) {
        int want = v <= 25 ? 0 : v <= 76 ? 51 : v <= 127 ? 102 : v <= 178 ? 153 : v <= 229 ? 204 : 255;
        EXPECT_EQ(NearestBrowserColour(ColourValue::FromComponents(v, 0, 0).Hex).Red, want) << v;
    }
}

struct CheckRow {
    const char* text;
    std::optional<int> want;
};

TEST(TypedValues, DecimalComponent) {
    // The forms ParseInteger accepts are allowed, "$FF" among them, but the value must lie in 0 to
    // 255: "$100" is 256 and is refused.
    const CheckRow rows[] = {
        {"255", 255}, {"0", 0},   {"7", 7}, {"007", 7},  {"+7", 7},   {"-0", 0},    {"$FF", 255}, {" 12", 12},
        {"256", {}},  {"-1", {}}, {"", {}}, {"12 ", {}}, {"1.5", {}}, {"$100", {}}, {"abc", {}},
    };
    for (const auto& row : rows) EXPECT_EQ(CheckDecimalComponent(row.text), row.want) << row.text;
}

TEST(TypedValues, HexComponent) {
    // Stricter than the decimal check: one or two hex digits and nothing else, so the leading
    // space in " F" is refused here.
    const CheckRow rows[] = {
        {"F", 15}, {"0F", 15}, {"ff", 255}, {"00", 0},  {"A", 10},  {"", {}},
        {"G", {}}, {" F", {}}, {" ", {}},   {"-1", {}}, {"+1", {}}, {"100", {}},
    };
    for (const auto& row : rows) EXPECT_EQ(CheckHexComponent(row.text), row.want) << row.text;
}

TEST(TypedValues, NormaliseHexValue) {
    // Five digits get a zero in front, BCDEF becoming 0BCDEF, but four are refused rather than
    // filled up.
    const struct {
        const char* text;
        std::optional<std::string> want;
    } rows[] = {
        {"ABCDEF", "ABCDEF"},
        {"BCDEF", "0BCDEF"},
        {"12345", "012345"},
        {"000000", "000000"},
        {"CDEF", {}},
        {"1234", {}},
        {"", {}},
        {"12345G", {}},
        {" 12345", {}},
        {"-12345", {}},
        {"1234567", {}},
    };
    for (const auto& row : rows) EXPECT_EQ(NormaliseHexValue(row.text), row.want) << row.text;
}

TEST(HandOff, HoldsTheStartValuesBeforeAnyScreen) {
    const common::HandOff handOff;
    EXPECT_EQ(handOff.HandOffFore, "FFFFFF");
    EXPECT_EQ(handOff.HandOffBack, "FFFFFF");
    EXPECT_FALSE(handOff.ForePending);
    EXPECT_FALSE(handOff.BackPending);
    EXPECT_EQ(handOff.ReturnTo, common::ReturnTarget::MainMenu);
    // The model has start values of its own: its Back is black, while the hand-off's is white.
    const AllScreenModel model;
    EXPECT_EQ(model.Fore, ColourValue::FromHex("FFFFFF"));
    EXPECT_EQ(model.Back, ColourValue::FromHex("000000"));
}

}  // namespace
