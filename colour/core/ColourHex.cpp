/*
 * Converts colours between text, components and TColor, and checks what is typed for them.
 * Hexadecimal input goes through ParseInteger with a "$" put in front, so one parser sets the
 * digit and range rules. The conversions are lenient and take what leading digits they can, while
 * the Check functions and NormaliseHexValue refuse bad text.
 */
#include "colour/core/ColourHex.h"

namespace colour {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Narrowing through the unsigned type wraps a value just past the 32-bit range to its low 32 bits.
ParsedInteger Fail(std::int64_t soFar) { return {static_cast<std::int32_t>(static_cast<std::uint32_t>(soFar)), false}; }

}  // namespace

ParsedInteger ParseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return Fail(0);

    bool negative = false;
    bool hex = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    } else if (text[i] == '$') {
        hex = true;
        ++i;
    }
    // At least one digit of the chosen base must follow; a "$" after a sign is not one.
    if (i == text.size()) return Fail(0);

    if (hex) {
        std::uint32_t value = 0;
        for (; i < text.size(); ++i) {
            int digit = HexDigitValue(text[i]);
            // Tested before multiplying: 0x0FFFFFFF * 16 + 15 is exactly the largest 32-bit value.
            // All 32 bits may be used, so $FFFFFFFF is accepted and gives -1.
            if (digit < 0 || value > 0x0FFFFFFFu) return Fail(value);
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        return {static_cast<std::int32_t>(value), true};
    }

    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        // Lets the value reach 2147483649 at most; the exact limits follow the loop, where the
        // negative side allows one more than the positive.
        if (!IsDecimalDigit(text[i]) || value > 214748364) return Fail(negative ? -value : value);
        value = value * 10 + (text[i] - '0');
    }
    if (negative) {
        if (value > 2147483648LL) return Fail(-value);
        return {static_cast<std::int32_t>(-value), true};
    }
    if (value > 2147483647LL) return Fail(value);
    return {static_cast<std::int32_t>(value), true};
}

int PairToComponent(std::string_view pair) {
    std::string text = "$";
    text += pair;
    // Ok is ignored on purpose of leniency: "1G" gives 1, and "G1" or an empty pair gives 0.
    return ParseInteger(text).Value;
}

std::string ComponentToHex(int component) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // A negative component becomes its unsigned 32-bit pattern and gives eight digits, so the
    // caller keeps to 0 to 255.
    auto value = static_cast<std::uint32_t>(component);
    std::string out;
    do {
        out.insert(out.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (out.size() < 2) out.insert(out.begin(), '0');
    return out;
}

std::string ComponentToDecimal(int component) { return std::to_string(component); }

ColourHexParts SplitColourHex(std::string_view hex) {
    // substr throws when it starts past the end, hence the test. "F80" splits into F8, 0 and an
    // empty pair: 248, 0, 0.
    auto pair = [&](std::size_t at) { return at < hex.size() ? std::string(hex.substr(at, 2)) : std::string(); };
    ColourHexParts parts;
    parts.RedPair = pair(0);
    parts.GreenPair = pair(2);
    parts.BluePair = pair(4);
    parts.Red = PairToComponent(parts.RedPair);
    parts.Green = PairToComponent(parts.GreenPair);
    parts.Blue = PairToComponent(parts.BluePair);
    return parts;
}

TColor ColourHexToTColor(std::string_view hex) {
    ColourHexParts parts = SplitColourHex(hex);
    // FF8000 gives 255 + 256 * 128 + 0 = 33023, which is 0x0080FF.
    return static_cast<TColor>(parts.Red + 256 * parts.Green + 65536 * parts.Blue);
}

std::string TColorToColourHex(TColor colour) {
    return ComponentToHex(static_cast<int>(colour & 0xFF)) + ComponentToHex(static_cast<int>((colour >> 8) & 0xFF)) +
           ComponentToHex(static_cast<int>((colour >> 16) & 0xFF));
}

ColourValue ColourValue::FromHex(std::string_view hex) {
    ColourHexParts parts = SplitColourHex(hex);
    // The text is kept as given, case included, so values made from ff0000 and FF0000 compare
    // unequal.
    return {std::string(hex), parts.Red, parts.Green, parts.Blue};
}

ColourValue ColourValue::FromComponents(int red, int green, int blue) {
    return {ComponentToHex(red) + ComponentToHex(green) + ComponentToHex(blue), red, green, blue};
}

ColourValue NearestBrowserColour(std::string_view hex) {
    ColourHexParts parts = SplitColourHex(hex);
    // Integer division does the rounding: 25 gives 50 / 51 = 0, 26 gives 51, and 255 gives 280 /
    // 51 = 5, so 255 again.
    auto nearest = [](int v) { return ((v + 25) / 51) * 51; };
    return ColourValue::FromComponents(nearest(parts.Red), nearest(parts.Green), nearest(parts.Blue));
}

std::optional<int> CheckDecimalComponent(std::string_view text) {
    ParsedInteger parsed = ParseInteger(text);
    // Leading blanks and a plus sign pass, as ParseInteger allows them; a trailing blank does not.
    if (!parsed.Ok || parsed.Value < 0 || parsed.Value > 255) return std::nullopt;
    return parsed.Value;
}

std::optional<int> CheckHexComponent(std::string_view text) {
    // After the "$" a sign or blank is no digit, so both are refused here.
    std::string withPrefix = "$";
    withPrefix += text;
    ParsedInteger parsed = ParseInteger(withPrefix);
    if (!parsed.Ok || parsed.Value < 0 || parsed.Value > 255) return std::nullopt;
    return parsed.Value;
}

std::optional<std::string> NormaliseHexValue(std::string_view text) {
    std::string value(text);
    // One zero is added, not as many as are missing: F8000 becomes 0F8000, while four digits end
    // up as five and are refused.
    if (value.size() < 6) value.insert(value.begin(), '0');
    // A ColourHex is exactly six characters; the edit never holds more, but a longer text
    // would otherwise slip through as a colour.
    if (value.size() != 6) return std::nullopt;
    if (!ParseInteger("$" + value).Ok) return std::nullopt;
    return value;
}

}  // namespace colour
