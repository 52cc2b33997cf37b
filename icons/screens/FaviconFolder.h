#pragma once

#include <optional>
#include <string>

namespace platform {
class Form;
}

namespace icons {

// Where a favicon set goes, and whether its source must be enlarged to the largest icon.
struct FaviconTarget {
    std::string Folder;
    bool Enlarge = false;
};

// What the user must answer before the program runs, the same on both screens that make a
// set: whether to enlarge a source smaller than the smallest icon (side 0 when unknown: the
// program then says what is wrong), then the folder. Nothing when either is declined.
std::optional<FaviconTarget> AskFaviconTarget(platform::Form* owner, int side);

}  // namespace icons
