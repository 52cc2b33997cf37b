#pragma once

#include <string>
#include <vector>

namespace cli {

// `tintmill srcset`: the words after the command; the exit status. Runs in tintmill-convert,
// which is started as argv0; libvips starts at the first image read.
int SrcsetCommand(const std::vector<std::string>& args, const char* argv0);

}  // namespace cli
