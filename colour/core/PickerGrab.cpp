#include "colour/core/PickerGrab.h"

namespace colour {

base::Rect PickerGrabRect(int px, int py, int screenWidth, int screenHeight) {
    int left = px - GrabSize / 2;
    int top = py - GrabSize / 2;
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (left + GrabSize > screenWidth) left = screenWidth - GrabSize;
    if (top + GrabSize > screenHeight) top = screenHeight - GrabSize;
    return {left, top, left + GrabSize, top + GrabSize};
}

SwatchLayout MakeSwatchLayout(const base::Rect& foreEdit, const base::Rect& backEdit) {
    const int width = foreEdit.Width() - 27;
    const int top = foreEdit.Bottom + 4;
    constexpr int height = 25;
    return {{foreEdit.Left, top, foreEdit.Left + width, top + height},
            {backEdit.Left, top, backEdit.Left + width, top + height}};
}

}  // namespace colour
