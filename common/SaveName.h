#pragma once

#include <cstddef>
#include <string>

#include "io/FileNames.h"

namespace common {

// The rule of every save name: at most four characters may follow the first dot of the file's
// own name, the path's last component (a folder such as /home/ann.lee or ~/.local holds dots of
// its own). Characters, not bytes: a UTF-8 name counts each of its letters once.
inline bool FileExtensionPasses(const std::string& path) {
    const auto characters = [](const std::string& utf8) {
        std::size_t n = 0;
        for (unsigned char c : utf8)
            if ((c & 0xC0) != 0x80) ++n;
        return n;
    };
    const std::string name = io::NamePart(path);
    // p counts from 1, in characters; 0 when there is no dot.
    const std::size_t dot = name.find('.');
    const long long p = dot == std::string::npos ? 0 : static_cast<long long>(characters(name.substr(0, dot))) + 1;
    const long long n = static_cast<long long>(characters(name));
    return p >= n - 4;
}

}  // namespace common
