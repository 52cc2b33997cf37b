#pragma once

#include <string>
#include <vector>

namespace cli {

// `tintmill srcset`: the words after the command; the exit status. Runs in tintmill-convert,
// after libvips has been started by `start`.
int SrcsetCommand(const std::vector<std::string>& args, bool (*start)());

}  // namespace cli
