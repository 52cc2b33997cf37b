/*
 * Checks the stepping through UTF-8 and the escapers for four kinds of output: SRC values, HTML
 * text, JSON and one-line messages. Each table pairs raw bytes with the exact text expected. The
 * outputs differ most in what they do with ill-formed bytes: SRC values and message lines keep the
 * byte's value, as %E9 or \xE9, while HTML text and JSON strings put U+FFFD in its place.
 */
#include <gtest/gtest.h>

#include "base/TextEscape.h"
#include "base/Utf8.h"

namespace {

using namespace std::string_literals;

// Well-formed is the shortest form of a scalar value; an ill-formed part is its maximal
// subpart, so "E0 80 AF" is three parts and "F0 9F 98" (cut short) one.
TEST(Utf8, StepsTakeOnlyWellFormedSequences) {
    struct Row {
        const char* name;
        std::string bytes;
        bool valid;
        // Bytes taken by the step. For an ill-formed part it is the length of that part, so in
        // "\xE9t" the "t" is left for the next step.
        std::size_t length;
        // U+FFFD for the ill-formed rows. Since that is also a real character, only Valid tells
        // the two apart.
        char32_t codePoint;
    };
    const Row rows[] = {
        {"ASCII", "A", true, 1, U'A'},
        {"two bytes", "\xC3\xA9", true, 2, U'\u00E9'},
        {"lowest three-byte", "\xE0\xA0\x80", true, 3, U'\u0800'},
        {"last before the surrogates", "\xED\x9F\xBF", true, 3, U'\uD7FF'},
        {"four bytes", "\xF0\x9F\x98\x80", true, 4, U'\U0001F600'},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", true, 4, U'\U0010FFFF'},
        {"overlong slash C0 AF", "\xC0\xAF", false, 1, 0xFFFD},
        {"overlong A C1 81", "\xC1\x81", false, 1, 0xFFFD},
        {"overlong slash E0 80 AF", "\xE0\x80\xAF", false, 1, 0xFFFD},
        {"overlong four-byte F0 8F", "\xF0\x8F\xBF\xBF", false, 1, 0xFFFD},
        {"surrogate ED A0 80", "\xED\xA0\x80", false, 1, 0xFFFD},
        {"past U+10FFFF F4 90", "\xF4\x90\x80\x80", false, 1, 0xFFFD},
        {"F5 lead", "\xF5\x80\x80\x80", false, 1, 0xFFFD},
        {"lone continuation", "\x80", false, 1, 0xFFFD},
        {"Latin-1 e acute", "\xE9t", false, 1, 0xFFFD},
        {"cut short", "\xF0\x9F\x98", false, 3, 0xFFFD},
        {"broken by ASCII", "\xE2\x82x", false, 2, 0xFFFD},
    };
    for (const Row& r : rows) {
        const base::Utf8Step step = base::Utf8StepAt(r.bytes, 0);
        EXPECT_EQ(step.Valid, r.valid) << r.name;
        EXPECT_EQ(step.Length, r.length) << r.name;
        EXPECT_EQ(step.CodePoint, r.codePoint) << r.name;
    }
    EXPECT_TRUE(base::IsValidUtf8("caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_FALSE(base::IsValidUtf8("caf\xE9"));
}

// Each name is a real file's; the SRC is what a browser must resolve back to it.
TEST(TextEscape, SrcNamesTheSameFile) {
    struct Row {
        const char* rule;
        std::string path;
        std::string src;
    };
    // Two rules depend on position. A colon is encoded only before the first slash, where it would
    // read as the end of a URL scheme, and a space only at either end, where a browser strips it.
    // A path that starts with "//" would be taken as naming a host, so "/." goes in front, which
    // resolving the URL removes again.
    const Row rows[] = {
        {"plain", "photo.jpg", "photo.jpg"},
        {"percent, hash, question", "50%#1?.png", "50%25%231%3F.png"},
        {"newline", "a\nb.png", "a%0Ab.png"},
        {"tab and CR", "a\tb\r.png", "a%09b%0D.png"},
        {"other controls", "\x01\x1B[1m\x7F.png", "%01%1B[1m%7F.png"},
        {"backslash", "a\\b.png", "a%5Cb.png"},
        {"colon in the first segment", "c:x.png", "c%3Ax.png"},
        {"every colon before the slash", "a:b:c/d:e.png", "a%3Ab%3Ac/d:e.png"},
        {"colon after a slash", "/pics/c:x.png", "/pics/c:x.png"},
        {"leading space", " a.png", "%20a.png"},
        {"trailing space", "a.png ", "a.png%20"},
        {"inner spaces", "my pics/a b.png", "my pics/a b.png"},
        {"only a space", " ", "%20"},
        {"Latin-1 byte", "caf\xE9.png", "caf%E9.png"},
        {"overlong slash", "a\xC0\xAF"s + "b.png", "a%C0%AFb.png"},
        {"UTF-8 kept", "caf\xC3\xA9 \xE6\x97\xA5.png", "caf\xC3\xA9 \xE6\x97\xA5.png"},
        {"two leading slashes", "//pics/a.png", "/.//pics/a.png"},
        {"three leading slashes", "///a.png", "/.///a.png"},
        {"double slash inside", "/pics//a.png", "/pics//a.png"},
        {"HTML characters left to HtmlEscape", "a&b<\">.png", "a&b<\">.png"},
    };
    for (const Row& r : rows) EXPECT_EQ(base::PercentEncodeSrc(r.path), r.src) << r.rule;
    EXPECT_EQ(base::HtmlEscape("a&b<\">"), "a&amp;b&lt;&quot;&gt;");
    EXPECT_EQ(base::HtmlText("caf\xE9 & \xC3\xA9"), "caf\xEF\xBF\xBD &amp; \xC3\xA9");
    // Line ends become references because an HTML parser turns a raw CR LF into a single LF;
    // &#13;&#10; keeps both.
    EXPECT_EQ(base::HtmlText("a\r\nb\x1B\x7F<"), "a&#13;&#10;b&#27;&#127;&lt;");
    // Kept to ASCII for a page that declares no encoding.
    EXPECT_EQ(base::HtmlText("caf\xE9 & \xC3\xA9\xF0\x9F\x8E\xA8\n", base::NonAscii::Escape),
              "caf&#65533; &amp; &#233;&#127912;&#10;");
    // In this mode well-formed UTF-8 is encoded too, byte by byte: C3 A9 becomes %C3%A9. The inner
    // space still stays as it is.
    EXPECT_EQ(base::PercentEncodeSrc("/caf\xC3\xA9 \xE6\x97\xA5/\xE9#.png", base::NonAscii::Escape),
              "/caf%C3%A9 %E6%97%A5/%E9%23.png");
}

TEST(TextEscape, JsonIsAlwaysUtf8) {
    struct Row {
        const char* name;
        std::string text;
        std::string json;
    };
    const Row rows[] = {
        {"plain", "a.png", "\"a.png\""},
        {"quote and backslash", "a\"\\b", "\"a\\\"\\\\b\""},
        {"named controls", "\n\r\t", "\"\\n\\r\\t\""},
        {"other controls", "\x01\x1F", "\"\\u0001\\u001f\""},
        {"DEL is allowed", "\x7F", "\"\x7F\""},
        {"UTF-8 kept", "caf\xC3\xA9", "\"caf\xC3\xA9\""},
        {"Latin-1 byte", "caf\xE9.png", "\"caf\\ufffd.png\""},
        {"overlong: one per byte", "\xE0\x80\xAF", "\"\\ufffd\\ufffd\\ufffd\""},
        {"cut short: one for the part", "\xF0\x9F\x98", "\"\\ufffd\""},
    };
    for (const Row& r : rows) EXPECT_EQ(base::JsonString(r.text), r.json) << r.name;
    // The byte array keeps what the string form loses: E9 comes out as 233, unsigned, rather than
    // as U+FFFD.
    EXPECT_EQ(base::JsonByteArray("a\xE9\n"), "[97, 233, 10]");
    EXPECT_EQ(base::JsonByteArray(""), "[]");
}

TEST(TextEscape, MessageLinesStayOneLine) {
    struct Row {
        const char* name;
        std::string text;
        std::string line;
    };
    // The backslash is doubled so that the line stays unambiguous: a real newline gives one
    // backslash and "n", a backslash typed before "n" gives two. C2 9B is well-formed UTF-8 but
    // encodes the control U+009B, so it is escaped as two bytes.
    const Row rows[] = {
        {"plain", "a b.png", "a b.png"},
        {"newline, tab, CR", "a\nb\tc\r", "a\\nb\\tc\\r"},
        {"escape and bell", "\x1B[2J\x07", "\\x1B[2J\\x07"},
        {"DEL", "\x7F", "\\x7F"},
        {"backslash doubled", "a\\nb", "a\\\\nb"},
        {"C1 control in UTF-8", "\xC2\x9B", "\\xC2\\x9B"},
        {"UTF-8 kept", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"Latin-1 byte", "caf\xE9", "caf\\xE9"},
    };
    for (const Row& r : rows) EXPECT_EQ(base::OneLineText(r.text), r.line) << r.name;
}

}  // namespace
