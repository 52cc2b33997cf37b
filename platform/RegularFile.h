#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/ByteStream.h"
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

// A regular file opened with the same checks as ReadRegularFile and read where it is needed,
// for a conversion that streams its input rather than holding it whole.
class RegularFileSource final : public base::ByteSource {
public:
    static base::Result<std::unique_ptr<RegularFileSource>, FileReadError>
    Open(const std::string& path, std::uint64_t maxSize = kMaxReadFileSize);
    ~RegularFileSource() override;
    RegularFileSource(const RegularFileSource&) = delete;
    RegularFileSource& operator=(const RegularFileSource&) = delete;

    std::uint64_t Size() const override { return size_; }
    std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    RegularFileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::uint64_t size_;
};

// "Cannot open file %s" with the path.
std::string CannotOpenFileText(const std::string& path);

}  // namespace platform
