#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Every file the program saves goes through here: the bytes go to a temporary file beside the
// target, which is renamed into place only when all of it is written, so a failed or
// interrupted write leaves no partial file and any earlier file intact.
// Raises "Cannot create file %s" (the target path) on failure.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The whole of a regular file (ReadRegularFile); raises "Cannot open file %s" when it cannot
// be read or is no regular file.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace platform
