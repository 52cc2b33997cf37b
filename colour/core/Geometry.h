#pragma once

namespace colour {

// A painted rectangle in client pixels: right and bottom are one past the last pixel covered.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const Rect&) const = default;
};

} // namespace colour
