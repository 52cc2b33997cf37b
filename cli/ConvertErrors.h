#pragma once

// The error lines of tintmill-convert's two commands, written as they happen: a long set of
// images reports each failure at once.
#include <cstdio>
#include <string>

#include "base/TextEscape.h"
#include "cli/Cli.h"

namespace cli {

// A name in an error line is escaped as every command escapes it, so the line stays one line.
inline void PrintFailure(const std::string& subject, const std::string& message) {
    std::fprintf(stderr, "tintmill: %s: %s\n", base::OneLineText(subject).c_str(), base::OneLineText(message).c_str());
}

inline int PrintUsage(const char* command, const std::string& message) {
    std::fprintf(stderr, "tintmill: %s: %s\nTry 'tintmill %s --help'.\n", command, base::OneLineText(message).c_str(),
                 command);
    return kUsage;
}

}  // namespace cli
