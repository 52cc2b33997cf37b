#pragma once

#include <optional>
#include <string>

#include "base/Geometry.h"

namespace images {

// A desktop point as the screen copy shows it: "x,y" padded with spaces to 10 characters, so
// that it wipes a longer text drawn before at the same place (a longer text is not cut).
std::string CornerText(int x, int y);

// The two corner squares, placed from the two labels' places.
struct CornerSquares {
    int SquareLeft = 0;
    int TopSquareTop = 0;
    int BottomSquareTop = 0;
};
inline constexpr int kSquareWidth = 60;
inline constexpr int kSquareHeight = 30;

CornerSquares MakeCornerSquares(int leftLabelLeft, int leftLabelWidth, int leftLabelTop, int rightLabelTop);

enum class Square { Top, Bottom };

// The square a press at client (x, y) lies in, edges included; nothing between or beside them.
std::optional<Square> SquareAt(const CornerSquares& squares, int x, int y);

// The desktop rectangle two corners mark, in either order: from the smaller to the larger
// coordinates, the larger row and column excluded.
base::Rect GrabRectOf(int x1, int y1, int x2, int y2);

}  // namespace images
