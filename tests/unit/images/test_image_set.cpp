/*
 * Tests the planning of a responsive image set: which widths to make, how far a JPEG may be shrunk
 * while decoding, how files are named, and the picture markup that offers them. The markup is not
 * compared with fixed text. Small parsers here read the tags, undo the HTML and percent escapes
 * and split each srcset, and what comes out must match the files that went in. The arithmetic and
 * naming helpers are checked with tables and single values, mainly at their limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "images/core/ImageSet.h"

using namespace images;

namespace {

// The source's own width joins the list only when a requested width exceeds it. From 1000, the
// requests 1200 and 1600 fall away and 1000 takes their place; from 2000, nothing exceeds it, so
// 2000 is not added.
TEST(ImageSet, WidthsNeverUpscale) {
    struct Row {
        std::vector<int> requested;
        int source;
        std::vector<int> widths;
    };
    const Row rows[] = {
        {{480, 800, 1200, 1600}, 4000, {480, 800, 1200, 1600}},
        {{480, 800, 1200, 1600}, 1000, {480, 800, 1000}},  // above dropped, its own added
        {{480, 800, 1200, 1600}, 300, {300}},
        {{1600, 480, 800, 480}, 2000, {480, 800, 1600}},  // sorted, each once
        {{1000, 2000}, 1000, {1000}},                     // its own width only once
        {{1600, 1601}, 1600, {1600}},                     // just inside, just outside
    };
    for (const Row& r : rows) EXPECT_EQ(SetWidths(r.requested, r.source), r.widths) << r.source;
}

TEST(ImageSet, JpegDecodeShrinkCoversTheLargestSize) {
    struct Row {
        int storedWidth, storedHeight, neededWidth, neededHeight, shrink;
    };
    // The shrink is the largest of 1, 2, 4 and 8 that leaves both sides at least as large as
    // needed. For 1600 by 1067, a quarter of 6000 by 4000 is only 1500 by 1000, so a half is used.
    // With rounding up, an eighth of 6001 by 4001 is 751 by 501, just enough. For the 40 by 24
    // row, a half gives 20 by 12, and 12 is below 16.
    const Row rows[] = {
        {6000, 4000, 1600, 1067, 2},
        {6000, 4000, 1500, 1000, 4},  // exactly a quarter
        {6000, 4000, 1501, 1000, 2},  // just above it
        {6000, 4000, 1500, 1001, 2},  // the height decides too
        {6001, 4001, 751, 501, 8},    // libjpeg rounds up
        {6000, 4000, 100, 67, 8},     // never past 1/8
        {40, 24, 10, 16, 1},          // turned: the stored height is the shown width
        {7, 3, 7, 3, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(JpegDecodeShrink(r.storedWidth, r.storedHeight, r.neededWidth, r.neededHeight), r.shrink)
            << r.storedWidth << "x" << r.storedHeight << " to " << r.neededWidth << "x" << r.neededHeight;
}

// The HTML candidate parser of srcset: leading commas and spaces skipped, a URL up to the next
// space, a URL's trailing commas end the candidate, descriptors up to a comma.
struct Candidate {
    std::string Url;
    std::vector<std::string> Descriptors;
};
// "a.jpg 480w, b.jpg 800w" gives two candidates with one descriptor each. An empty string, or one
// of only spaces and commas, gives none.
std::vector<Candidate> ParseSrcset(const std::string& s) {
    std::vector<Candidate> out;
    std::size_t at = 0;
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; };
    while (true) {
        while (at < s.size() && (space(s[at]) || s[at] == ',')) ++at;
        if (at >= s.size()) return out;
        Candidate c;
        while (at < s.size() && !space(s[at])) c.Url += s[at++];
        // A comma directly after the URL closes the candidate before descriptors are looked for,
        // so this one gets none. Commas inside a URL stay part of it.
        if (c.Url.ends_with(',')) {
            while (c.Url.ends_with(',')) c.Url.pop_back();
        } else {
            std::string d;
            // The bound includes s.size() so that the end of the string acts as a separator and
            // the last descriptor is stored.
            while (at <= s.size()) {
                if (at == s.size() || s[at] == ',' || space(s[at])) {
                    if (!d.empty()) c.Descriptors.push_back(d);
                    d.clear();
                    // The end is tested first, so s is not indexed past its last character.
                    // Otherwise the separator is consumed: a comma ends the candidate, and a space
                    // leads on to the next descriptor.
                    if (at == s.size() || s[at++] == ',') break;
                } else {
                    d += s[at++];
                }
            }
        }
        out.push_back(c);
    }
}

std::string HtmlUnescape(std::string s) {
    for (const auto& [ref, c] : std::map<std::string, std::string>{{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
        for (auto at = s.find(ref); at != std::string::npos; at = s.find(ref, at)) s.replace(at, ref.size(), c);
    }
    // Ampersands come last, or "&amp;lt;" would turn into "<" instead of "&lt;". Searching on from
    // at + 1 keeps a new ampersand from being read again, so "&amp;amp;" gives "&amp;".
    for (auto at = s.find("&amp;"); at != std::string::npos; at = s.find("&amp;", at + 1)) s.replace(at, 5, "&");
    return s;
}

std::string PercentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A percent sign without two characters behind it is copied as it is. The two that follow
        // must be hexadecimal, because std::stoi throws when it finds no digits.
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The attributes of each tag named `tag`, in order (values in double quotes, as written).
std::vector<std::map<std::string, std::string>> Tags(const std::string& html, const std::string& tag) {
    std::vector<std::map<std::string, std::string>> tags;
    // The space after the name keeps a longer tag name with the same beginning from matching. It
    // also means that a tag without attributes is not found.
    for (auto at = html.find("<" + tag + " "); at != std::string::npos; at = html.find("<" + tag + " ", at + 1)) {
        std::map<std::string, std::string> attrs;
        std::size_t i = at + tag.size() + 2;
        while (i < html.size() && html[i] != '>') {
            const auto eq = html.find("=\"", i);
            // A value runs to the next double quote, so quotes inside it must be escaped in the
            // markup. A '>' inside a value does not end the tag, since i jumps from the
            // attribute's name to just past its closing quote.
            const auto close = html.find('"', eq + 2);
            attrs[html.substr(i, eq - i)] = HtmlUnescape(html.substr(eq + 2, close - eq - 2));
            i = close + 1;
            while (html[i] == ' ') ++i;
        }
        tags.push_back(attrs);
    }
    return tags;
}

TEST(ImageSet, MarkupObeysTheSrcsetRules) {
    struct Row {
        const char* label;
        int sourceWidth, sourceHeight;
        std::vector<int> widths;
        std::vector<std::string> formats;
        std::string folder, name, sizes, alt;
    };
    // The rows bring in a source smaller than the requested widths, a very flat picture, and names
    // and alt texts full of characters that mean something in URLs or HTML.
    const Row rows[] = {
        {"defaults", 6000, 4000, {480, 800, 1200, 1600}, {"avif", "webp", "jpg"}, "", "photo", "", ""},
        {"small source", 1000, 667, {480, 800, 1200, 1600}, {"avif", "webp", "jpg"}, "out/", "p", "50vw", "A cat"},
        {"odd aspect", 997, 13, {333, 500}, {"webp", "png"}, "", "strip", "(min-width: 40em) 50vw, 100vw", ""},
        {"portrait", 3000, 4000, {480, 1600}, {"jpeg"}, "/srv/", "turned", "", "\"quoted\" & <b>"},
        {"spaces and commas", 2000, 1000, {480, 800}, {"avif", "jpg"}, "my pics/", ",a b,", "", ""},
        {"awkward bytes", 2000, 1000, {480}, {"webp", "jpg"}, "", "50% #1?\\x\n", "", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        const std::vector<int> widths = SetWidths(r.widths, r.sourceWidth);
        std::vector<SetFormatFiles> formats;
        for (const std::string& f : r.formats) {
            // The format is dereferenced unchecked, so the table may use only names that
            // SetFormatForName knows.
            SetFormatFiles files{*SetFormatForName(f), {}};
            for (const int w : widths)
                files.Files.push_back(
                    {SetFilePath(r.folder, r.name, w, f), w, SetHeight(w, r.sourceWidth, r.sourceHeight)});
            formats.push_back(files);
        }
        const std::string html = PictureMarkup(formats, r.sizes, r.alt);
        EXPECT_EQ(html.find("<picture>"), 0u);
        // The closing tag and its newline are 11 characters, so this also proves that nothing
        // follows them.
        EXPECT_EQ(html.rfind("</picture>\n"), html.size() - 11);
        const auto sources = Tags(html, "source");
        const auto imgs = Tags(html, "img");
        // The last format goes into the img tag as the fallback, and the ones before it become
        // source tags.
        ASSERT_EQ(sources.size(), r.formats.size() - 1);
        ASSERT_EQ(imgs.size(), 1u);
        // Putting the img after the sources restores the order of the formats, so tags[t] belongs
        // to formats[t] below.
        auto tags = sources;
        tags.push_back(imgs[0]);
        for (std::size_t t = 0; t < tags.size(); ++t) {
            const auto& a = tags[t];
            if (t + 1 < tags.size()) {
                EXPECT_EQ(a.at("type"), MediaType(formats[t].Format));  // every source typed
            }
            // sizes wherever w is used, 100vw by default
            EXPECT_EQ(a.at("sizes"), r.sizes.empty() ? "100vw" : r.sizes);
            const auto candidates = ParseSrcset(a.at("srcset"));
            // Equal counts are required before the loop indexes the format's files by candidate.
            ASSERT_EQ(candidates.size(), widths.size());
            std::set<std::string> descriptors;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                const SetFile& file = formats[t].Files[i];
                // the URL names the very file; w is its width; nothing but w; no descriptor twice
                EXPECT_EQ(PercentDecode(candidates[i].Url), file.Path);
                ASSERT_EQ(candidates[i].Descriptors.size(), 1u);
                EXPECT_EQ(candidates[i].Descriptors[0], std::to_string(file.Width) + "w");
                EXPECT_TRUE(descriptors.insert(candidates[i].Descriptors[0]).second);
                // Rounding may move the height by half a pixel at most. For 997 by 13 at width 500
                // the exact height is 6.52, so 7 is off by 0.48.
                EXPECT_LE(std::abs(file.Height - double(file.Width) * r.sourceHeight / r.sourceWidth), 0.5);
            }
        }
        const auto& img = imgs[0];
        // SetWidths returns ascending widths, so the last file is the widest, and the last format
        // is the one in the img tag.
        const SetFile& largest = formats.back().Files.back();
        EXPECT_EQ(PercentDecode(img.at("src")), largest.Path);
        EXPECT_EQ(img.at("width"), std::to_string(largest.Width));
        EXPECT_EQ(img.at("height"), std::to_string(largest.Height));
        EXPECT_EQ(img.at("alt"), r.alt);
        EXPECT_EQ(img.at("loading"), "lazy");
        EXPECT_EQ(img.at("decoding"), "async");
    }
}

// A comma within the URL is left alone because only a leading or trailing one has a meaning there.
// The percent sign is escaped as well, so decoding returns the original name. In the last case the
// colon is escaped, which keeps "c:" from being read as a URL scheme.
TEST(ImageSet, SrcsetUrlEncodesWhatWouldEndACandidate) {
    EXPECT_EQ(SrcsetUrl("my pics/a b.jpg"), "my%20pics/a%20b.jpg");
    EXPECT_EQ(SrcsetUrl(",a,b-480.jpg"), "%2Ca,b-480.jpg");  // a leading comma would be skipped
    EXPECT_EQ(SrcsetUrl("x,"), "x%2C");                      // a trailing one would end it
    EXPECT_EQ(SrcsetUrl(" 50%#.jpg"), "%2050%25%23.jpg");    // the src escape first
    EXPECT_EQ(SrcsetUrl("c:x.jpg"), "c%3Ax.jpg");
}

TEST(ImageSet, NamesAndFormats) {
    // Only the last extension and the folder are removed.
    EXPECT_EQ(SetName("/a/b/photo.big.JPG"), "photo.big");
    // A dot at the very start belongs to the name and does not begin an extension.
    EXPECT_EQ(SetName(".hidden"), ".hidden");
    EXPECT_EQ(SetFilePath("out/", "p", 480, "webp"), "out/p-480.webp");
    EXPECT_EQ(SetFormatForName("jpeg"), SetFormat::Jpeg);
    EXPECT_EQ(SetFormatForName("gif"), std::nullopt);
    EXPECT_EQ(SetHeight(333, 997, 13), 4);  // 4.34 rounded
    // The exact height is 0.001 and would round to 0, so the result is held at 1.
    EXPECT_EQ(SetHeight(10, 10000, 1), 1);  // never 0
}

}  // namespace
