#pragma once

#include <vector>

#include <QImage>

#include "platform/Canvas.h"

namespace platform {

// A list of same-sized images with transparency, grown one image at a time.
class ImageList {
public:
    ImageList(int width = 32, int height = 32) : width_(width), height_(height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    // Appends a copy, scaled to the list's size if it differs.
    void AddIcon(const QImage& icon);
    // A copy of image `index`; a null image when there is none.
    QImage GetIcon(int index) const;
    // Draws image `index` with its transparency; nothing when there is no such image.
    void Draw(Canvas& canvas, int x, int y, int index) const;
    void Delete(int index);
    void Clear() { images_.clear(); }

private:
    int width_, height_;
    std::vector<QImage> images_;
};

}  // namespace platform
