#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace base {

// Bytes that can be read at any offset without holding all of them: a file being converted,
// or bytes already in memory. A read that runs past the end gives only what there is.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Fills the front of `into` from `offset` on; how many bytes it gave, or -1 on a read error.
    virtual std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

class SpanSource final : public ByteSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    std::int64_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        if (offset >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::size_t>(into.size(), bytes_.size() - static_cast<std::size_t>(offset));
        std::memcpy(into.data(), bytes_.data() + offset, n);
        return static_cast<std::int64_t>(n);
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// Where an encoder's output goes, a chunk at a time and in order. A false return ends the
// encoding; the sink keeps why.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

// A sink of a size known in advance, written at any offset inside it: a BMP file is stored
// bottom row first while a decoder gives its rows top first. The bytes no write reaches are 0.
class PositionedSink {
public:
    virtual ~PositionedSink() = default;
    virtual bool SetSize(std::uint64_t size) = 0;
    virtual bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) = 0;
};

// Both kinds over a vector, for callers that want the whole output in memory.
class MemorySink final : public ByteSink, public PositionedSink {
public:
    bool Write(std::span<const std::uint8_t> bytes) override {
        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
        return true;
    }
    bool SetSize(std::uint64_t size) override {
        if (size > Bytes.max_size()) return false;
        Bytes.assign(static_cast<std::size_t>(size), 0);
        return true;
    }
    bool WriteAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        if (offset > Bytes.size() || bytes.size() > Bytes.size() - offset) return false;
        std::copy(bytes.begin(), bytes.end(), Bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        return true;
    }

    std::vector<std::uint8_t> Bytes;
};

}  // namespace base
