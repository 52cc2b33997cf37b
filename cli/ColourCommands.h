#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace cli {

// `tintmill colour` and `tintmill contrast`, given the words after the command's name.
int ColourCommand(const std::vector<std::string>& args, Output& output);
int ContrastCommand(const std::vector<std::string>& args, Output& output);

// The labels of `tintmill colour`'s lines, in their order (hex, HEX, ... gamut).
std::vector<std::string> ColourLabels();

// A command line `command` cannot run: the message and the hint at its help on standard error;
// gives kUsage.
int Usage(Output& out, std::string_view command, std::string_view message);

extern const std::string_view kColourHelp;
extern const std::string_view kContrastHelp;

}  // namespace cli
