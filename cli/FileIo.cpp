/*
 * Writes files so that a target path changes only by a rename of finished content. Both public
 * functions go through WriteTemporary, which fills and syncs a hidden file in the target's own
 * folder, and then rename it; the single-file one does this at once, the other only after every
 * temporary file exists.
 */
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
    // Gives up ownership: the stored descriptor becomes -1, so the destructor closes nothing.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal before any byte was written is retried; a short write just moves `done` on and
        // loops.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The bytes whole in a new temporary file beside `path`; its name, or none (and nothing left).
std::optional<std::string> WriteTemporary(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto slash = path.rfind('/');
    // The slash stays with the folder: "out/a.png" gives "out/" and "a.png", hence the template
    // "out/.a.png.XXXXXX". The same folder matters because rename cannot cross file systems.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = folder + "." + name + ".XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.Get() < 0) return std::nullopt;
    // mkostemp makes the file 0600; a picture is written with the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 the mode is 0644. The sync comes before the caller's rename, and Release
    // keeps the destructor from closing the descriptor again.
    const bool ok = ::fchmod(fd.Get(), 0666 & ~mask) == 0 && WriteAll(fd.Get(), bytes) && ::fsync(fd.Get()) == 0 &&
                    ::close(fd.Release()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto temp = WriteTemporary(path, bytes);
    if (!temp) return false;
    if (::rename(temp->c_str(), path.c_str()) == 0) return true;
    ::unlink(temp->c_str());
    return false;
}

// An empty result means success here, the reverse of WriteTemporary.
std::optional<std::string> WriteFilesTogether(const std::vector<FileToWrite>& files) {
    std::vector<std::string> temps;
    for (const FileToWrite& file : files) {
        auto temp = WriteTemporary(file.Path, file.Bytes);
        if (!temp) {
            for (const auto& t : temps) ::unlink(t.c_str());
            return file.Path;
        }
        temps.push_back(std::move(*temp));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(temps[i].c_str(), files[i].Path.c_str()) != 0) {
            // Files before `i` already have their final names, while those from `i` on still have
            // temporary ones.
            for (std::size_t j = 0; j < i; ++j) ::unlink(files[j].Path.c_str());
            for (std::size_t j = i; j < files.size(); ++j) ::unlink(temps[j].c_str());
            return files[i].Path;
        }
    }
    return std::nullopt;
}

}  // namespace cli
