/*
 * Runs small SVG documents, each built as a string, through ScanSvg and checks its four results:
 * parsed or not, viewBox, script, and a reference that leads outside the document. One table holds
 * the documents with what is expected of them; a loop scans each through the helper and reports a
 * mismatch by the row's name. The documents are all in memory and share only their opening tag.
 */
#include "icons/favicon/SvgScan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The span borrows the string's bytes without copying them, so the text must outlive the call.
icons::SvgScan Scan(const std::string& text) {
    return icons::ScanSvg({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

struct Row {
    const char* Name;
    std::string Svg;
    bool Parsed, ViewBox, Script;
    const char* External;  // nullptr: none
};

// Left without its closing '>' so that each row can add its own attributes. The xlink prefix is
// declared for the row that uses xlink:href.
const std::string kOpen = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

TEST(SvgScan, WhatAnIconCannotCarry) {
    // An expected reference is raw text: quotes and a line break inside url() are kept, and
    // @import runs through its semicolon. A failed parse expects the other results empty too, even
    // in the last row, where a viewBox comes before the error.
    const Row rows[] = {
        {"plain", kOpen + " viewBox=\"0 0 8 8\"><rect width=\"8\" height=\"8\"/></svg>", true, true, false, nullptr},
        {"no viewBox", kOpen + " width=\"8\" height=\"8\"><rect/></svg>", true, false, false, nullptr},
        {"a fragment and data stay inside",
         kOpen + " viewBox=\"0 0 8 8\"><use href=\"#a\"/><image href=\"data:image/png;base64,AA\"/>"
                 "<rect fill=\"url(#g)\"/></svg>",
         true, true, false, nullptr},
        {"script element", kOpen + " viewBox=\"0 0 8 8\"><script>1</script></svg>", true, true, true, nullptr},
        {"event attribute", kOpen + " viewBox=\"0 0 8 8\"><rect onclick=\"x()\"/></svg>", true, true, true, nullptr},
        {"xlink:href outside", kOpen + " viewBox=\"0 0 8 8\"><image xlink:href=\"a.png\"/></svg>", true, true, false,
         "a.png"},
        {"url() in an attribute", kOpen + " viewBox=\"0 0 8 8\"><rect fill=\"url(other.svg#g)\"/></svg>", true, true,
         false, "other.svg#g"},
        {"url() in a style sheet",
         kOpen + " viewBox=\"0 0 8 8\"><style>rect{fill:url('http://a.test/x.svg#g')}</style></svg>", true, true, false,
         "'http://a.test/x.svg#g'"},
        {"@import", kOpen + " viewBox=\"0 0 8 8\"><style>@import \"x.css\";</style></svg>", true, true, false,
         "@import \"x.css\";"},
        // expat hands a style's text over in pieces, split at line ends and character references.
        {"url( at a line end", kOpen + " viewBox=\"0 0 8 8\"><style>rect{fill:url(\n'x.svg#g')}</style></svg>", true,
         true, false, "\n'x.svg#g'"},
        {"@import by a character reference",
         kOpen + " viewBox=\"0 0 8 8\"><style>@im&#112;ort \"x.css\";</style></svg>", true, true, false,
         "@import \"x.css\";"},
        {"xml-stylesheet", "<?xml-stylesheet href=\"x.css\"?>" + kOpen + " viewBox=\"0 0 8 8\"/>", true, true, false,
         "href=\"x.css\""},
        {"external entity refused",
         "<!DOCTYPE svg [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" + kOpen + " viewBox=\"0 0 8 8\">&e;</svg>", false,
         false, false, nullptr},
        {"not well-formed", kOpen + " viewBox=\"0 0 8 8\"><rect>", false, false, false, nullptr},
    };
    for (const Row& r : rows) {
        const auto s = Scan(r.Svg);
        EXPECT_EQ(s.Parsed, r.Parsed) << r.Name;
        EXPECT_EQ(s.HasViewBox, r.ViewBox) << r.Name;
        EXPECT_EQ(s.HasScript, r.Script) << r.Name;
        // "-" stands for no reference on both sides, so one comparison covers a missing and a
        // found one.
        EXPECT_EQ(s.External.value_or("-"), r.External ? r.External : "-") << r.Name;
    }
}

}  // namespace
