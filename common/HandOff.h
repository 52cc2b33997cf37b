#pragma once

#include <string>

namespace common {

// Where the 24-bit colour screen's Return button leads. The numbers are the record's own; a
// value outside these three leads to the main menu as MainMenu does.
enum class ReturnTarget { IconScreen = 0, ButtonCreator = 1, MainMenu = 99 };

// The one record through which screens pass colours to the 24-bit colour screen and back. A
// sender writes both texts and raises both flags before showing the 24-bit screen; that screen
// takes a pending colour when it is next painted and writes its own pair back after every
// repaint of its sample. A borrower sets ReturnTo and reads HandOffFore when it is shown again.
struct HandOff {
    std::string HandOffFore = "FFFFFF";
    bool ForePending = false;
    std::string HandOffBack = "FFFFFF";
    bool BackPending = false;
    ReturnTarget ReturnTo = ReturnTarget::MainMenu;
};

}  // namespace common
