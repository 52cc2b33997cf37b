#include "io/RegularFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

#include "io/FileTexts.h"

namespace io {
namespace {

// Reads into `buffer` once, retrying when a signal interrupts; what read() gives.
ssize_t ReadSome(int fd, std::uint8_t* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

RegularFile::OpenResult RegularFile::Open(const std::string& path, std::uint64_t maxSize) {
    // A look before opening spares devices even the open; the check on the open descriptor
    // below is the one that counts.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return OpenResult::Fail(FileReadError::NotRegular);

    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid()) return OpenResult::Fail(FileReadError::CannotOpen);
    if (::fstat(fd.Get(), &st) != 0) return OpenResult::Fail(FileReadError::CannotOpen);
    if (!S_ISREG(st.st_mode)) return OpenResult::Fail(FileReadError::NotRegular);
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxSize)
        return OpenResult::Fail(FileReadError::TooLarge);
    // A regular file reads the same either way; blocking reads just keep the loop simple.
    const int flags = ::fcntl(fd.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return OpenResult::Fail(FileReadError::ReadFailed);
    return RegularFile(std::move(fd), static_cast<std::uint64_t>(st.st_size), maxSize);
}

bool RegularFile::ReadTo(std::size_t count) {
    const std::size_t had = bytes_.size();
    // No further than the size found at the open: a prefix wider than the file costs nothing.
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, std::max<std::uint64_t>(size_, had)));
    if (had >= count || atEnd_) return true;
    // Straight into the buffer at the size wanted: a picture file can be tens of megabytes.
    bytes_.resize(count);
    std::size_t got = had;
    while (got < count) {
        const ssize_t n = ReadSome(fd_.Get(), bytes_.data() + got, count - got);
        if (n < 0) {
            bytes_.resize(got);
            return false;
        }
        if (n == 0) {
            atEnd_ = true;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes_.resize(got);
    return true;
}

RegularFile::BytesResult RegularFile::Prefix(std::size_t count) {
    if (!ReadTo(count)) return BytesResult::Fail(FileReadError::ReadFailed);
    return std::span<const std::uint8_t>(bytes_.data(), std::min(count, bytes_.size()));
}

RegularFile::BytesResult RegularFile::All() {
    // To the size found at the open, then on in small steps: the file may have shrunk or grown.
    if (!ReadTo(static_cast<std::size_t>(size_))) return BytesResult::Fail(FileReadError::ReadFailed);
    std::uint8_t more[4096];
    while (!atEnd_) {
        const ssize_t n = ReadSome(fd_.Get(), more, sizeof more);
        if (n < 0) return BytesResult::Fail(FileReadError::ReadFailed);
        if (n == 0) break;
        if (bytes_.size() + static_cast<std::size_t>(n) > maxSize_) return BytesResult::Fail(FileReadError::TooLarge);
        bytes_.insert(bytes_.end(), more, more + n);
    }
    atEnd_ = true;
    return std::span<const std::uint8_t>(bytes_);
}

base::Result<std::vector<std::uint8_t>, FileReadError> ReadRegularFile(const std::string& path, std::uint64_t maxSize) {
    using R = base::Result<std::vector<std::uint8_t>, FileReadError>;
    auto file = RegularFile::Open(path, maxSize);
    if (!file) return R::Fail(file.Error());
    if (auto all = file.Value().All(); !all) return R::Fail(all.Error());
    return file.Value().Take();
}

base::Result<std::vector<std::uint8_t>, FileReadError> ReadFilePrefix(const std::string& path, std::size_t count) {
    using R = base::Result<std::vector<std::uint8_t>, FileReadError>;
    auto file = RegularFile::Open(path, UINT64_MAX);
    if (!file) return R::Fail(file.Error());
    if (auto prefix = file.Value().Prefix(count); !prefix) return R::Fail(prefix.Error());
    return file.Value().Take();
}

std::string ReadFailureText(const std::string& path, FileReadError error, std::uint64_t maxSize) {
    std::string text = CannotOpenFileText(path);
    switch (error) {
    case FileReadError::CannotOpen: break;
    case FileReadError::NotRegular: {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) break;
        if (S_ISDIR(st.st_mode)) text += ": a folder";
        else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) text += ": a device";
        else text += ": not a regular file";
        break;
    }
    case FileReadError::TooLarge: text += ": larger than " + std::to_string(maxSize >> 20) + " MiB"; break;
    case FileReadError::ReadFailed: text += ": a read failed"; break;
    }
    return text;
}

}  // namespace io
