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

// The favicon program: `chosen` where a test named one, else the one beside this program.
std::string FaviconProgramPath(const std::string& chosen);

// A run that ended with `status` other than 0 (below 0: it did not start): its own line in a box.
void ShowFaviconFailure(platform::Form* owner, int status, const std::string& errors);

// A run that ended, told the same on both screens: with status 0 the set's files in `folder` on
// the owner's status line, else as ShowFaviconFailure.
void ShowFaviconOutcome(platform::Form* owner, int status, const std::string& out, const std::string& errors,
                        const std::string& folder);

}  // namespace icons
