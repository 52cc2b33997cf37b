#pragma once

#include <string>

#include "colour/core/ColourHex.h"

namespace colour {

// The one record through which the colour screens pass colours to the 24-bit colour screen
// and back. A sender writes both texts and raises both flags before showing the 24-bit screen;
// that screen takes a pending colour at its next paint and writes its own pair back after
// every repaint of its sample. A borrower sets ReturnTo and reads HandOffFore when it returns.
// Where the 24-bit colour screen's Return button leads. The numbers are the record's own; a
// value outside these three leads to the main menu as MainMenu does.
enum class ReturnTarget { IconScreen = 0, ButtonCreator = 1, MainMenu = 99 };

struct ColourHandOffRecord {
    std::string HandOffFore = "FFFFFF";
    bool ForePending = false;
    std::string HandOffBack = "FFFFFF";
    bool BackPending = false;
    ReturnTarget ReturnTo = ReturnTarget::MainMenu;
};

// Alive from before the first screen is created until the end of the run.
extern ColourHandOffRecord ColourHandOff;

// The 24-bit colour screen's pair, set before any screen is created and kept for the whole run.
extern ColourValue CurrentFore;
extern ColourValue CurrentBack;

}  // namespace colour
