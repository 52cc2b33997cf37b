/*
 * Brings each added picture to ARGB32 at the list's size, so the stored images are uniform; an
 * index outside the list draws or deletes nothing.
 */
#include "platform/ImageList.h"

namespace platform {

void ImageList::AddIcon(const QImage& icon) {
    QImage image = icon.convertToFormat(QImage::Format_ARGB32);
    // Stretches without keeping proportions: a 64x32 icon in a 32x32 list is squeezed to half its
    // width.
    if (image.width() != width_ || image.height() != height_) image = image.scaled(width_, height_);
    images_.push_back(image);
}

QImage ImageList::GetIcon(int index) const {
    if (index < 0 || index >= Count()) return QImage();
    return images_[static_cast<std::size_t>(index)].copy();
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) return;
    canvas.Draw(x, y, images_[static_cast<std::size_t>(index)]);
}

void ImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    images_.erase(images_.begin() + index);
}

}  // namespace platform
