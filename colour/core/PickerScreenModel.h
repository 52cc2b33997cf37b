#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"
#include "colour/core/PickAverage.h"
#include "colour/core/PickerGrab.h"

namespace colour {

// Which colour a pick sets: the left button's foreground or any other button's background.
enum class PickSide { Fore, Back };

// What the screen colour picker keeps for the whole run. The screen owns one; tests read and
// set it.
struct PickerScreenModel {
    std::string PickerFore = "FFFFFF";
    std::string PickerBack = "FFFFFF";
    PickSide Side = PickSide::Fore;
    // A press on the picker started a pick that the release ends.
    bool Picking = false;
    // The screen's width and height, taken at creation: the rectangle from the origin.
    base::Rect ScreenSize{};
    SwatchLayout Swatches{};
    // The pixels each way a pick averages (one of kSampleSizes): 1 takes the middle pixel alone.
    int SampleSize = 1;
    // The last picks, oldest first, as kept across runs (see Picks.h).
    std::vector<std::string> Picks{};
};

}  // namespace colour
