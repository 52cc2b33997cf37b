#include "io/AtomicFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "io/FileNames.h"

namespace io {
namespace {

// ".tintmill-" and six letters or digits: far below any legal name's 255 bytes, and written
// relative to the folder's descriptor, so a target path of any legal length can be replaced.
constexpr std::string_view kTemporaryPrefix = ".tintmill-";
constexpr std::size_t kTemporaryRandom = 6;
constexpr int kNameTries = 64;

// The hidden names that exist now, for the signal handler: only plain atomics and fixed
// buffers, which a handler may read.
struct PendingName {
    std::atomic<int> Folder{-1};  // -1 free, -2 being filled, else the folder's descriptor
    char Name[32] = {};
};
std::array<PendingName, 16> gPending;

void RemovePendingNames(int signal) {
    for (PendingName& p : gPending) {
        const int folder = p.Folder.load();
        if (folder >= 0) ::unlinkat(folder, p.Name, 0);
    }
    // The handler was reset on entry; once it returns the signal ends the program.
    ::raise(signal);
}

constexpr std::array kCleanedSignals = {SIGINT, SIGTERM, SIGHUP};

// Keeps those signals out while a hidden name and its record come or go together.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kCleanedSignals) sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &old_);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t old_;
};

int Remember(int folder, const std::string& name) {
    for (std::size_t i = 0; i < gPending.size(); ++i) {
        int expected = -1;
        if (!gPending[i].Folder.compare_exchange_strong(expected, -2)) continue;
        name.copy(gPending[i].Name, sizeof gPending[i].Name - 1);
        gPending[i].Name[std::min(name.size(), sizeof gPending[i].Name - 1)] = '\0';
        gPending[i].Folder.store(folder);
        return static_cast<int>(i);
    }
    return -1;  // more writes at once than the table holds: those are only not cleaned on a signal
}

void Forget(int slot) {
    if (slot >= 0) gPending[static_cast<std::size_t>(slot)].Folder.store(-1);
}

std::string TemporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, kTemporaryRandom> random{};
    if (::getrandom(random.data(), random.size(), GRND_NONBLOCK) != static_cast<ssize_t>(random.size())) {
        static std::atomic<unsigned> counter{0};
        unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u ^ static_cast<unsigned>(std::time(nullptr)) ^
                        (counter.fetch_add(1) * 40503u);
        for (auto& r : random) {
            seed = seed * 1103515245u + 12345u;
            r = static_cast<unsigned char>(seed >> 16);
        }
    }
    std::string name(kTemporaryPrefix);
    for (unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    return name;
}

// Links an open file of no name into the folder under `name`: through /proc, which needs no
// privilege, else by the descriptor itself where the system allows it.
int LinkAnonymous(int fd, int folder, const std::string& name) {
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, proc.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST) return -1;
    return ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH);
}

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

