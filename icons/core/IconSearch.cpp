/*
 * Searches one folder, not its subfolders, for files that hold icons, and formats a hit as a list
 * line.
 */
#include "icons/core/IconSearch.h"

#include <algorithm>
#include <cctype>

#include "icons/core/IconReader.h"
#include "io/FolderListing.h"

namespace icons {

bool HasIconExtension(const std::string& name) {
    std::string last = name.size() > 3 ? name.substr(name.size() - 3) : name;
    // tolower is undefined for negative char values, hence the unsigned parameter.
    std::transform(last.begin(), last.end(), last.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return last == "dll" || last == "exe" || last == "icl" || last == "ico" || last == "cpl";
}

std::vector<FoundFile> FindIconFiles(const std::string& folder) {
    std::vector<FoundFile> found;
    for (const io::FolderEntry& e : io::ListFolder(folder)) {
        if (e.Directory || e.Hidden || e.System || e.VolumeLabel) continue;
        if (!HasIconExtension(e.Name)) continue;
        // This opens and parses the file, so the cheaper tests come first; an unreadable file
        // counts 0 and is left out.
        const int count = IconCountOfFile(io::JoinPath(folder, e.Name));
        if (count > 0) found.push_back({count, e.Name});
    }
    return found;
}

std::string FoundEntry(int count, const std::string& name) {
    std::string number = std::to_string(count);
    // Right-aligns to four places, enough for MaxIcons (9999): 12 gets two leading spaces.
    if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
    return number + "  " + name;
}

}  // namespace icons
