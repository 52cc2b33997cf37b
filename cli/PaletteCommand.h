#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace cli {

// `tintmill palette`, given the words after the command's name.
int PaletteCommand(const std::vector<std::string>& args, Output& output);
extern const std::string_view kPaletteHelp;

}  // namespace cli
