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
    constexpr std::uint32_t HeaderSize = 40, TableSize = 64, ColourSize = 512, MaskSize = 128;
    std::vector<std::uint8_t> out;
    out.reserve(kIco16FileSize);
    base::ByteWriter w(out);

    // File header: reserved, type 1 (icon), one image.
    w.WriteU16LE(0);
    w.WriteU16LE(1);
    w.WriteU16LE(1);
    // The entry: width, height, then the colour word (planes × bits of the colour image) in the
    // place of the colour count and reserved bytes, planes 0 and bits 0, size and offset.
    w.WriteU8(IconSide);
    w.WriteU8(IconSide);
    w.WriteU16LE(1 * 4);
    w.WriteU16LE(0);
    w.WriteU16LE(0);
    w.WriteU32LE(HeaderSize + TableSize + ColourSize + MaskSize);
    w.WriteU32LE(22);

    // The colour image's header, its height doubled to cover the mask.
    w.WriteU32LE(HeaderSize);
    w.WriteU32LE(IconSide);
    w.WriteU32LE(2 * IconSide);
    w.WriteU16LE(1);
    w.WriteU16LE(4);
    w.WriteU32LE(0);           // no compression
    w.WriteU32LE(ColourSize);  // colour pixels only
    for (int i = 0; i < 4; ++i) w.WriteU32LE(0);

    for (std::uint32_t c : kStandardPalette16) {
        w.WriteU32LE(c & 0x00FFFFFFu);  // blue, green, red, a zero byte
    }

    // Rows bottom first; two pixels a byte, the left one in the high nibble.
    for (int y = IconSide - 1; y >= 0; --y) {
        for (int x = 0; x < IconSide; x += 2) {
            std::uint32_t a = icon.At(x, y), b = icon.At(x + 1, y);
            int hi = Transparent(a) ? 0 : NearestPaletteIndex(a & 0xFFFFFF);
            int lo = Transparent(b) ? 0 : NearestPaletteIndex(b & 0xFFFFFF);
            w.WriteU8(static_cast<std::uint8_t>((hi << 4) | lo));
        }
    }
    // The mask: one bit a pixel, the leftmost in the top bit, 1 where transparent.
    for (int y = IconSide - 1; y >= 0; --y) {
        for (int x = 0; x < IconSide; x += 8) {
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (Transparent(icon.At(x + k, y))) bits |= static_cast<std::uint8_t>(0x80 >> k);
            w.WriteU8(bits);
        }
    }
    return out;
}

}  // namespace icons
