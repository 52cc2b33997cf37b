#pragma once

#include <string>

#include "base/Geometry.h"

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
};

}  // namespace images
