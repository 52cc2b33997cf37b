// `tintmill`: starts the desktop screens when given no command, and the command line otherwise.
// It links nothing but the C library, so the desktop starts without first paying for loading
// the command line's libraries (ICU, libjpeg, libpng, the C++ runtime) and their initialisers.
// The process that was started becomes the one it runs, so whoever started it (a launcher, a
// test) sees its windows and its exit status under the same process.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// Runs `name` from beside this executable (the build) or from ../libexec/tintmill/ (installed).
int Run(const char* name, const char* missing, char** argv) {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        std::fprintf(stderr, "tintmill: cannot find its own executable: %s\n", std::strerror(errno));
        return 1;
    }
    self[n] = '\0';
    const char* slash = std::strrchr(self, '/');
    const int folder = slash ? static_cast<int>(slash - self + 1) : 0;
    static const char* const kPlaces[] = {"", "../libexec/tintmill/"};
    for (const char* place : kPlaces) {
        char candidate[PATH_MAX];
        const int length = std::snprintf(candidate, sizeof candidate, "%.*s%s%s", folder, self, place, name);
        if (length <= 0 || length >= static_cast<int>(sizeof candidate)) continue;
        if (::access(candidate, X_OK) == 0) {
            ::execv(candidate, argv);
            std::fprintf(stderr, "tintmill: %s: %s\n", candidate, std::strerror(errno));
            return 1;
        }
    }
    std::fprintf(stderr, "tintmill: %s not installed beside %s\n", missing, self);
    return 1;
}

// The lower-case extension of a path's last component is `a` or `b`.
bool HasExtension(const char* path, const char* a, const char* b) {
    const char* slash = std::strrchr(path, '/');
    const char* dot = std::strrchr(slash ? slash : path, '.');
    if (!dot) return false;
    return ::strcasecmp(dot + 1, a) == 0 || (b && ::strcasecmp(dot + 1, b) == 0);
}

// `convert IN OUT` from BMP to JPEG or back, with no option, is the converter screen's libjpeg
// path in tintmill-cli; every other conversion needs libvips, which only tintmill-convert loads.
// `srcset` always resizes and encodes through libvips.
bool NeedsVips(int argc, char** argv) {
    if (std::strcmp(argv[1], "srcset") == 0) return true;
    if (std::strcmp(argv[1], "convert") != 0) return false;
    if (argc != 4 || argv[2][0] == '-' || argv[3][0] == '-') return true;
    const bool toJpeg = HasExtension(argv[2], "bmp", nullptr) && HasExtension(argv[3], "jpg", "jpeg");
    const bool toBmp = HasExtension(argv[2], "jpg", "jpeg") && HasExtension(argv[3], "bmp", nullptr);
    return !toJpeg && !toBmp;
}

}  // namespace

int main(int argc, char** argv) {
    // `help favicon` is tintmill-favicon's own --help.
    static char kHelp[] = "--help";
    char* helpArgv[] = {argv[0], argc == 3 ? argv[2] : nullptr, kHelp, nullptr};
    if (argc == 3 && std::strcmp(argv[1], "help") == 0 && std::strcmp(argv[2], "favicon") == 0) {
        argc = 3;
        argv = helpArgv;
    }
    if (argc <= 1) return Run("tintmill-desktop", "the desktop screens (tintmill-desktop) are", argv);
    if (NeedsVips(argc, argv)) return Run("tintmill-convert", "the converter (tintmill-convert) is", argv);
    // The pick needs the display, which only a Qt program opens.
    if (std::strcmp(argv[1], "pick") == 0) return Run("tintmill-pick", "the colour pick (tintmill-pick) is", argv);
    if (std::strcmp(argv[1], "favicon") == 0)
        return Run("tintmill-favicon", "the favicon maker (tintmill-favicon) is", argv);
    // The colour commands need none of the other commands' libraries.
    static const char* const kColourCommands[] = {"colour", "color", "contrast", "palette"};
    for (const char* colour : kColourCommands) {
        if (std::strcmp(argv[1], colour) == 0)
            return Run("tintmill-colour", "the colour commands (tintmill-colour) are", argv);
    }
    return Run("tintmill-cli", "the command line (tintmill-cli) is", argv);
}
