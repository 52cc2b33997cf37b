#pragma once

#include <string>
#include <vector>

namespace icons {

// A file of a folder search: its icon count and its name without the folder.
struct FoundFile {
    int Count;
    std::string Name;
};

// True when the last three characters of a name (the whole name if shorter), in lower case,
// are dll, exe, icl, ico or cpl: no dot is needed.
bool HasIconExtension(const std::string& name);

// The folder search: every file of `folder` (not its subfolders) that is no folder, hidden or
// system file, that passes HasIconExtension and that holds icons, in the order of the listing.
std::vector<FoundFile> FindIconFiles(const std::string& folder);

// An entry of the search result: the count right-aligned in four places (a longer count is
// not cut), two blanks, the name.
std::string FoundEntry(int count, const std::string& name);

}  // namespace icons
