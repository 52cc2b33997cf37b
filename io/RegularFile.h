#pragma once

#include <cstdint>
#include <utility>
#include <span>
#include <string>
#include <vector>

#include "base/Result.h"
#include "io/Descriptor.h"
#include "io/FileTexts.h"

namespace io {

// Why a file the user named could not be read. Each reaches the screens as "Cannot open file
// %s" (or a screen's own can't-open text); the command line says which (ReadFailureText).
enum class FileReadError {
    CannotOpen,  // missing, no permission, or the open failed
    NotRegular,  // a folder, a FIFO, a device or a socket
    TooLarge,    // above the caller's limit
    ReadFailed,  // the system reported an error while reading
};

// Files above this size are not read: a reader that needs the whole file holds it in memory.
inline constexpr std::uint64_t kMaxReadFileSize = std::uint64_t{1} << 30;

// A regular file open for reading from its start, so a reader takes as much of it as it needs.
// Anything else is refused without blocking: a FIFO named x.bmp would otherwise wait for a
// writer inside open(), and /dev/zero never ends. The type is checked on the open descriptor,
// so nothing can swap the file between the check and the read.
class RegularFile {
public:
    using OpenResult = base::Result<RegularFile, FileReadError>;
    using BytesResult = base::Result<std::span<const std::uint8_t>, FileReadError>;

    // Refuses a file larger than maxSize (TooLarge).
    static OpenResult Open(const std::string& path, std::uint64_t maxSize = kMaxReadFileSize);

    // The file's size when it was opened.
    std::uint64_t Size() const { return size_; }
    // The first `count` bytes, fewer when the file is shorter; what was read before is kept,
    // so a reader that asks again for more reads only the rest.
    BytesResult Prefix(std::size_t count);
    // Everything to the end, also what the file has grown by since it was opened (TooLarge
    // past maxSize).
    BytesResult All();
    // True once every byte the file had at the open has been read.
    bool ReadWhole() const { return atEnd_ || bytes_.size() >= size_; }
    // Hands the bytes read so far to the caller.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    // The descriptor, for a reader that reads at offsets of its own (FileSource).
    int Get() const { return fd_.Get(); }

private:
    RegularFile(Descriptor fd, std::uint64_t size, std::uint64_t maxSize)
        : fd_(std::move(fd)), size_(size), maxSize_(maxSize) {}
    bool ReadTo(std::size_t count);

    Descriptor fd_;
    std::uint64_t size_ = 0;
    std::uint64_t maxSize_ = kMaxReadFileSize;
    std::vector<std::uint8_t> bytes_;
    bool atEnd_ = false;
};

// The whole of a regular file; a zero-byte file gives no bytes.
base::Result<std::vector<std::uint8_t>, FileReadError> ReadRegularFile(const std::string& path,
                                                                       std::uint64_t maxSize = kMaxReadFileSize);

// The first `count` bytes of a regular file at most, however large the file is.
base::Result<std::vector<std::uint8_t>, FileReadError> ReadFilePrefix(const std::string& path, std::size_t count);

// "Cannot open file %s" with the path, and for the command line what the path is when that
// is the reason: "Cannot open file /dev/zero: a device" ("a folder", "not a regular file",
// "larger than 1024 MiB").
std::string ReadFailureText(const std::string& path, FileReadError error, std::uint64_t maxSize = kMaxReadFileSize);

}  // namespace io
