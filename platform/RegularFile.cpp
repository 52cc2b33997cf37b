#include "platform/RegularFile.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using ReadResult = base::Result<std::vector<std::uint8_t>, FileReadError>;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads into `buffer` once, retrying when a signal interrupts; what read() gives.
ssize_t ReadSome(int fd, std::uint8_t* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

// The open descriptor of a regular file of at most maxSize bytes, blocking reads, and its size.
std::optional<FileReadError> OpenRegular(const std::string& path, std::uint64_t maxSize, Descriptor& fd,
                                         struct stat& st) {
    // A look before opening spares devices even the open; the check on the open descriptor
    // below is the one that counts.
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return FileReadError::NotRegular;
    fd.Reset(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return FileReadError::CannotOpen;
    if (fstat(fd.Get(), &st) != 0) return FileReadError::CannotOpen;
    if (!S_ISREG(st.st_mode)) return FileReadError::NotRegular;
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxSize) return FileReadError::TooLarge;
    // A regular file reads the same either way; blocking reads just keep the loops simple.
    const int flags = fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FileReadError::ReadFailed;
    return std::nullopt;
}

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::uint64_t maxSize) {
    struct stat st {};
    Descriptor fd(-1);
    if (auto e = OpenRegular(path, maxSize, fd, st)) return ReadResult::Fail(*e);

    // Straight into the result at its known size: a picture file can be tens of megabytes.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ReadSome(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) return ReadResult::Fail(FileReadError::ReadFailed);
        if (n == 0) break;  // the file shrank meanwhile
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    // It may also have grown meanwhile: read on to its end.
    std::uint8_t more[4096];
    for (;;) {
        const ssize_t n = ReadSome(fd.Get(), more, sizeof more);
        if (n < 0) return ReadResult::Fail(FileReadError::ReadFailed);
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxSize) return ReadResult::Fail(FileReadError::TooLarge);
        bytes.insert(bytes.end(), more, more + n);
    }
    return bytes;
}

base::Result<std::unique_ptr<RegularFileSource>, FileReadError> RegularFileSource::Open(const std::string& path,
                                                                                        std::uint64_t maxSize) {
    using OpenResult = base::Result<std::unique_ptr<RegularFileSource>, FileReadError>;
    struct stat st {};
    Descriptor fd(-1);
    if (auto e = OpenRegular(path, maxSize, fd, st)) return OpenResult::Fail(*e);
    return std::unique_ptr<RegularFileSource>(
        new RegularFileSource(fd.Release(), static_cast<std::uint64_t>(st.st_size)));
}

RegularFileSource::~RegularFileSource() { close(fd_); }

std::int64_t RegularFileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    std::size_t got = 0;
    while (got < into.size()) {
        const ssize_t n = pread(fd_, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

std::string CannotOpenFileText(const std::string& path) { return "Cannot open file " + path; }

}  // namespace platform
