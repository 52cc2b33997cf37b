#include "icons/core/IcoWriter.h"

#include "base/ByteWriter.h"

namespace icons {

int NearestPaletteIndex(std::uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        std::uint32_t p = kStandardPalette16[static_cast<std::size_t>(i)];
        long dr = static_cast<long>((rgb >> 16) & 0xFF) - static_cast<long>((p >> 16) & 0xFF);
        long dg = static_cast<long>((rgb >> 8) & 0xFF) - static_cast<long>((p >> 8) & 0xFF);
        long db = static_cast<long>(rgb & 0xFF) - static_cast<long>(p & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

namespace {

bool Transparent(std::uint32_t argb) { return (argb >> 24) < 0x80; }

}  // namespace

std::vector<std::uint8_t> WriteIco16(const ArgbImage& source) {
    const ArgbImage icon = ScaleToIconSide(source);
    constexpr std::uint32_t kHeaderSize = 40, kTableSize = 64, kColourSize = 512, kMaskSize = 128;
    std::vector<std::uint8_t> out;
    out.reserve(kIco16FileSize);
    base::ByteWriter w(out);

    // File header: reserved, type 1 (icon), one image.
    w.WriteU16LE(0);
    w.WriteU16LE(1);
    w.WriteU16LE(1);
    // The entry: width, height, then the colour word (planes × bits of the colour image) in the
    // place of the colour count and reserved bytes, planes 0 and bits 0, size and offset.
    w.WriteU8(kIconSide);
    w.WriteU8(kIconSide);
    w.WriteU16LE(1 * 4);
    w.WriteU16LE(0);
    w.WriteU16LE(0);
    w.WriteU32LE(kHeaderSize + kTableSize + kColourSize + kMaskSize);
    w.WriteU32LE(22);

    // The colour image's header, its height doubled to cover the mask.
    w.WriteU32LE(kHeaderSize);
    w.WriteU32LE(kIconSide);
    w.WriteU32LE(2 * kIconSide);
    w.WriteU16LE(1);
    w.WriteU16LE(4);
    w.WriteU32LE(0);            // no compression
    w.WriteU32LE(kColourSize);  // colour pixels only
    for (int i = 0; i < 4; ++i) w.WriteU32LE(0);

    for (std::uint32_t c : kStandardPalette16) {
        w.WriteU32LE(c & 0x00FFFFFFu);  // blue, green, red, a zero byte
    }

    // Rows bottom first; two pixels a byte, the left one in the high nibble.
    for (int y = kIconSide - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSide; x += 2) {
            std::uint32_t a = icon.At(x, y), b = icon.At(x + 1, y);
            int hi = Transparent(a) ? 0 : NearestPaletteIndex(a & 0xFFFFFF);
            int lo = Transparent(b) ? 0 : NearestPaletteIndex(b & 0xFFFFFF);
            w.WriteU8(static_cast<std::uint8_t>((hi << 4) | lo));
        }
    }
    // The mask: one bit a pixel, the leftmost in the top bit, 1 where transparent.
    for (int y = kIconSide - 1; y >= 0; --y) {
        for (int x = 0; x < kIconSide; x += 8) {
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (Transparent(icon.At(x + k, y))) bits |= static_cast<std::uint8_t>(0x80 >> k);
            w.WriteU8(bits);
        }
    }
    return out;
}

}  // namespace icons

namespace icons {

std::vector<std::uint8_t> EncodeIconDib32(const ArgbImage& image) {
    const auto w = static_cast<std::uint32_t>(image.Width), h = static_cast<std::uint32_t>(image.Height);
    const std::uint32_t maskRow = (w + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(40 + std::size_t{w} * h * 4 + std::size_t{maskRow} * h);
    base::ByteWriter b(out);
    b.WriteU32LE(40);
    b.WriteU32LE(w);
    b.WriteU32LE(2 * h);
    b.WriteU16LE(1);
    b.WriteU16LE(32);
    b.WriteU32LE(0);  // no compression
    b.WriteU32LE(w * h * 4 + maskRow * h);
    b.WriteZeros(16);
    for (int y = image.Height - 1; y >= 0; --y)
        for (int x = 0; x < image.Width; ++x) b.WriteU32LE(image.At(x, y));  // 0xAARRGGBB is B, G, R, A in order
    for (int y = image.Height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < image.Width; ++x)
            if (Transparent(image.At(x, y)))
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        b.WriteBytes(row);
    }
    return out;
}

std::vector<std::uint8_t> WriteIcoFile(const std::vector<IcoFileImage>& images) {
    if (images.empty() || images.size() > 255) return {};
    for (const auto& i : images)
        if (i.Width < 1 || i.Width > 256 || i.Height < 1 || i.Height > 256) return {};
    std::vector<std::uint8_t> out;
    base::ByteWriter b(out);
    b.WriteU16LE(0);
    b.WriteU16LE(1);
    b.WriteU16LE(static_cast<std::uint16_t>(images.size()));
    std::uint64_t offset = 6 + 16 * images.size();
    for (const auto& i : images) {
        if (offset + i.Data.size() > 0xFFFFFFFFu) return {};
        b.WriteU8(static_cast<std::uint8_t>(i.Width & 0xFF));  // 256 is stored as 0
        b.WriteU8(static_cast<std::uint8_t>(i.Height & 0xFF));
        b.WriteU8(0);  // no palette
        b.WriteU8(0);
        b.WriteU16LE(1);
        b.WriteU16LE(static_cast<std::uint16_t>(i.BitCount));
        b.WriteU32LE(static_cast<std::uint32_t>(i.Data.size()));
        b.WriteU32LE(static_cast<std::uint32_t>(offset));
        offset += i.Data.size();
    }
    for (const auto& i : images) b.WriteBytes(i.Data);
    return out;
}

}  // namespace icons
