#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/ByteStream.h"
#include "base/Result.h"
#include "io/AtomicFile.h"
#include "io/RegularFile.h"

namespace io {

// A regular file the user named, opened with RegularFile's checks and read where a conversion
// needs it, a block at a time, never held whole.
class FileSource final : public base::ByteSource {
public:
    using OpenResult = base::Result<std::unique_ptr<FileSource>, FileReadError>;
    static OpenResult Open(const std::string& path, std::uint64_t maxSize = kMaxReadFileSize);

    std::uint64_t Size() const override { return file_.Size(); }
    std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    explicit FileSource(RegularFile file) : file_(std::move(file)) {}
    RegularFile file_;
};

// The atomic writer as an encoder's sink: chunks in order (Write), or bytes put in place inside
// a size set first (SetSize, WriteAt), as a BMP's rows go bottom row first. Commit puts the
// complete file in place; dropped without it, or after any failed call, nothing is left.
class AtomicFileSink final : public base::ByteSink, public base::PositionedSink {
public:
    using CreateResult = base::Result<std::unique_ptr<AtomicFileSink>, WriteError>;
    static CreateResult Create(const std::string& path);

    bool Write(std::span<const std::uint8_t> bytes) override;
    bool SetSize(std::uint64_t size) override;
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    WriteResult Commit();

private:
    explicit AtomicFileSink(AtomicFile file) : file_(std::move(file)) {}
    AtomicFile file_;
    bool failed_ = false;
};

}  // namespace io
