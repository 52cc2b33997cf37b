#pragma once

#include <functional>
#include <string>
#include <vector>

namespace cli {

// What a run prints: standard output and standard error, written by the caller.
struct Output {
    std::string Out;
    std::string Err;
    // Set by a caller that shows the output as it comes: Flush hands over what has gathered.
    std::function<void(const std::string& out, const std::string& err)> Stream;
    void Flush() {
        if (!Stream) return;
        Stream(Out, Err);
        Out.clear();
        Err.clear();
    }
};

// Exit statuses: everything done, something failed (the rest still done), the command line
// itself was wrong.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;
inline constexpr int kUsage = 2;

// Runs one command, `args` being the words after the program's name (at least one). Reads no
// standard input and needs no display.
int Run(const std::vector<std::string>& args, Output& output);

}  // namespace cli
