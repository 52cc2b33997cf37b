/*
 * Holds a 32-bit RGB image together with the canvas that draws on it, and moves pixels between Qt
 * images, plain ARGB images and BMP or PNG bytes. Each new image goes in through Adopt, which also
 * points the canvas at it. Saving encodes the whole image in memory before the file writer is
 * called. DrawPicture works without a Bitmap: it renders PNG or SVG bytes onto a transparent
 * square and returns the result through ToArgbImage.
 */
#include "platform/Bitmap.h"

#include "platform/Error.h"
#include "platform/Files.h"
#include "gfx/formats/Bmp.h"
#include "gfx/formats/Png.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace platform {

base::ArgbImage ToArgbImage(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    base::ArgbImage out{argb.width(), argb.height(), {}};
    // Rows are packed without padding, so row y starts at y * Width: in an image 3 wide, row 2
    // starts at index 6. Casting before multiplying keeps a large count out of int.
    out.Pixels.resize(static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height));
    for (int y = 0; y < out.Height; ++y)
        std::copy_n(reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y)), out.Width,
                    &out.Pixels[static_cast<std::size_t>(y) * out.Width]);
    return out;
}

// Pixels must hold at least Width * Height entries; the copy does not check.
QImage ToQImage(const base::ArgbImage& image) {
    QImage out(image.Width, image.Height, QImage::Format_ARGB32);
    for (int y = 0; y < image.Height; ++y)
        std::copy_n(&image.Pixels[static_cast<std::size_t>(y) * image.Width], image.Width,
                    reinterpret_cast<std::uint32_t*>(out.scanLine(y)));
    return out;
}

Bitmap::Bitmap() : Bitmap(0, 0) {}

// A negative size counts as 0, and a 0 in either direction leaves a null QImage, which SetSize and
// SaveToBytes test for.
Bitmap::Bitmap(int width, int height) {
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    Adopt(std::move(image));
}

Bitmap::Bitmap(const QImage& image) { Adopt(image.convertToFormat(QImage::Format_RGB32)); }

Bitmap::Bitmap(const base::ArgbImage& image) : Bitmap(image.Width, image.Height) {
    for (int y = 0; y < image.Height; ++y) {
        std::copy_n(&image.Pixels[static_cast<std::size_t>(y) * image.Width], image.Width,
                    reinterpret_cast<std::uint32_t*>(image_.scanLine(y)));
    }
}

// The canvas keeps a pointer to the member image_, not to its pixels, so the pointer stays good
// when the image is replaced. A memberwise copy of a Bitmap would draw on the original's image.
void Bitmap::Adopt(QImage image) {
    image_ = std::move(image);
    Canvas.Attach(&image_);
}

// Keeps the overlap at the top left without scaling: going from 10x10 to 15x5 keeps 10 columns of
// the first 5 rows and leaves columns 10 to 14 white.
void Bitmap::SetSize(int width, int height) {
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!image_.isNull()) {
        for (int y = 0; y < std::min(image.height(), image_.height()); ++y) {
            std::copy_n(reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y)),
                        std::min(image.width(), image_.width()), reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
        }
    }
    Adopt(std::move(image));
}

void Bitmap::LoadFromFile(const std::string& path) { LoadFromBytes(ReadWholeFile(path)); }

void Bitmap::LoadFromBytes(const std::vector<std::uint8_t>& bytes) {
    // Decoding and copying finish before Adopt, so bytes that fail to decode throw with the
    // current image unchanged.
    auto decoded = gfx::DecodeBmp(bytes);
    if (!decoded) throw Error(gfx::UserText(decoded.Error()));
    const base::ArgbImage& d = decoded.Value();
    QImage image(d.Width, d.Height, QImage::Format_RGB32);
    for (int y = 0; y < d.Height; ++y) {
        std::copy_n(&d.Pixels[static_cast<std::size_t>(y) * d.Width], d.Width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    }
    Adopt(std::move(image));
}

std::vector<std::uint8_t> Bitmap::SaveToBytes() const {
    if (image_.isNull()) return gfx::EncodeBmp24(0, 0, nullptr, 0);
    // The stride is passed in pixels, hence the division by 4 bytes.
    return gfx::EncodeBmp24(image_.width(), image_.height(), reinterpret_cast<const std::uint32_t*>(image_.constBits()),
                            static_cast<std::size_t>(image_.bytesPerLine() / 4));
}

void Bitmap::SaveToFile(const std::string& path) const { WriteFileAtomically(path, SaveToBytes()); }

// Gives an empty vector when Qt cannot write the image, a null image included.
std::vector<std::uint8_t> Bitmap::PngBytes() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // No alpha: the screen's pixels are opaque, and RGB keeps the file smaller.
    if (!image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}

void Bitmap::SavePngToFile(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = PngBytes();
    // Checked before writing, so a failed encoding does not replace an earlier file with an empty
    // one.
    if (bytes.empty()) throw Error(Format("Cannot create file %s", path));
    WriteFileAtomically(path, bytes);
}

}  // namespace platform

namespace platform {

std::optional<base::ArgbImage> DrawPicture(std::span<const std::uint8_t> bytes, int side) {
    if (side < 1 || bytes.empty()) return std::nullopt;
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // For side 32, a 64x16 picture becomes 32x8 at (0, 12). Smaller pictures are enlarged the same
    // way.
    const auto fitted = [side](QSizeF size) {
        size.scale(side, side, Qt::KeepAspectRatio);
        return QRectF((side - size.width()) / 2, (side - size.height()) / 2, size.width(), size.height());
    };
    if (gfx::HasPngSignature(bytes)) {
        QImage picture;
        if (!picture.loadFromData(data, "PNG") || picture.isNull()) return std::nullopt;
        const QRectF at = fitted(picture.size());
        // Scaled by Qt's smooth filter first: drawing a large picture straight into 32 pixels
        // would only sample it.
        painter.drawImage(at.topLeft(), picture.scaled(at.size().toSize().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                                       Qt::SmoothTransformation));
    } else {
        // Through Qt's SVG image plugin, loaded only when a picture is drawn: the desktop's
        // start-up does not pay for the SVG library.
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "svg");
        const QSize size = reader.canRead() ? reader.size() : QSize();
        // An unreadable SVG arrives here as the invalid default QSize, which also counts as empty.
        if (size.isEmpty()) return std::nullopt;
        const QRectF at = fitted(QSizeF(size));
        // Must be set before read(), so the vectors are rendered at the final size. A very thin
        // picture could round to 0 pixels, so each side is at least 1.
        reader.setScaledSize(at.size().toSize().expandedTo(QSize(1, 1)));
        const QImage picture = reader.read();
        if (picture.isNull()) return std::nullopt;
        painter.drawImage(at.topLeft(), picture);
    }
    // Ends painting before the square's pixels are read.
    painter.end();
    return ToArgbImage(square.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace platform
