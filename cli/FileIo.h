#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cli {

// The bytes go to a temporary file beside the target, which is renamed over it only once all of
// it is on disk: a failure leaves no partial file and any earlier file intact.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

struct FileToWrite {
    std::string Path;
    std::span<const std::uint8_t> Bytes;
};

// All of the files or none: each goes whole to a temporary file beside its target first, and
// only when every one is on disk are they renamed into place. A failure removes what this call
// wrote and gives the path that failed.
std::optional<std::string> WriteFilesTogether(const std::vector<FileToWrite>& files);

}  // namespace cli
