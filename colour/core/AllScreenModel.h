#pragma once

#include "colour/core/ColourHex.h"

namespace colour {

// The 24-bit colour screen's pair, white on black at the start and kept for the whole run.
// The screen owns one; tests read and set it.
struct AllScreenModel {
    ColourValue Fore{"FFFFFF", 255, 255, 255};
    ColourValue Back{"000000", 0, 0, 0};
};

}  // namespace colour
