#pragma once

namespace base {

struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

// Width and height in pixels.
struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};

// A rectangle in pixels with right and bottom one past the last pixel covered, as the toolkit's
// Rectangle and FillRect take them: (0, 0, 2, 2) covers four pixels.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static constexpr Rect FromSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }
    // The rectangle two corners mark, in either order: the larger row and column excluded.
    static constexpr Rect FromCorners(int x1, int y1, int x2, int y2) {
        return {x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1};
    }

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Empty() const { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    constexpr bool Contains(Point p) const { return Contains(p.X, p.Y); }
    bool operator==(const Rect&) const = default;
};

}  // namespace base
