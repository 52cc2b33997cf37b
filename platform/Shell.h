#pragma once

#include <functional>
#include <string>

namespace platform {

// Hands a file to the program the desktop associates with its type: xdg-open where it is on
// the PATH, else Qt's own search (a few browsers by name, or the portal in a sandbox). The
// caller does not wait. onFailure runs when no program could be started: at once when there
// is no opener, later from the event loop when xdg-open cannot run or ends with a failure
// status (it does when it finds nothing to open the file with).
void OpenWithAssociatedProgram(const std::string& path, std::function<void()> onFailure = {});

// The folder of the running program's executable, with its trailing separator.
std::string ProgramFolder();

// The user's home folder, without a trailing separator.
std::string HomeFolder();

}  // namespace platform
