/*
 * Lists a folder in one pass, asking stat about each name to tell folders and regular files from
 * the rest.
 */
#include "io/FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

namespace io {

std::vector<FolderEntry> ListFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return entries;
    // readdir gives null at the end and on an error alike, so a failure part-way returns the
    // entries found so far.
    while (dirent* d = readdir(dir)) {
        FolderEntry e;
        e.Name = d->d_name;
        e.Hidden = !e.Name.empty() && e.Name[0] == '.';
        struct stat st {};
        // Links are followed: a link to a file lists as that file.
        if (stat(JoinPath(folder, e.Name).c_str(), &st) != 0) e.System = true;
        else if (S_ISDIR(st.st_mode)) e.Directory = true;
        else if (!S_ISREG(st.st_mode)) e.System = true;
        entries.push_back(std::move(e));
    }
    closedir(dir);
    return entries;
}

}  // namespace io
