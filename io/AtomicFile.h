#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <sys/types.h>

#include "base/Result.h"
#include "io/Descriptor.h"

namespace io {

// Why a file could not be written. The screens and the command line tell the user "Cannot
// create file %s" for each; the reasons are for tests.
enum class WriteError : std::uint8_t {
    CannotCreate,   // the folder is missing, is no folder, or refuses a new file
    WriteFailed,    // a write or the flush to disk failed: a full disk, a size limit
    CannotReplace,  // the finished file could not be given the target's name
};

struct Written {};
using WriteResult = base::Result<Written, WriteError>;

// How the file is held until it is complete.
enum class TemporaryKind : std::uint8_t {
    Anonymous,  // a file of no name (O_TMPFILE) where the file system makes one, else Named
    Named,      // a short hidden name beside the target, never longer than a legal name
};

// Every file the program writes is written through this: the bytes go to a temporary file in
// the target's folder, which takes the target's name only once all of it is on disk, so a
// failed or interrupted write leaves no partial file and any earlier file intact. Until then
// no name shows the file at all where the file system makes files of no name; elsewhere a
// short hidden name does, which a signal handler (RemoveTemporaryFilesOnSignals) and the
// destructor remove. An earlier file's mode, and where we may set them its owner and group,
// go to the new one; a new file gets the usual 0666 less the umask. A link as the target is
// followed: the file it points at is replaced and the link stays.
//
// Write in chunks, then Commit; a file dropped uncommitted leaves nothing behind.
class AtomicFile {
public:
    using CreateResult = base::Result<AtomicFile, WriteError>;
    static CreateResult Create(const std::string& path, TemporaryKind kind = TemporaryKind::Anonymous);

    AtomicFile(AtomicFile&& other) noexcept;
    AtomicFile& operator=(AtomicFile&&) = delete;
    AtomicFile(const AtomicFile&) = delete;
    ~AtomicFile() { Abandon(); }

    // Appends the bytes; after a failure the file can only be abandoned (Commit says so).
    WriteResult Write(std::span<const std::uint8_t> bytes);
    // Puts the complete file in place of the target.
    WriteResult Commit();
    // Drops the file; nothing of it stays.
    void Abandon();

    // True while the file has no name: the O_TMPFILE case.
    bool Anonymous() const { return anonymous_; }
    // The descriptor written to, for an encoder that writes by itself; Write keeps track of
    // failures, so prefer it.
    int Get() const { return fd_.Get(); }

private:
    AtomicFile() = default;
    bool LinkToTemporaryName();
    void DropTemporaryName();

    Descriptor folder_;
    Descriptor fd_;
    std::string name_;       // the target's name in folder_
    std::string temporary_;  // the hidden name while it exists
    int slot_ = -1;          // where the signal handler finds temporary_
    bool anonymous_ = false;
    bool replaces_ = false;  // a file of the target's name was there at the start
    mode_t mode_ = 0;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    bool failed_ = false;
};

// The bytes as one whole file at `path`.
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                TemporaryKind kind = TemporaryKind::Anonymous);

// SIGINT, SIGTERM and SIGHUP remove the hidden names of writes under way, then end the program
// as the signal would have. A signal the program was started ignoring (nohup) stays ignored,
// and one that already has a handler keeps it. Called once at start-up by both programs.
void RemoveTemporaryFilesOnSignals();

}  // namespace io
