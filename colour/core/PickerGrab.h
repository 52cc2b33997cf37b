#pragma once

#include "base/Geometry.h"

namespace colour {

inline constexpr int kGrabSize = 11;   // the square of screen pixels read around the cursor
inline constexpr int kZoomFactor = 5;  // each of them becomes a 5 by 5 block in the enlargement
inline constexpr int kZoomSize = kGrabSize * kZoomFactor;

// The 11 by 11 square read for a cursor at screen position (px, py): centred on the cursor,
// moved inside the screen when the cursor is within 5 pixels of an edge.
base::Rect PickerGrabRect(int px, int py, int screenWidth, int screenHeight);

// Where the picker draws its two swatches, worked out from its two value edits.
struct SwatchLayout {
    base::Rect Fore;
    base::Rect Back;
};

// Both swatches sit 4 pixels below the foreground edit, 27 pixels narrower than it (room for
// the copy button) and 25 high, at the left edges of their edits (the edits' places).
SwatchLayout MakeSwatchLayout(const base::Rect& foreEdit, const base::Rect& backEdit);

}  // namespace colour
