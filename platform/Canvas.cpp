#include "platform/Canvas.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace platform {

namespace {

QString StandInFamily(const std::string& name) {
    // Families the screens were designed with, mapped to metric-compatible or plain stand-ins
    // that Debian ships (fonts-liberation2).
    if (name == "MS Sans Serif" || name == "Arial" || name == "Helvetica") return "Liberation Sans";
    if (name == "Courier" || name == "Courier New") return "Liberation Mono";
    if (name == "Times New Roman" || name == "Times") return "Liberation Serif";
    if (name == "DodeziDIV") return "Liberation Serif";
    return QString::fromStdString(name);
}

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Building a font and its metrics costs more than drawing a short text; screens draw many
// texts in one font, so the last one is kept.
struct FontCache {
    TFont key;
    bool valid = false;
    QFont font;
    QFontMetrics metrics{QFont()};

    const FontCache& For(const TFont& f) {
        if (!valid || f.Name != key.Name || f.Height != key.Height || f.Bold != key.Bold || f.Italic != key.Italic ||
            f.Underline != key.Underline) {
            key = f;
            font = ToQFont(f);
            // Painted letters get the desktop's usual grey-scale smoothing; hinting keeps
            // them at the sizes and places the screens were laid out with.
            font.setStyleStrategy(QFont::NoSubpixelAntialias);
            metrics = QFontMetrics(font);
            valid = true;
        }
        return *this;
    }
};

class QtTextPainter final : public gfx::TextPainter {
public:
    void DrawText(const gfx::Surface& surface, int x, int y, const TFont& font, std::string_view text) override {
        if (surface.Empty()) return;
        const FontCache& cached = cache_.For(font);
        QPainter painter(&Wrap(surface));
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        painter.setFont(cached.font);
        painter.setPen(QColor::fromRgb(ToPixel(font.Color)));
        painter.drawText(QPoint(x, y + cached.metrics.ascent()), Utf8(text));
    }
    int TextWidth(const TFont& font, std::string_view text) override {
        return cache_.For(font).metrics.horizontalAdvance(Utf8(text));
    }
    int TextHeight(const TFont& font) override { return cache_.For(font).metrics.height(); }

private:
    // The canvas's pixels as a QImage, without a copy. The wrapper is kept while the canvas
    // draws on the same pixels, since an image's first QPainter costs more than short text.
    QImage& Wrap(const gfx::Surface& surface) {
        if (wrapped_.isNull() || wrapped_.constBits() != reinterpret_cast<const uchar*>(surface.Pixels) ||
            wrapped_.width() != surface.Width || wrapped_.height() != surface.Height ||
            wrapped_.bytesPerLine() != static_cast<qsizetype>(surface.Stride * 4)) {
            wrapped_ = QImage(reinterpret_cast<uchar*>(surface.Pixels), surface.Width, surface.Height,
                              static_cast<qsizetype>(surface.Stride * 4), QImage::Format_RGB32);
        }
        return wrapped_;
    }

    FontCache cache_;
    QImage wrapped_;
};

}  // namespace

QFont ToQFont(const TFont& font) {
    QFont f(StandInFamily(font.Name));
    f.setPixelSize(std::max(1, font.Height));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

gfx::TextPainter& QtText() {
    static QtTextPainter painter;
    return painter;
}

gfx::ConstSurface PixelsOf(const QImage& image) {
    if (image.isNull() || image.depth() != 32) return {};
    return {reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

Canvas::Canvas(QImage* surface) : image_(surface) { SetTextPainter(&QtText()); }

gfx::Surface Canvas::DeviceTarget() const {
    if (Prepare) Prepare();
    if (!device_ || device_->isNull()) return {};
    return {reinterpret_cast<std::uint32_t*>(device_->bits()), device_->width(), device_->height(),
            static_cast<std::ptrdiff_t>(device_->bytesPerLine() / 4)};
}

void Canvas::AttachDevice(QImage* device, int k) {
    device_ = device;
    gfx::Canvas::AttachDevice(DeviceTarget(), device ? k : 1);
}

gfx::Surface Canvas::Target() const {
    if (Prepare) Prepare();
    if (!image_ || image_->isNull()) return {};
    // bits() unshares the image from any copy made of it.
    return {reinterpret_cast<std::uint32_t*>(image_->bits()), image_->width(), image_->height(),
            static_cast<std::ptrdiff_t>(image_->bytesPerLine() / 4)};
}

void Canvas::Draw(int x, int y, const QImage& image) {
    if (image.format() == QImage::Format_RGB32) {
        gfx::Canvas::Draw(x, y, PixelsOf(image), gfx::SourceAlpha::Ignore);
    } else if (image.format() == QImage::Format_ARGB32) {
        gfx::Canvas::Draw(x, y, PixelsOf(image), gfx::SourceAlpha::Blend);
    } else if (!image.isNull()) {
        gfx::Canvas::Draw(x, y, PixelsOf(image.convertToFormat(QImage::Format_ARGB32)), gfx::SourceAlpha::Blend);
    }
}

void Canvas::CopyRect(int dx1, int dy1, int dx2, int dy2, const QImage& source, int sx1, int sy1, int sx2, int sy2) {
    if (source.format() == QImage::Format_RGB32) {
        gfx::Canvas::CopyRect(dx1, dy1, dx2, dy2, PixelsOf(source), sx1, sy1, sx2, sy2);
    } else {
        gfx::Canvas::CopyRect(dx1, dy1, dx2, dy2, PixelsOf(source.convertToFormat(QImage::Format_RGB32)), sx1, sy1, sx2,
                              sy2);
    }
}

}  // namespace platform
