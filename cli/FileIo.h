#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/ByteStream.h"

namespace cli {

// The bytes go to a temporary file beside the target, which is renamed over it only once all of
// it is on disk: a failure leaves no partial file and any earlier file intact.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The streaming form of the same writer: chunks in order (Write) or bytes put in place inside a
// size set first (SetSize, WriteAt) go to the temporary file, which Commit renames over the
// target. Dropped without Commit, or after any failed call, it leaves nothing behind.
class AtomicFileWriter final : public base::ByteSink, public base::PositionedSink {
public:
    explicit AtomicFileWriter(std::string path) : path_(std::move(path)) {}
    ~AtomicFileWriter() override;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open();
    bool Write(std::span<const std::uint8_t> bytes) override;
    bool SetSize(std::uint64_t size) override;
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    bool Commit();

private:
    void Abandon();
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    bool failed_ = false;
};

}  // namespace cli
