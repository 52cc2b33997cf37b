#include "cli/FileIo.h"

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abandon(); }

void AtomicFileWriter::Abandon() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

bool AtomicFileWriter::Open() {
    const auto slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    temp_ = folder + "." + name + ".XXXXXX";
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        temp_.clear();
        failed_ = true;
        return false;
    }
    // mkostemp makes the file 0600; a picture is written with the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0) failed_ = true;
    return !failed_;
}

bool AtomicFileWriter::Write(std::span<const std::uint8_t> bytes) {
    failed_ = failed_ || fd_ < 0 || !WriteAll(fd_, bytes);
    return !failed_;
}

bool AtomicFileWriter::SetSize(std::uint64_t size) {
    failed_ = failed_ || fd_ < 0 || ::ftruncate(fd_, static_cast<off_t>(size)) != 0;
    return !failed_;
}

bool AtomicFileWriter::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (!failed_ && fd_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failed_ = true;
        else done += static_cast<std::size_t>(n);
    }
    failed_ = failed_ || fd_ < 0;
    return !failed_;
}

bool AtomicFileWriter::Commit() {
    bool ok = !failed_ && fd_ >= 0 && ::fsync(fd_) == 0;
    if (fd_ >= 0) ok = ::close(std::exchange(fd_, -1)) == 0 && ok;
    ok = ok && ::rename(temp_.c_str(), path_.c_str()) == 0;
    if (ok) temp_.clear();
    Abandon();
    return ok;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter file(path);
    return file.Open() && file.Write(bytes) && file.Commit();
}

}  // namespace cli
