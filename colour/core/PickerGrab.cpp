/*
 * Plain rectangle arithmetic for a screen picker: the square of pixels read round the cursor, and
 * the two swatches placed under the value edits.
 */
#include "colour/core/PickerGrab.h"

namespace colour {

base::Rect PickerGrabRect(int px, int py, int screenWidth, int screenHeight) {
    int left = px - kGrabSize / 2;
    int top = py - kGrabSize / 2;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    // On a screen 1920 wide, px 1918 gives left 1913; 1913 + 11 passes 1920, so left becomes 1909.
    if (left + kGrabSize > screenWidth) left = screenWidth - kGrabSize;
    if (top + kGrabSize > screenHeight) top = screenHeight - kGrabSize;
    return {left, top, left + kGrabSize, top + kGrabSize};
}

SwatchLayout MakeSwatchLayout(const base::Rect& foreEdit, const base::Rect& backEdit) {
    const int width = foreEdit.Width() - 27;
    const int top = foreEdit.Bottom + 4;
    constexpr int kSwatchHeight = 25;
    return {{foreEdit.Left, top, foreEdit.Left + width, top + kSwatchHeight},
            {backEdit.Left, top, backEdit.Left + width, top + kSwatchHeight}};
}

}  // namespace colour
