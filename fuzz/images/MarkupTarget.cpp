// Any bytes as a path: the <img> markup, the viewer page's image line, the JSON string and the
// message line each decode back to the very name, and none can be read as another.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/TextEscape.h"
#include "base/Utf8.h"
#include "images/core/ImgMarkup.h"
#include "images/core/ViewerPage.h"

namespace {

// Ends the process on a false condition, which is how the fuzzer learns that an input broke a
// rule. Unlike assert, it still works when NDEBUG is defined.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Takes either letter case and gives -1 for anything else, so callers test for a negative value
// before they combine digits.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Strict inverse of percent encoding: "%41" gives "A", while a cut-off or non-hex escape aborts
// instead of passing through as text.
std::string PercentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // The second digit sits at i + 2, so "%4" fails here (0 + 2 < 2 is false) before anything
        // is read past the end.
        Require(i + 2 < s.size());
        const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        Require(hi >= 0 && lo >= 0);
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// The four references HtmlEscape writes, and nothing that could end the attribute.
std::string HtmlUnescape(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        Require(s[i] != '"' && s[i] != '<' && s[i] != '>');
        if (s[i] != '&') {
            out += s[i];
            continue;
        }
        const std::string_view rest = s.substr(i);
        bool known = false;
        for (const auto& [ref, ch] : {std::pair{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}}) {
            if (rest.starts_with(ref)) {
                out += ch;
                // One less than the reference's length, since the loop's own step adds the last
                // one: for "&lt;" i moves 3 here and 1 there.
                i += std::string_view(ref).size() - 1;
                known = true;
                break;
            }
        }
        // A bare ampersand, or a reference outside the four, fails here.
        Require(known);
    }
    return out;
}

// A JSON string as RFC 8259 reads it; the text must be UTF-8 with no raw control.
std::string JsonDecode(std::string_view s) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    Require(s.size() >= 2 && s.front() == '"' && s.back() == '"');
    s = s.substr(1, s.size() - 2);
    Require(base::IsValidUtf8(s));
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative
        // and fail the control test below.
        const auto c = static_cast<unsigned char>(s[i]);
        Require(c >= 0x20 && c != '"');
        if (c != '\\') {
            out += s[i];
            continue;
        }
        Require(i + 1 < s.size());
        const char e = s[++i];
        switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            // Here i is at the 'u', so the fourth digit is at i + 4 and must still lie inside the
            // string.
            Require(i + 4 < s.size());
            char32_t cp = 0;
            for (int k = 1; k <= 4; ++k) {
                const int h = HexValue(s[i + k]);
                Require(h >= 0);
                // For the digits 00e9 the value runs 0, 0, 14, then 14 * 16 + 9 = 233.
                cp = cp * 16 + static_cast<char32_t>(h);
            }
            i += 4;
            Require(cp < 0xD800 || cp > 0xDFFF);  // never a lone surrogate
            base::AppendUtf8(out, cp);
            break;
        }
        default: Require(false);
        }
    }
    return out;
}

// Reads decimal bytes parted by a comma and one space: "[65, 10]" gives "A" and a line feed, and
// "[]" gives an empty string.
std::string ByteArrayDecode(std::string_view s) {
    Require(s.size() >= 2 && s.front() == '[' && s.back() == ']');
    std::string out;
    std::size_t i = 1;
    while (i < s.size() - 1) {
        int value = 0, digits = 0;
        while (i < s.size() - 1 && s[i] >= '0' && s[i] <= '9') {
            value = value * 10 + (s[i++] - '0');
            ++digits;
        }
        // At least one digit is needed, which also ensures that each pass of the loop moves
        // forward.
        Require(digits > 0 && value < 256);
        out += static_cast<char>(value);
        if (i < s.size() - 1) {
            Require(s.substr(i, 2) == ", ");
            i += 2;
        }
    }
    return out;
}

