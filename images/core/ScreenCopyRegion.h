#pragma once

#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "base/Geometry.h"
#include "base/Result.h"

namespace images {

// The sizes the chooser offers besides a free rectangle and a typed one: store and social
// pictures, and a full HD screen.
inline constexpr base::Size kExactSizes[] = {{1280, 800}, {640, 400}, {1200, 630}, {1920, 1080}};

enum class TypedSizeError { NotASize, LargerThanScreen };

// A typed "W × H" (also "WxH", "W X H", "W*H", spaces anywhere), both at least 1 and each no
// larger than the screen's.
base::Result<base::Size, TypedSizeError> ReadTypedSize(std::string_view text, base::Size screen);
// "W × H", as the chooser and the refusal show a size.
std::string SizeText(base::Size size);
// The size chooser's entries: "Free size", each of kExactSizes, then "Typed size".
std::vector<std::string> SizeChoices();

// The rectangle of exactly `size` that one drag places: from the top square the pointer is its
// top-left corner, from the bottom square its bottom-right one (past the last pixel, as the
// corners are). It is moved, keeping its size, until it lies on the screen; a size larger than
// the screen keeps its top-left corner at the screen's.
base::Rect PlaceExact(base::Point pointer, base::Size size, bool fromTop, base::Size screen);

// A stored rectangle made to fit the screen: each side no longer than the screen's, then moved
// onto it. Changed says whether it had to be.
struct Clamped {
    base::Rect Rect;
    bool Changed = false;
};
Clamped ClampToScreen(const base::Rect& rect, base::Size screen);

// The last rectangle's file: one line "left top width height". Anything else, a size under 1 or
// a number that does not fit an int, is no rectangle.
std::string LastRectText(const base::Rect& rect);
std::optional<base::Rect> ReadLastRect(std::string_view text);

// The file that keeps the last rectangle across runs: in $XDG_STATE_HOME/tintmill/, or in
// ~/.local/state/tintmill/ when that is unset, empty or relative (which the base directory rules
// say to ignore). Nothing when neither gives an absolute folder (a home of "/" counts as none).
std::optional<std::string> LastRectPath(const char* xdgStateHome, const char* home);

}  // namespace images
