#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QImage>

#include "base/Image.h"
#include "platform/Canvas.h"

namespace platform {

// A pixel image with a Canvas. Width and height may be set; new pixels are white.
// A picture's pixels between the Qt-free image and Qt's, alpha kept.
base::ArgbImage ToArgbImage(const QImage& image);
QImage ToQImage(const base::ArgbImage& image);

// An SVG or PNG file's picture drawn at `side` pixels: an SVG rendered at that size, a PNG
// scaled smoothly, the longer side fitted and centred on a transparent square. Nothing when the
// bytes do not decode.
std::optional<base::ArgbImage> DrawPicture(std::span<const std::uint8_t> bytes, int side);

class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height);
    explicit Bitmap(const QImage& image);
    // The image's colours; its alpha is dropped.
    explicit Bitmap(const base::ArgbImage& image);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    platform::Canvas Canvas;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    void SetSize(int width, int height);
    const QImage& Image() const { return image_; }

    // Reads a BMP file: "Cannot open file %s" when it cannot be read, "Bitmap image is not
    // valid" when it is no BMP this reader knows.
    void LoadFromFile(const std::string& path);
    void LoadFromBytes(const std::vector<std::uint8_t>& bytes);
    // The image as an uncompressed 24-bit BMP file.
    std::vector<std::uint8_t> SaveToBytes() const;
    // Writes SaveToBytes() through the atomic file writer: "Cannot create file %s" on failure,
    // and then no partial file and any earlier file intact.
    void SaveToFile(const std::string& path) const;
    // The image as a PNG file (Qt's libpng writer), through the same atomic writer and with the
    // same error.
    std::vector<std::uint8_t> PngBytes() const;
    void SavePngToFile(const std::string& path) const;

private:
    void Adopt(QImage image);
    QImage image_;
};

}  // namespace platform
