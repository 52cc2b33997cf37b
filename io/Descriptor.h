#pragma once

#include <utility>

#include <unistd.h>

namespace io {

// An open file descriptor, closed when it goes; the one owner of every descriptor the program
// opens for a file or a folder.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now and tells whether the system reported the close as done: on some file
    // systems a late write error shows only here.
    bool Close() { return fd_ < 0 || ::close(Release()) == 0; }

private:
    int fd_ = -1;
};

}  // namespace io
