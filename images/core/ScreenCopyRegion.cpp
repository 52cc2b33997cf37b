/*
 * Turns typed text, a drag point or a stored line into a size or rectangle in pixels, and back
 * into text. ReadTypedSize and ReadLastRect walk their text with one index that Number moves
 * forward, and both refuse characters left over at the end. PlaceExact and ClampToScreen work on
 * each axis separately through Fit. Nothing is kept between calls and no file is touched:
 * LastRectPath only builds a name.
 */
#include "images/core/ScreenCopyRegion.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace images {

namespace {

// A run of decimal digits at `at`, moved past; nothing when there are none or it overflows.
std::optional<std::int64_t> Number(std::string_view text, std::size_t& at) {
    // from_chars would accept a leading minus, so the callers test for a digit first. On failure
    // `at` stays where it was.
    std::int64_t value = 0;
    const char* begin = text.data() + at;
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
    if (ec != std::errc{} || end == begin) return std::nullopt;
    at += static_cast<std::size_t>(end - begin);
    return value;
}

void SkipSpaces(std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

// Moves a span [start, start + length) onto [0, limit), keeping its length where it fits.
int Fit(int start, int length, int limit) {
    // std::clamp needs an upper bound no lower than its lower one, so a length that fills or
    // exceeds the limit leaves here. Otherwise start 1500, length 1280 and limit 1920 give 640.
    if (length >= limit) return 0;
    return std::clamp(start, 0, limit - length);
}

}  // namespace

base::Result<base::Size, TypedSizeError> ReadTypedSize(std::string_view text, base::Size screen) {
    std::size_t at = 0;
    SkipSpaces(text, at);
    // Only a character that is present is tested; empty text goes on and fails at the missing
    // sign.
    if (at < text.size() && !Digit(text[at])) return base::Fail(TypedSizeError::NotASize);
    const std::optional<std::int64_t> width = Number(text, at);
    SkipSpaces(text, at);
    // The sign between them: x, X, * or the multiplication sign in UTF-8.
    static constexpr std::string_view kTimes = "\xC3\x97";
    if (text.substr(at, kTimes.size()) == kTimes) {
        at += kTimes.size();
    } else if (at < text.size() && (text[at] == 'x' || text[at] == 'X' || text[at] == '*')) {
        ++at;
    } else {
        return base::Fail(TypedSizeError::NotASize);
    }
    SkipSpaces(text, at);
    if (at < text.size() && !Digit(text[at])) return base::Fail(TypedSizeError::NotASize);
    const std::optional<std::int64_t> height = Number(text, at);
    SkipSpaces(text, at);
    // A height that is missing or overflows ends here, as do a zero and trailing characters.
    if (!width || !height || at != text.size() || *width < 1 || *height < 1)
        return base::Fail(TypedSizeError::NotASize);
    // Compared as 64-bit values, so the casts below only see numbers no larger than the screen's
    // own ints.
    if (*width > screen.Width || *height > screen.Height) return base::Fail(TypedSizeError::LargerThanScreen);
    return base::Size{static_cast<int>(*width), static_cast<int>(*height)};
}

std::string SizeText(base::Size size) {
    return std::to_string(size.Width) + " \xC3\x97 " + std::to_string(size.Height);
}

std::vector<std::string> SizeChoices() {
    std::vector<std::string> choices = {"Free size"};
    for (const base::Size size : kExactSizes) choices.push_back(SizeText(size));
    choices.push_back("Typed size");
    return choices;
}

base::Rect PlaceExact(base::Point pointer, base::Size size, bool fromTop, base::Size screen) {
    // From the bottom square, pointer (700, 500) with 640 by 400 gives left 60 and top 100;
    // pointer (100, 50) gives -540 and -350, which Fit raises to 0.
    const int left = fromTop ? pointer.X : pointer.X - size.Width;
    const int top = fromTop ? pointer.Y : pointer.Y - size.Height;
    return base::Rect::FromSize(Fit(left, size.Width, screen.Width), Fit(top, size.Height, screen.Height), size.Width,
                                size.Height);
}

Clamped ClampToScreen(const base::Rect& rect, base::Size screen) {
    // The sides are cut before the move, so Fit gets the final length: on a screen 1920 wide, left
    // 1800 with width 640 becomes left 1280, and Changed is true.
    const int width = std::min(rect.Width(), screen.Width);
    const int height = std::min(rect.Height(), screen.Height);
    const base::Rect fitted = base::Rect::FromSize(Fit(rect.Left, width, screen.Width),
                                                   Fit(rect.Top, height, screen.Height), width, height);
    return {fitted, !(fitted == rect)};
}

std::string LastRectText(const base::Rect& rect) {
    return std::to_string(rect.Left) + " " + std::to_string(rect.Top) + " " + std::to_string(rect.Width()) + " " +
           std::to_string(rect.Height()) + "\n";
}

std::optional<base::Rect> ReadLastRect(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::int64_t v[4];
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ' ') return std::nullopt;
            ++at;
        }
        // A minus is accepted for left and top only; before a width or height it fails the digit
        // test below.
        const bool negative = at < text.size() && text[at] == '-' && i < 2;
        if (negative) ++at;
        if (at >= text.size() || !Digit(text[at])) return std::nullopt;
        const std::optional<std::int64_t> n = Number(text, at);
        if (!n) return std::nullopt;
        v[i] = negative ? -*n : *n;
    }
    if (at != text.size()) return std::nullopt;
    constexpr std::int64_t kMax = INT32_MAX;
    constexpr std::int64_t kMin = INT32_MIN;
    if (v[0] < kMin || v[1] < kMin || v[2] < 1 || v[3] < 1) return std::nullopt;
    // Right and bottom must fit an int too.
    if (v[0] + v[2] > kMax || v[1] + v[3] > kMax) return std::nullopt;
    return base::Rect::FromSize(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                                static_cast<int>(v[3]));
}

std::optional<std::string> LastRectPath(const char* xdgStateHome, const char* home) {
    constexpr std::string_view kFile = "/tintmill/screen-copy-rectangle";
    // An empty value fails the slash test, its first character being the terminator, and falls
    // through to home.
    if (xdgStateHome && xdgStateHome[0] == '/') return std::string(xdgStateHome) + std::string(kFile);
    // A home of "/" is no home of a user's own.
    if (home && home[0] == '/' && home[1] != '\0') return std::string(home) + "/.local/state" + std::string(kFile);
    return std::nullopt;
}

}  // namespace images
