#include "icons/core/IcoWriter.h"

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

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

bool Transparent(std::uint32_t argb) { return (argb >> 24) < 0x80; }

}  // namespace

std::vector<std::uint8_t> WriteIco16(const ArgbImage& source) {
    const ArgbImage icon = ScaleToIconSide(source);
    constexpr std::uint32_t HeaderSize = 40, TableSize = 64, ColourSize = 512, MaskSize = 128;
    std::vector<std::uint8_t> out;
    out.reserve(kIco16FileSize);

    // File header: reserved, type 1 (icon), one image.
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    // The entry: width, height, then the colour word (planes × bits of the colour image) in the
    // place of the colour count and reserved bytes, planes 0 and bits 0, size and offset.
    out.push_back(IconSide);
    out.push_back(IconSide);
    Put16(out, 1 * 4);
    Put16(out, 0);
    Put16(out, 0);
    Put32(out, HeaderSize + TableSize + ColourSize + MaskSize);
    Put32(out, 22);

    // The colour image's header, its height doubled to cover the mask.
    Put32(out, HeaderSize);
    Put32(out, IconSide);
    Put32(out, 2 * IconSide);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0);           // no compression
    Put32(out, ColourSize);  // colour pixels only
    for (int i = 0; i < 4; ++i) Put32(out, 0);

    for (std::uint32_t c : kStandardPalette16) {
        out.push_back(static_cast<std::uint8_t>(c & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
        out.push_back(0);
    }

    // Rows bottom first; two pixels a byte, the left one in the high nibble.
    for (int y = IconSide - 1; y >= 0; --y) {
        for (int x = 0; x < IconSide; x += 2) {
            std::uint32_t a = icon.At(x, y), b = icon.At(x + 1, y);
            int hi = Transparent(a) ? 0 : NearestPaletteIndex(a & 0xFFFFFF);
            int lo = Transparent(b) ? 0 : NearestPaletteIndex(b & 0xFFFFFF);
            out.push_back(static_cast<std::uint8_t>((hi << 4) | lo));
        }
    }
    // The mask: one bit a pixel, the leftmost in the top bit, 1 where transparent.
    for (int y = IconSide - 1; y >= 0; --y) {
        for (int x = 0; x < IconSide; x += 8) {
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k)
                if (Transparent(icon.At(x + k, y))) bits |= static_cast<std::uint8_t>(0x80 >> k);
            out.push_back(bits);
        }
    }
    return out;
}

}  // namespace icons
