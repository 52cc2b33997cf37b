#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/ByteStream.h"

namespace platform {

// Every file the program saves goes through here: the bytes go to a temporary file beside the
// target, which is renamed into place only when all of it is written, so a failed or
// interrupted write leaves no partial file and any earlier file intact.
// Raises "Cannot create file %s" (the target path) on failure.
void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);

// The streaming form of the same writer, for a conversion that writes as it goes: chunks in
// order, or bytes put in place inside a size set first. Commit raises "Cannot create file %s";
// dropped without Commit, it leaves nothing behind.
class AtomicFile final : public base::ByteSink, public base::PositionedSink {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile() override;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool Write(std::span<const std::uint8_t> bytes) override;
    bool SetSize(std::uint64_t size) override;
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    void Commit();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The whole of a regular file (ReadRegularFile); raises "Cannot open file %s" when it cannot
// be read or is no regular file.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

}  // namespace platform
