#include "platform/RegularFile.h"

#include <cerrno>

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

}  // namespace

ReadResult ReadRegularFile(const std::string& path, std::uint64_t maxSize) {
    // A look before opening spares devices even the open; the check on the open descriptor
    // below is the one that counts.
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ReadResult::Fail(FileReadError::NotRegular);

    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return ReadResult::Fail(FileReadError::CannotOpen);
    if (fstat(fd.Get(), &st) != 0) return ReadResult::Fail(FileReadError::CannotOpen);
    if (!S_ISREG(st.st_mode)) return ReadResult::Fail(FileReadError::NotRegular);
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxSize)
        return ReadResult::Fail(FileReadError::TooLarge);
    // A regular file reads the same either way; blocking reads just keep the loop simple.
    const int flags = fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return ReadResult::Fail(FileReadError::ReadFailed);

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

std::string CannotOpenFileText(const std::string& path) { return "Cannot open file " + path; }

}  // namespace platform
