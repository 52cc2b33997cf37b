/*
 * Supplies a decoder that turns PNG bytes into a tightly packed ARGB pixel array, or nullopt when
 * Qt cannot read them.
 */
#include "platform/PngDecoder.h"

#include <QImage>

namespace platform {

gfx::PngDecoder QtPngDecoder() {
    return [](std::span<const std::uint8_t> data) -> std::optional<base::ArgbImage> {
        QImage image = QImage::fromData(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(data.size()),
                                        "PNG");
        if (image.isNull()) return std::nullopt;
        // Palette, grey and other layouts become 32 bits a pixel, which the QRgb row access below
        // depends on.
        image = image.convertToFormat(QImage::Format_ARGB32);
        base::ArgbImage out;
        out.Width = image.width();
        out.Height = image.height();
        out.Pixels.resize(static_cast<std::size_t>(out.Width) * out.Height);
        for (int y = 0; y < out.Height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < out.Width; ++x) out.Pixels[static_cast<std::size_t>(y) * out.Width + x] = row[x];
        }
        return out;
    };
}

}  // namespace platform
