#include "gfx/formats/Jxl.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "gfx/formats/IsoBox.h"

namespace gfx {
namespace {

constexpr std::array<std::uint8_t, 12> kContainerSignature = {0, 0, 0, 12, 'J', 'X', 'L', ' ', 0x0D, 0x0A, 0x87, 0x0A};
constexpr std::uint8_t kCodestream0 = 0xFF, kCodestream1 = 0x0A;
// The headers this reader needs fit well inside the codestream's first bytes.
constexpr std::size_t kHeadBytes = 64;
constexpr std::uint32_t kLastPart = 0x80000000u;

// Bits least significant first, as the codestream packs them; reading past the end marks it.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t Bits(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) {
            const std::size_t byte = pos_ >> 3;
            if (byte >= bytes_.size()) {
                overrun_ = true;
                return 0;
            }
            v |= static_cast<std::uint32_t>((bytes_[byte] >> (pos_ & 7)) & 1) << i;
            ++pos_;
        }
        return v;
    }
    bool Overrun() const { return overrun_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool overrun_ = false;
};

// The SizeHeader's U32(1 + u(9), 1 + u(13), 1 + u(18), 1 + u(30)).
std::uint32_t ReadDimension(BitReader& b) {
    static constexpr std::array<int, 4> kBits = {9, 13, 18, 30};
    return b.Bits(kBits[b.Bits(2)]) + 1;
}

// From the signature on: SizeHeader, then ImageMetadata as far as its orientation.
InfoResult ReadCodestream(std::span<const std::uint8_t> head) {
    BitReader b(head);
    if (b.Bits(8) != kCodestream0 || b.Bits(8) != kCodestream1)
        return base::Fail(b.Overrun() ? FormatError::JxlTruncated : FormatError::JxlBadSignature);
    const bool small = b.Bits(1) != 0;
    const std::uint64_t height = small ? (b.Bits(5) + 1) * 8 : ReadDimension(b);
    const std::uint32_t ratio = b.Bits(3);
    std::uint64_t width = 0;
    switch (ratio) {
    case 0: width = small ? (b.Bits(5) + 1) * 8 : ReadDimension(b); break;
    case 1: width = height; break;
    case 2: width = height * 12 / 10; break;
    case 3: width = height * 4 / 3; break;
    case 4: width = height * 3 / 2; break;
    case 5: width = height * 16 / 9; break;
    case 6: width = height * 5 / 4; break;
    default: width = height * 2; break;
    }
    // ImageMetadata: all_default, then extra_fields, whose first field is orientation - 1.
    int orientation = 1;
    if (b.Bits(1) == 0 && b.Bits(1) != 0) orientation = static_cast<int>(b.Bits(3)) + 1;
    if (b.Overrun()) return base::Fail(FormatError::JxlTruncated);
    if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension)
        return base::Fail(FormatError::JxlBadDimensions);
    const base::Size stored{static_cast<int>(width), static_cast<int>(height)};
    return ImageInfo{stored, Orient(stored, orientation), orientation, 1};
}

InfoResult ReadContainer(std::span<const std::uint8_t> file) {
    std::array<std::uint8_t, kHeadBytes> head{};
    std::size_t headSize = 0;
    bool codestream = false, complete = false;
    ByteReader r(file, kContainerSignature.size());
    while (r.Position() < r.Size()) {
        const auto box = NextIsoBox(r, FormatError::JxlTruncated, FormatError::JxlBadBox);
        if (!box) return base::Fail(box.Error());
        const std::uint32_t type = box->Type;
        auto body = box->Body;

        if (type == FourCc("jxlp")) {
            // A part: its index, the top bit marking the last, then the next bytes of the codestream.
            if (body.size() < 4) return base::Fail(FormatError::JxlBadBox);
            ByteReader p(body);
            if (p.ReadU32BE() & kLastPart) complete = true;
            body = body.subspan(4);
        } else if (type == FourCc("jxlc")) {
            complete = true;
        } else {
            continue;
        }
        codestream = true;
        const std::size_t take = std::min(body.size(), head.size() - headSize);
        std::copy_n(body.begin(), take, head.begin() + static_cast<std::ptrdiff_t>(headSize));
        headSize += take;
    }
    // A container that ends before its codestream, or before the last part of it, was cut.
    if (!codestream || !complete) return base::Fail(FormatError::JxlTruncated);
    return ReadCodestream(std::span(head).first(headSize));
}

}  // namespace

InfoResult ReadJxlInfo(std::span<const std::uint8_t> file) {
    if (!file.empty() && file[0] == kCodestream0) return ReadCodestream(file);
    const std::size_t n = std::min(file.size(), kContainerSignature.size());
    if (!std::equal(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n), kContainerSignature.begin()))
        return base::Fail(FormatError::JxlBadSignature);
    if (n < kContainerSignature.size()) return base::Fail(FormatError::JxlTruncated);
    return ReadContainer(file);
}

}  // namespace gfx
