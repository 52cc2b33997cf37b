#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "io/AtomicFile.h"

namespace {

void WriteAll(std::FILE* stream, const std::string& text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

// `tintmill-cli`: the commands, which the `tintmill` front runs when it is given any.
int main(int argc, char** argv) {
    io::RemoveTemporaryFilesOnSignals();
    cli::Output output;
    // A long command (icons) prints as it goes; errors still follow the lines they concern.
    output.Stream = [](const std::string& out, const std::string& err) {
        WriteAll(stdout, out);
        std::fflush(stdout);
        WriteAll(stderr, err);
    };
    const int status = cli::Run(std::vector<std::string>(argv + 1, argv + argc), output);
    WriteAll(stdout, output.Out);
    WriteAll(stderr, output.Err);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tintmill: standard output: %s\n", std::strerror(errno));
        return status == cli::kSuccess ? cli::kFailure : status;
    }
    return status;
}
