/*
 * Finds or makes the folder for the program's temporary files. ProgramScratchFolder tries the
 * cache and runtime folders through Under, which refuses a base that is not absolute and makes
 * what is missing, then falls back to a mkdtemp folder remembered in statics for later calls.
 * MakePrivateFolder shares none of that state and makes a new folder at each call.
 */
#include "io/ProgramFolders.h"

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace io {
namespace {

constexpr const char* kProgramFolder = "tintmill";

bool Absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// Makes the folder and any missing folders above it, each private; true when it is a folder
// this process can write in.
bool MakeWritableFolder(const std::string& folder) {
    // The search starts at 1 to pass over the root's "/": "/a/b" makes "/a", then "/a/b", where
    // find gives npos and substr takes the whole.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // EEXIST is also what a plain file of that name gives, so the stat below still checks for
        // a folder.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::string> Under(const std::string& base) {
    if (!Absolute(base)) return std::nullopt;
    std::string folder = base;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder += std::string("/") + kProgramFolder;
    if (!MakeWritableFolder(folder)) return std::nullopt;
    return folder + "/";
}

}  // namespace

FolderEnvironment FolderEnvironment::FromProcess() {
    return {Variable("XDG_CACHE_HOME"), Variable("HOME"), Variable("XDG_RUNTIME_DIR"), Variable("TMPDIR")};
}

std::optional<std::string> ProgramScratchFolder(const FolderEnvironment& environment) {
    std::string cacheBase = environment.CacheHome;
    // With no usable home cacheBase stays as it was, and Under refuses it, which leads on to the
    // runtime folder.
    if (!Absolute(cacheBase) && Absolute(environment.Home) &&
        environment.Home.find_first_not_of('/') != std::string::npos)
        cacheBase = environment.Home + "/.cache";
    if (auto folder = Under(cacheBase)) return folder;
    if (auto folder = Under(environment.RuntimeDir)) return folder;

    // One private folder a run, made on first need and used again while it lasts.
    std::string base = Absolute(environment.TempDir) ? environment.TempDir : std::string("/tmp");
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    static std::mutex mutex;
    static std::string madeIn, made;
    // Held to the end, so two threads cannot each make a folder.
    const std::lock_guard lock(mutex);
    struct stat st {};
    // madeIn starts empty and base never is, so the first call goes on to make a folder; so does
    // one after the folder was removed or the base changed.
    if (madeIn == base && ::stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return made;
    std::string pattern = base + "/" + kProgramFolder + "-XXXXXX";
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    madeIn = base;
    made = pattern + "/";
    return made;
}

}  // namespace io

namespace io {

std::optional<std::string> MakePrivateFolder(const std::string& parent, const std::string& prefix) {
    std::string pattern = parent;
    // An empty parent gets no "/", which would mean the root; the folder is then made in the
    // current directory.
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += prefix + "-XXXXXX";
    // mkdtemp makes the folder 0700 under a name no other process holds.
    if (!::mkdtemp(pattern.data())) return std::nullopt;
    return pattern + "/";
}

}  // namespace io
