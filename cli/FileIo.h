#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"

namespace cli {

enum class FileError {
    CannotOpen,    // missing, unreadable, or not a regular file (folder, FIFO, device)
    CannotCreate,  // the target or its temporary file could not be written
};

// The whole of a regular file. The open does not block, so a FIFO named like an image is refused
// instead of waiting for a writer, and the kind is checked on the opened file itself.
base::Result<std::vector<std::uint8_t>, FileError> ReadRegularFile(const std::string& path);

// The bytes go to a temporary file beside the target, which is renamed over it only once all of
// it is on disk: a failure leaves no partial file and any earlier file intact.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace cli
