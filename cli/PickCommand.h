#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Cli.h"

namespace cli {

// `tintmill pick` runs in a program of its own, which needs a display; these are its Qt-free
// parts: what it takes, and how it prints the colour picked.
extern const std::string_view kPickHelp;

struct PickRequest {
    int Average = 1;     // one of the sample sizes, 1, 3, 5 or 9 pixels each way
    std::string Format;  // a line of `tintmill colour` by its label, "json", or empty for all
};

// Reads the words after `pick`. A usage error is written to out.Err and gives nothing; so does
// --help, with its text in out.Out (status tells which: kUsage or kSuccess).
std::optional<PickRequest> ReadPick(const std::vector<std::string>& words, Output& out, int& status);

// Prints a picked 0xRRGGBB as `tintmill colour` prints it: all its lines, its JSON object, or
// the value of the one line named.
void PrintPicked(std::uint32_t rgb, const std::string& format, Output& out);

}  // namespace cli
