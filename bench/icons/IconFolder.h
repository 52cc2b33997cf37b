#pragma once

// A folder of 500 PE files for the search benchmarks, copied from the icon fixtures.

#include <filesystem>
#include <string>

namespace iconbench {

inline std::filesystem::path MakePeFolder(const std::filesystem::path& fixtures, const std::filesystem::path& folder,
                                          int files = 500) {
    namespace fs = std::filesystem;
    const char* sources[] = {"icons64.exe", "icons32.dll", "five64.cpl", "gap64.dll"};
    const char* extensions[] = {".exe", ".dll", ".cpl", ".dll"};
    fs::create_directories(folder);
    for (int i = 0; i < files; ++i) {
        const fs::path to = folder / ("file" + std::to_string(i) + extensions[i % 4]);
        if (!fs::exists(to)) fs::copy_file(fixtures / sources[i % 4], to);
    }
    return folder;
}

}  // namespace iconbench
