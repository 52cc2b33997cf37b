#include "platform/Desktop.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QScreen>

namespace platform::Desktop {

namespace {

QScreen* Primary() { return QGuiApplication::primaryScreen(); }

} // namespace

QSize Size() {
    QScreen* screen = Primary();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

int Width() { return Size().width(); }
int Height() { return Size().height(); }

QImage Grab(int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    auto blank = [&] {
        QImage out(width, height, QImage::Format_RGB32);
        out.fill(Qt::black);
        return out;
    };
    QScreen* screen = Primary();
    if (!screen) return blank();

    // The server refuses a read that reaches past the root window, so read only the part that
    // lies on the desktop and leave the rest black.
    const QRect wanted(left, top, width, height);
    const QRect part = wanted.intersected(screen->virtualGeometry());
    if (part.isEmpty()) return blank();

    // Window 0 is the whole desktop; coordinates are relative to this screen's origin.
    const QPoint origin = screen->geometry().topLeft();
    const QPixmap pixels = screen->grabWindow(0, part.x() - origin.x(), part.y() - origin.y(), part.width(), part.height());
    if (pixels.isNull()) return blank();
    QImage image = pixels.toImage();
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    // The usual case, all of it on the desktop: the read is the answer.
    if (part == wanted && image.size() == wanted.size()) return image;

    QImage out = blank();
    const int dx = part.x() - left;
    const int dy = part.y() - top;
    const int rows = std::min(image.height(), part.height());
    const int cols = std::min(image.width(), part.width());
    for (int y = 0; y < rows; ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        auto* dst = reinterpret_cast<std::uint32_t*>(out.scanLine(y + dy)) + dx;
        for (int x = 0; x < cols; ++x) dst[x] = src[x] | 0xFF000000u;
    }
    return out;
}

void Sync() { QGuiApplication::sync(); }

} // namespace platform::Desktop
