#pragma once

#include <string>
#include <vector>

#include "cli/Cli.h"

namespace cli {

// `colour` (or `color`), `contrast` and `palette` with their words, as `tintmill` is given them,
// each command's --help included: what tintmill-colour runs.
int RunColourCommand(const std::vector<std::string>& args, Output& output);

}  // namespace cli
