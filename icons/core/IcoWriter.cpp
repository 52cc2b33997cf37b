#include "icons/core/IcoWriter.h"

namespace icons {

const std::array<std::uint32_t, 16> StandardPalette16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

int NearestPaletteIndex(std::uint32_t rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        std::uint32_t p = StandardPalette16[static_cast<std::size_t>(i)];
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
    out.reserve(Ico16FileSize);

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

    for (std::uint32_t c : StandardPalette16) {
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

namespace icons {

std::vector<std::uint8_t> EncodeIconDib32(const ArgbImage& image) {
    const auto w = static_cast<std::uint32_t>(image.Width), h = static_cast<std::uint32_t>(image.Height);
    const std::uint32_t maskRow = (w + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    out.reserve(40 + std::size_t{w} * h * 4 + std::size_t{maskRow} * h);
    Put32(out, 40);
    Put32(out, w);
    Put32(out, 2 * h);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // no compression
    Put32(out, w * h * 4 + maskRow * h);
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    for (int y = image.Height - 1; y >= 0; --y)
        for (int x = 0; x < image.Width; ++x) Put32(out, image.At(x, y));  // 0xAARRGGBB is B, G, R, A in memory
    for (int y = image.Height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < image.Width; ++x)
            if (Transparent(image.At(x, y)))
                row[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

std::vector<std::uint8_t> WriteIcoFile(const std::vector<IcoFileImage>& images) {
    if (images.empty() || images.size() > 255) return {};
    for (const auto& i : images)
        if (i.Width < 1 || i.Width > 256 || i.Height < 1 || i.Height > 256) return {};
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(images.size()));
    std::uint64_t offset = 6 + 16 * images.size();
    for (const auto& i : images) {
        if (offset + i.Data.size() > 0xFFFFFFFFu) return {};
        out.push_back(static_cast<std::uint8_t>(i.Width & 0xFF));  // 256 is stored as 0
        out.push_back(static_cast<std::uint8_t>(i.Height & 0xFF));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<std::uint16_t>(i.BitCount));
        Put32(out, static_cast<std::uint32_t>(i.Data.size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += i.Data.size();
    }
    for (const auto& i : images) out.insert(out.end(), i.Data.begin(), i.Data.end());
    return out;
}

}  // namespace icons
