/*
 * Joins the conversion's stream interfaces to files: the source reads at offsets through a
 * RegularFile's descriptor, the sink writes through an AtomicFile. The sink's writing calls share
 * failed_, which stays set once set, so later calls do nothing and Commit abandons the file.
 */
#include "io/FileStreams.h"

#include <cerrno>

#include <unistd.h>

namespace io {

FileSource::OpenResult FileSource::Open(const std::string& path, std::uint64_t maxSize) {
    auto file = RegularFile::Open(path, maxSize);
    if (!file) return OpenResult::Fail(file.Error());
    return std::unique_ptr<FileSource>(new FileSource(std::move(file.Value())));
}

std::int64_t FileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
    std::size_t got = 0;
    while (got < into.size()) {
        // pread may give fewer bytes than asked, so the loop runs until `into` is full or the file
        // ends: 10 bytes asked at offset 95 of a 100-byte file return 5. An error returns -1 even
        // when some bytes were read.
        const ssize_t n = ::pread(file_.Get(), into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

AtomicFileSink::CreateResult AtomicFileSink::Create(const std::string& path) {
    auto file = AtomicFile::Create(path);
    if (!file) return CreateResult::Fail(file.Error());
    return std::unique_ptr<AtomicFileSink>(new AtomicFileSink(std::move(file.Value())));
}

bool AtomicFileSink::Write(std::span<const std::uint8_t> bytes) {
    failed_ = failed_ || !file_.Write(bytes);
    return !failed_;
}

bool AtomicFileSink::SetSize(std::uint64_t size) {
    failed_ = failed_ || ::ftruncate(file_.Get(), static_cast<off_t>(size)) != 0;
    return !failed_;
}

bool AtomicFileSink::WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (!failed_ && done < bytes.size()) {
        const ssize_t n = ::pwrite(file_.Get(), bytes.data() + done, bytes.size() - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 counts as a failure too, since the loop would otherwise never advance.
        if (n <= 0) failed_ = true;
        else done += static_cast<std::size_t>(n);
    }
    return !failed_;
}

WriteResult AtomicFileSink::Commit() {
    // SetSize and WriteAt use the descriptor directly, so AtomicFile does not learn of their
    // failures; failed_ must be checked before its Commit.
    if (failed_) {
        file_.Abandon();
        return WriteResult::Fail(WriteError::WriteFailed);
    }
    return file_.Commit();
}

}  // namespace io
