#pragma once

namespace colour {

// A rectangle with right and bottom one past the last pixel.
struct PickRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const PickRect&) const = default;
};

inline constexpr int GrabSize = 11;   // the square of screen pixels read around the cursor
inline constexpr int ZoomFactor = 5;  // each of them becomes a 5 by 5 block in the enlargement
inline constexpr int ZoomSize = GrabSize * ZoomFactor;

// The 11 by 11 square read for a cursor at screen position (px, py): centred on the cursor,
// moved inside the screen when the cursor is within 5 pixels of an edge.
PickRect PickerGrabRect(int px, int py, int screenWidth, int screenHeight);

// Where the picker draws its two swatches, worked out from its two value edits.
struct SwatchLayout {
    PickRect Fore;
    PickRect Back;
};

struct EditPlace {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Both swatches sit 4 pixels below the foreground edit, 27 pixels narrower than it (room for
// the copy button) and 25 high, at the left edges of their edits.
SwatchLayout MakeSwatchLayout(const EditPlace& foreEdit, const EditPlace& backEdit);

} // namespace colour
