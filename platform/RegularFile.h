#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Result.h"

namespace platform {

// Why a file the user named could not be read. Each reaches the user as "Cannot open file %s"
// (or a screen's own can't-open text); the reasons are for tests and the command line.
enum class FileReadError {
    CannotOpen,  // missing, no permission, or the open failed
    NotRegular,  // a folder, a FIFO, a device or a socket
    TooLarge,    // above the caller's limit
    ReadFailed,  // the system reported an error while reading
};

// Files above this size are not read: every reader of the program holds its file whole.
inline constexpr std::uint64_t kMaxReadFileSize = std::uint64_t{1} << 30;

// The whole of a regular file. Anything else is refused without blocking: a FIFO named x.bmp
// would otherwise wait for a writer inside open(), and /dev/zero never ends. The file is opened
// non-blocking and its open descriptor checked, so nothing can swap the file between the check
// and the read; a zero-byte file gives no bytes. Qt-free, for the screens and the command line.
base::Result<std::vector<std::uint8_t>, FileReadError> ReadRegularFile(const std::string& path,
                                                                       std::uint64_t maxSize = kMaxReadFileSize);

// "Cannot open file %s" with the path.
std::string CannotOpenFileText(const std::string& path);

}  // namespace platform
