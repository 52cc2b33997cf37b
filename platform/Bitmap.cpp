#include "platform/Bitmap.h"

#include <QBuffer>

#include "platform/Error.h"
#include "platform/Files.h"

namespace platform {

Bitmap::Bitmap() : Bitmap(0, 0) {}

Bitmap::Bitmap(int width, int height) {
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    Adopt(std::move(image));
}

Bitmap::Bitmap(const QImage& image) { Adopt(image.convertToFormat(QImage::Format_RGB32)); }

void Bitmap::Adopt(QImage image) {
    image_ = std::move(image);
    Canvas.Attach(&image_);
}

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
    QImage image;
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' ||
        !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP")) {
        throw Error("Bitmap image is not valid");
    }
    Adopt(image.convertToFormat(QImage::Format_RGB32));
}

std::vector<std::uint8_t> Bitmap::SaveToBytes() const {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

void Bitmap::SaveToFile(const std::string& path) const { WriteFileAtomically(path, SaveToBytes()); }

} // namespace platform
