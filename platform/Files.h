#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The screens' view of io/: the same reads and the one atomic writer, raising the standard
// error report's texts where a screen expects an error.

// Every file the screens save: io::WriteFileAtomically. Raises "Cannot create file %s" (the
// target path) on failure.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The whole of a regular file (io::ReadRegularFile); raises "Cannot open file %s" when it
// cannot be read or is no regular file.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace platform
