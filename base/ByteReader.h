#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace base {

// A cursor over untrusted bytes that can never read past the end: a read beyond it gives 0
// and marks the reader as overrun, so a caller checks Has() first or Overrun() afterwards.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::size_t offset = 0) : bytes_(bytes), pos_(offset) {}

    std::size_t Size() const { return bytes_.size(); }
    std::size_t Position() const { return pos_; }
    bool Overrun() const { return overrun_; }

    // True when n more bytes can be read from the current position.
    bool Has(std::size_t n) const { return pos_ <= bytes_.size() && n <= bytes_.size() - pos_; }
    // True when [offset, offset + n) lies inside the bytes, without overflow.
    bool HasAt(std::size_t offset, std::size_t n) const {
        return offset <= bytes_.size() && n <= bytes_.size() - offset;
    }

    void Seek(std::size_t offset) { pos_ = offset; }
    void Skip(std::size_t n) {
        if (Has(n)) pos_ += n;
        else {
            pos_ = bytes_.size();
            overrun_ = true;
        }
    }

    std::uint8_t ReadU8() {
        if (!Has(1)) {
            overrun_ = true;
            return 0;
        }
        return bytes_[pos_++];
    }
    std::uint16_t ReadU16LE() {
        if (!Has(2)) {
            Skip(2);
            return 0;
        }
        std::uint16_t v = static_cast<std::uint16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint16_t ReadU16BE() {
        if (!Has(2)) {
            Skip(2);
            return 0;
        }
        std::uint16_t v = static_cast<std::uint16_t>((bytes_[pos_] << 8) | bytes_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    std::uint32_t ReadU32LE() {
        if (!Has(4)) {
            Skip(4);
            return 0;
        }
        std::uint32_t v = static_cast<std::uint32_t>(bytes_[pos_]) |
                          (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 8) |
                          (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 16) |
                          (static_cast<std::uint32_t>(bytes_[pos_ + 3]) << 24);
        pos_ += 4;
        return v;
    }
    std::uint32_t ReadU32BE() {
        if (!Has(4)) {
            Skip(4);
            return 0;
        }
        std::uint32_t v = (static_cast<std::uint32_t>(bytes_[pos_]) << 24) |
                          (static_cast<std::uint32_t>(bytes_[pos_ + 1]) << 16) |
                          (static_cast<std::uint32_t>(bytes_[pos_ + 2]) << 8) |
                          static_cast<std::uint32_t>(bytes_[pos_ + 3]);
        pos_ += 4;
        return v;
    }
    std::int32_t ReadI32LE() { return static_cast<std::int32_t>(ReadU32LE()); }

    std::span<const std::uint8_t> Bytes() const { return bytes_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_;
    bool overrun_ = false;
};

}  // namespace base
