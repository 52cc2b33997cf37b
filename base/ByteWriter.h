#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace base {

// Appends numbers to a byte buffer in a file format's byte order, the writing half of
// ByteReader: every value is built from shifts, never by casting a struct onto the bytes.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    std::size_t Size() const { return out_.size(); }

    void WriteU8(std::uint8_t v) { out_.push_back(v); }
    void WriteU16LE(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void WriteU32LE(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    void WriteI32LE(std::int32_t v) { WriteU32LE(static_cast<std::uint32_t>(v)); }
    void WriteBytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void WriteZeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace base
