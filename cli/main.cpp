#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "cli/Cli.h"

namespace {

// The desktop screens live in their own executable: beside this one in the build, or in
// ../libexec/tintmill/ once installed. The process that was started becomes the desktop, so
// whoever started it (a launcher, a test) sees its windows under the same process.
int StartDesktop(char** argv) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::fprintf(stderr, "tintmill: cannot find its own executable: %s\n", std::strerror(errno));
        return 1;
    }
    self[n] = '\0';
    std::string folder(self);
    folder.erase(folder.rfind('/') + 1);
    for (const std::string& candidate : {folder + "tintmill-desktop", folder + "../libexec/tintmill/tintmill-desktop"}) {
        if (::access(candidate.c_str(), X_OK) == 0) {
            ::execv(candidate.c_str(), argv);
            std::fprintf(stderr, "tintmill: %s: %s\n", candidate.c_str(), std::strerror(errno));
            return 1;
        }
    }
    std::fprintf(stderr, "tintmill: the desktop screens (tintmill-desktop) are not installed beside %s\n", self);
    return 1;
}

void WriteAll(std::FILE* stream, const std::string& text) {
    if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

} // namespace

int main(int argc, char** argv) {
    if (argc <= 1) return StartDesktop(argv);
    cli::Output output;
    const int status = cli::Run(std::vector<std::string>(argv + 1, argv + argc), output);
    WriteAll(stdout, output.Out);
    WriteAll(stderr, output.Err);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "tintmill: standard output: %s\n", std::strerror(errno));
        return status == cli::kSuccess ? cli::kFailure : status;
    }
    return status;
}
