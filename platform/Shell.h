#pragma once

#include <string>

namespace platform {

// Hands a file to the program the desktop associates with its type (xdg-open on a free
// desktop); the result is not looked at.
void OpenWithAssociatedProgram(const std::string& path);

// The folder of the running program's executable, with its trailing separator.
std::string ProgramFolder();

// The user's home folder, without a trailing separator.
std::string HomeFolder();

// The user's cache folder for this program (XDG cache home, tintmill/), with its trailing
// separator; created when missing. Empty when it cannot be made.
std::string UserCacheFolder();

} // namespace platform