AtomicFile::CreateResult AtomicFile::Create(const std::string& path, TemporaryKind kind) {
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    AtomicFile file;
    file.name_ = NamePart(target);
    if (file.name_.empty() || file.name_ == "." || file.name_ == "..")
        return CreateResult::Fail(WriteError::CannotCreate);
    const std::string folder = FolderPart(target);
    file.folder_.Reset(::open(folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!file.folder_.Valid()) return CreateResult::Fail(WriteError::CannotCreate);

    if (::fstatat(file.folder_.Get(), file.name_.c_str(), &st, 0) == 0) {
        if (S_ISDIR(st.st_mode)) return CreateResult::Fail(WriteError::CannotCreate);
        file.replaces_ = true;
        file.mode_ = st.st_mode & 07777;
        file.owner_ = st.st_uid;
        file.group_ = st.st_gid;
    }
    // Private until Commit gives it the earlier file's mode; a new file is made as usual.
    const mode_t mode = file.replaces_ ? 0600 : 0666;
    if (kind == TemporaryKind::Anonymous) {
        file.fd_.Reset(::openat(file.folder_.Get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
        file.anonymous_ = file.fd_.Valid();
    }
    if (!file.anonymous_) {
        // The file systems without O_TMPFILE (some network and FAT ones): a hidden name.
        for (int tries = 0; tries < kNameTries && !file.fd_.Valid(); ++tries) {
            const std::string name = TemporaryName();
            SignalsHeld held;
            file.fd_.Reset(
                ::openat(file.folder_.Get(), name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOCTTY, mode));
            if (file.fd_.Valid()) {
                file.temporary_ = name;
                file.slot_ = Remember(file.folder_.Get(), name);
            } else if (errno != EEXIST) {
                break;
            }
        }
        if (!file.fd_.Valid()) return CreateResult::Fail(WriteError::CannotCreate);
    }
    return file;
}

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::move(other.fd_)), name_(std::move(other.name_)),
      temporary_(std::move(other.temporary_)), slot_(std::exchange(other.slot_, -1)), anonymous_(other.anonymous_),
      replaces_(other.replaces_), mode_(other.mode_), owner_(other.owner_), group_(other.group_),
      failed_(other.failed_) {
    other.temporary_.clear();
}

WriteResult AtomicFile::Write(std::span<const std::uint8_t> bytes) {
    if (failed_ || !fd_.Valid() || !WriteAll(fd_.Get(), bytes)) {
        failed_ = true;
        return WriteResult::Fail(WriteError::WriteFailed);
    }
    return Written{};
}

bool AtomicFile::LinkToTemporaryName() {
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string name = TemporaryName();
        SignalsHeld held;
        if (LinkAnonymous(fd_.Get(), folder_.Get(), name) == 0) {
            temporary_ = name;
            slot_ = Remember(folder_.Get(), name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

void AtomicFile::DropTemporaryName() {
    if (temporary_.empty()) return;
    SignalsHeld held;
    ::unlinkat(folder_.Get(), temporary_.c_str(), 0);
    Forget(std::exchange(slot_, -1));
    temporary_.clear();
}

WriteResult AtomicFile::Commit() {
    if (failed_ || !fd_.Valid()) {
        Abandon();
        return WriteResult::Fail(WriteError::WriteFailed);
    }
    if (replaces_) {
        // The owner first: a change of owner clears the set-id bits that the mode then restores.
        // Only root may give a file away, and a group only to one of the user's own; where that
        // is refused the file stays the writer's, which is all it can be.
        if (::fchown(fd_.Get(), owner_, group_) != 0) {
            // The group alone, where the owner cannot be given away; refused too, the file stays the writer's.
            const int groupKept = ::fchown(fd_.Get(), static_cast<uid_t>(-1), group_);
            static_cast<void>(groupKept);
        }
        // A set-id bit goes over only with the owner or group it grants: the writer's own file
        // never becomes set-id by copying another's mode.
        mode_t mode = mode_;
        struct stat st {};
        const bool known = ::fstat(fd_.Get(), &st) == 0;
        if (!known || st.st_uid != owner_) mode &= ~S_ISUID;
        if (!known || st.st_gid != group_) mode &= ~S_ISGID;
        if (::fchmod(fd_.Get(), mode) != 0) {
            Abandon();
            return WriteResult::Fail(WriteError::WriteFailed);
        }
    }
    if (::fsync(fd_.Get()) != 0) {
        Abandon();
        return WriteResult::Fail(WriteError::WriteFailed);
    }
    if (anonymous_) {
        // Straight to the target's name when there is none yet; else beside it, then over it.
        if (!replaces_ && LinkAnonymous(fd_.Get(), folder_.Get(), name_) == 0) {
            fd_.Close();  // the bytes are on disk and named: a late error here changes nothing
            return Written{};
        }
        if (!LinkToTemporaryName()) {
            Abandon();
            return WriteResult::Fail(WriteError::CannotReplace);
        }
    }
    if (!fd_.Close()) {
        Abandon();
        return WriteResult::Fail(WriteError::WriteFailed);
    }
    {
        SignalsHeld held;
        if (::renameat(folder_.Get(), temporary_.c_str(), folder_.Get(), name_.c_str()) != 0) {
            ::unlinkat(folder_.Get(), temporary_.c_str(), 0);
            Forget(std::exchange(slot_, -1));
            temporary_.clear();
            return WriteResult::Fail(WriteError::CannotReplace);
        }
        Forget(std::exchange(slot_, -1));
        temporary_.clear();
    }
    return Written{};
}

void AtomicFile::Abandon() {
    DropTemporaryName();
    fd_.Reset();
    failed_ = true;
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes, TemporaryKind kind) {
    auto file = AtomicFile::Create(path, kind);
    if (!file) return WriteResult::Fail(file.Error());
    if (auto written = file.Value().Write(bytes); !written) return written;
    return file.Value().Commit();
}

void RemoveTemporaryFilesOnSignals() {
    for (int signal : kCleanedSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0) continue;
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemovePendingNames;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

}  // namespace io
