#include "images/core/ScreenCopyGeometry.h"

namespace images {

std::string CornerText(int x, int y) {
    std::string text = std::to_string(x) + "," + std::to_string(y);
    if (text.size() < 10) text.append(10 - text.size(), ' ');
    return text;
}

CornerSquares MakeCornerSquares(int leftLabelLeft, int leftLabelWidth, int leftLabelTop, int rightLabelTop) {
    return {leftLabelLeft + leftLabelWidth + 10, leftLabelTop + 5, rightLabelTop + 5};
}

std::optional<Square> SquareAt(const CornerSquares& squares, int x, int y) {
    if (x < squares.SquareLeft || x > squares.SquareLeft + kSquareWidth) return std::nullopt;
    if (y >= squares.TopSquareTop && y <= squares.TopSquareTop + kSquareHeight) {
        // Squares that overlap belong to the bottom one below its top edge, as a drag from the
        // top square is one that starts above the bottom square.
        return y < squares.BottomSquareTop ? Square::Top : Square::Bottom;
    }
    if (y >= squares.BottomSquareTop && y <= squares.BottomSquareTop + kSquareHeight) return Square::Bottom;
    return std::nullopt;
}

base::Rect GrabRectOf(int x1, int y1, int x2, int y2) { return base::Rect::FromCorners(x1, y1, x2, y2); }

}  // namespace images
