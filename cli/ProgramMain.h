#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace cli {

// The whole of a command-line program: runs the words after the program's name through `run`,
// writes what it printed (a long command's as it goes, errors after the lines they concern),
// and makes a failed write of standard output a failure of its own.
template <typename Run>
int RunAndPrint(int argc, char** argv, Run run) {
    auto writeAll = [](std::FILE* stream, const std::string& text) {
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
    };
    Output output;
    output.Stream = [writeAll](const std::string& out, const std::string& err) {
        writeAll(stdout, out);
        std::fflush(stdout);
        writeAll(stderr, err);
    };
    const int status = run(std::vector<std::string>(argv + 1, argv + argc), output);
    writeAll(stdout, output.Out);
    writeAll(stderr, output.Err);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tintmill: standard output: %s\n", std::strerror(errno));
        return status == kSuccess ? kFailure : status;
    }
    return status;
}

}  // namespace cli
