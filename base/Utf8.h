#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// One step through a byte string read as UTF-8: a well-formed sequence (Valid, its code point),
// or the maximal subpart of an ill-formed one (at least one byte), which a decoder replaces
// with one U+FFFD, as browsers and Python's "replace" do. Well-formed means the shortest form,
// no surrogate and nothing above U+10FFFF.
struct Utf8Step {
    char32_t CodePoint;
    std::size_t Length;
    bool Valid;
};

// `at` must be below text.size().
constexpr Utf8Step Utf8StepAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // below: an overlong form
        if (lead == 0xED) high = 0x9F;  // above: a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // below: an overlong form
        if (lead == 0xF4) high = 0x8F;  // above: past U+10FFFF
    } else {
        return {0xFFFD, 1, false};  // a continuation byte, C0, C1 or F5 to FF
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= text.size()) return {0xFFFD, i, false};
        const unsigned char c = byte(at + i);
        if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return {0xFFFD, i, false};
        cp = (cp << 6) | (c & 0x3F);
    }
    return {cp, length, true};
}

constexpr bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Step step = Utf8StepAt(text, at);
        if (!step.Valid) return false;
        at += step.Length;
    }
    return true;
}

// Appends one code point (at most U+10FFFF, no surrogate) in its shortest UTF-8 form.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace base
