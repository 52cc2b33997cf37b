#pragma once

#include <string>
#include <vector>

#include "io/FileNames.h"

namespace io {

// One entry of a folder listing, with the attributes a search passes over.
struct FolderEntry {
    std::string Name;  // without the folder
    bool Directory = false;
    bool Hidden = false;       // a name starting with "."
    bool System = false;       // anything that is neither a regular file nor a folder (devices,
                               // pipes, sockets, dangling links)
    bool VolumeLabel = false;  // never set here: the file systems of this desktop have none
};

// Every entry of a folder (also "." and ".."), in the order the file system delivers them;
// nothing when the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::string& folder);

}  // namespace io
