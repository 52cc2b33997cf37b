#pragma once

#include <optional>
#include <string>

#include "base/Geometry.h"
#include "images/core/ScreenCopyRegion.h"

namespace images {

// What the screen copy keeps between its handlers, for the whole run. The screen owns one;
// tests read and set it.
struct ScreenCopyScreenModel {
    // The corners marked, in desktop coordinates, and whether each has been.
    base::Point FirstCorner;
    base::Point SecondCorner;
    bool FirstCornerSet = false;
    bool SecondCornerSet = false;
    // What each square shows: the corner, or the pointer while its drag runs.
    std::string FirstCornerText;
    std::string SecondCornerText;
    // A drag from a square is under way, and from which.
    bool CornerDragging = false;
    bool DragFirst = false;
    // The size one drag places, when the chooser gives one; free corners otherwise.
    std::optional<base::Size> ExactSize;
    // The rectangle copied last, in this run or one before it.
    std::optional<base::Rect> LastRect;
};

}  // namespace images
