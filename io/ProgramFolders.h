#pragma once

#include <optional>
#include <string>

namespace io {

// What decides where the program may keep a file of its own, as the environment gives it.
struct FolderEnvironment {
    std::string CacheHome;   // $XDG_CACHE_HOME
    std::string Home;        // $HOME
    std::string RuntimeDir;  // $XDG_RUNTIME_DIR
    std::string TempDir;     // $TMPDIR
    static FolderEnvironment FromProcess();
};

// A folder this program can write its temporary files to, with its trailing separator: the
// user's cache folder ($XDG_CACHE_HOME/tintmill/, else ~/.cache/tintmill/), else
// $XDG_RUNTIME_DIR/tintmill/, else a private folder made once a run with mkdtemp in $TMPDIR or
// /tmp. Never beside the program and never at the root: a relative or empty variable, and a
// home of "/", count as unset. Folders are made when missing, private (0700). Nothing when
// none can be written.
std::optional<std::string> ProgramScratchFolder(const FolderEnvironment& environment);

// A new private folder (0700) inside `parent`, named `prefix` and six letters of its own, with
// its trailing separator; nothing when it cannot be made.
std::optional<std::string> MakePrivateFolder(const std::string& parent, const std::string& prefix);

}  // namespace io
