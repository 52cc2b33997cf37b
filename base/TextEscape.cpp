/*
 * Rewrites raw byte strings, such as file names, for HTML, URLs, JSON and one-line messages. Apart
 * from HtmlEscape and JsonByteArray, which go byte by byte, the public functions walk the text
 * with Utf8StepAt and advance by the step's Length. That is at least 1, so the loops end even on
 * ill-formed input. A valid step of Length 1 is ASCII, so the last branch of each walk can treat
 * the byte as a character.
 */
#include "base/TextEscape.h"

#include "base/Utf8.h"

#include <cstdint>

namespace base {

namespace {

// Percent-encoding and \xHH in capitals, JSON's \u00xx in small letters as JSON writers do.
enum class HexCase { Upper, Lower };

// The cast to unsigned char matters where char is signed: a byte such as 0xE9 would otherwise
// shift to a negative index. Here it gives digits 14 and 9, so "E9" after the prefix.
void AppendHex(std::string& out, const char* prefix, char byte, HexCase hexCase = HexCase::Upper) {
    const char* digits = hexCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    const auto b = static_cast<unsigned char>(byte);
    out += prefix;
    out += digits[b >> 4];
    out += digits[b & 0x0F];
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

// One pass over the input, so the "&" of a reference just written is not escaped again. The single
// quote passes through, so an attribute holding the result needs double quotes.
std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string HtmlText(std::string_view text, NonAscii nonAscii) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8StepAt(text, at);
        // An ill-formed step carries the code point 0xFFFD, so this branch writes &#65533; for it;
        // the next branch sees ill-formed bytes only under NonAscii::Keep.
        if (nonAscii == NonAscii::Escape && (!step.Valid || step.Length > 1)) {
            out += "&#" + std::to_string(static_cast<std::uint32_t>(step.CodePoint)) + ";";
        } else if (!step.Valid) {
            out += "\xEF\xBF\xBD";
        } else if (step.Length > 1) {
            out += text.substr(at, step.Length);
        } else if (IsControl(static_cast<unsigned char>(text[at]))) {
            out += "&#" + std::to_string(static_cast<unsigned char>(text[at])) + ";";
        } else {
            out += HtmlEscape(text.substr(at, 1));
        }
        at += step.Length;
    }
    return out;
}

std::string PercentEncodeSrc(std::string_view path, NonAscii nonAscii) {
    std::string out;
    out.reserve(path.size());
    if (path.starts_with("//")) out += "/.";
    // Without a slash this is npos, above every index, so each colon is encoded: "c:x.png" becomes
    // "c%3Ax.png", while "a/c:x" keeps its colon.
    const std::size_t firstSlash = path.find('/');
    for (std::size_t at = 0; at < path.size();) {
        const Utf8Step step = Utf8StepAt(path, at);
        if (!step.Valid || (step.Length > 1 && nonAscii == NonAscii::Escape)) {
            for (std::size_t i = 0; i < step.Length; ++i) AppendHex(out, "%", path[at + i]);
        } else if (step.Length > 1) {
            out += path.substr(at, step.Length);
        } else {
            const char c = path[at];
            // The percent sign must be encoded too, or a file named "a%20b" would be read back as
            // "a b"; it goes out as "a%2520b".
            const bool encode = IsControl(static_cast<unsigned char>(c)) || c == '%' || c == '#' || c == '?' ||
                                c == '\\' || (c == ':' && at < firstSlash) ||
                                (c == ' ' && (at == 0 || at + 1 == path.size()));
            if (encode) {
                AppendHex(out, "%", c);
            } else {
                out += c;
            }
        }
        at += step.Length;
    }
    return out;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    out.reserve(text.size() + 2);
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8StepAt(text, at);
        if (!step.Valid) {
            out += "\\ufffd";
        } else if (step.Length > 1) {
            out += text.substr(at, step.Length);
        } else {
            const char c = text[at];
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    AppendHex(out, "\\u00", c, HexCase::Lower);
                } else {
                    out += c;
                }
            }
        }
        at += step.Length;
    }
    return out + "\"";
}

std::string JsonByteArray(std::string_view bytes) {
    std::string out = "[";
    for (char c : bytes) {
        // A size above 1 means a number already follows the bracket, so empty input gives "[]".
        if (out.size() > 1) out += ", ";
        out += std::to_string(static_cast<unsigned char>(c));
    }
    return out + "]";
}

std::string OneLineText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8StepAt(text, at);
        const bool c1 = step.Valid && step.CodePoint >= 0x80 && step.CodePoint < 0xA0;
        if (!step.Valid || c1) {
            // Escapes the bytes, not the code point: U+0085 is stored as C2 85 and comes out as
            // \xC2\x85.
            for (std::size_t i = 0; i < step.Length; ++i) AppendHex(out, "\\x", text[at + i]);
        } else if (step.Length > 1) {
            out += text.substr(at, step.Length);
        } else {
            const char c = text[at];
            switch (c) {
            // Doubling the backslash keeps a name that really contains "\n" as two characters
            // distinct from one with a newline.
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (IsControl(static_cast<unsigned char>(c))) {
                    AppendHex(out, "\\x", c);
                } else {
                    out += c;
                }
            }
        }
        at += step.Length;
    }
    return out;
}

}  // namespace base