std::string LineDecode(std::string_view s) {
    // The line itself must be UTF-8, yet the decoded result need not be: \x escapes can yield any
    // byte.
    Require(base::IsValidUtf8(s));
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        Require(c >= 0x20 && c != 0x7F);
        if (c != '\\') {
            out += s[i];
            continue;
        }
        Require(i + 1 < s.size());
        const char e = s[++i];
        if (e == '\\') {
            out += '\\';
        } else if (e == 'n') {
            out += '\n';
        } else if (e == 't') {
            out += '\t';
        } else if (e == 'r') {
            out += '\r';
        } else {
            // Any other escape must be \x with two hex digits; i is at the 'x', so the last digit
            // is at i + 2.
            Require(e == 'x' && i + 2 < s.size());
            const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
            Require(hi >= 0 && lo >= 0);
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        }
    }
    return out;
}

// Checks that src can only be read as a path, and that it decodes to the one given. Called for
// both forms of encoding, the default and the one that escapes non-ASCII.
void CheckSrc(const std::string& path, const std::string& src) {
    Require(base::IsValidUtf8(src));
    const std::size_t firstSlash = src.find('/');
    for (std::size_t i = 0; i < src.size(); ++i) {
        const auto c = static_cast<unsigned char>(src[i]);
        // In a URL '#' and '?' would cut the path short, and browsers read a backslash as a slash.
        Require(c >= 0x20 && c != 0x7F && c != '\\' && c != '#' && c != '?');
        // A colon before the first slash would make the text ahead of it a URL scheme, so "a:b"
        // needs its colon escaped while "/a:b" may keep it.
        Require(c != ':' || (firstSlash != std::string::npos && i > firstSlash));
    }
    // URL parsers strip spaces at either end, which would change the name.
    Require(src.empty() || (src.front() != ' ' && src.back() != ' '));
    // Two leading slashes would make the next part a host name.
    Require(!src.starts_with("//"));
    const std::string back = PercentDecode(src);
    // A path such as "//a" therefore has to come back as "/.//a", which names the same file; every
    // other path comes back byte for byte.
    Require(path.starts_with("//") ? back == "/." + path : back == path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;  // a path is at most PATH_MAX
    const std::string path(reinterpret_cast<const char*>(data), size);

    const std::string src = base::PercentEncodeSrc(path);
    CheckSrc(path, src);

    const std::string markup = images::ImgMarkup(path, 1, 2);
    const std::string head = "<img src=\"", tail = "\" width=\"1\" height=\"2\" alt=\"\">";
    // The size test rules out head and tail overlapping, and keeps the length computed next from
    // wrapping below zero.
    Require(markup.starts_with(head) && markup.ends_with(tail) && markup.size() >= head.size() + tail.size());
    Require(HtmlUnescape(markup.substr(head.size(), markup.size() - head.size() - tail.size())) == src);

    // The viewer page's two lines: the image line names the path, and the whole page is ASCII,
    // since it declares no encoding.
    const std::size_t slash = path.rfind('/');
    // The folder keeps its slash, so folder + name is the path again: "a/b.png" splits into "a/"
    // and "b.png", and a path with no slash has an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string block = images::PageImageBlock(folder, name, 3, 4, "5");
    // Two lines, each ending in CR LF, and no other control anywhere.
    for (const std::string& text : {block, images::PageHead(folder)}) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '\r') Require(i + 1 < text.size() && text[i + 1] == '\n');
            if (c == '\n') Require(i > 0 && text[i - 1] == '\r');
            Require((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n');
        }
    }
    Require(std::count(block.begin(), block.end(), '\n') == 2);
    const std::string imageHead = "<IMG SRC=\"", imageTail = "\">\r\n";
    const std::size_t end = block.find(imageTail);
    Require(block.starts_with(imageHead) && end != std::string::npos);
    const std::string pageSrc = HtmlUnescape(std::string_view(block).substr(imageHead.size(), end - imageHead.size()));
    // Compared with the encoding of the whole path, so joining folder and name must give the same
    // result as never splitting them.
    Require(pageSrc == base::PercentEncodeSrc(path, base::NonAscii::Escape));
    CheckSrc(path, pageSrc);

    const std::string json = JsonDecode(base::JsonString(path));
    // JSON text can't hold arbitrary bytes, so equality is asked only of valid UTF-8; for other
    // paths the string must still be well formed. The byte array below has to bring back every
    // path.
    if (base::IsValidUtf8(path)) Require(json == path);
    Require(ByteArrayDecode(base::JsonByteArray(path)) == path);

    Require(LineDecode(base::OneLineText(path)) == path);
    return 0;
}
