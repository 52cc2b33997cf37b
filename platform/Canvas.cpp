#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

QString StandInFamily(const std::string& name) {
    // Families the screens were designed with, mapped to metric-compatible or plain stand-ins
    // that Debian ships (fonts-liberation2).
    if (name == "MS Sans Serif" || name == "Arial" || name == "Helvetica") return "Liberation Sans";
    if (name == "Courier" || name == "Courier New") return "Liberation Mono";
    if (name == "Times New Roman" || name == "Times") return "Liberation Serif";
    if (name == "DodeziDIV") return "Liberation Serif";
    return QString::fromStdString(name);
}

} // namespace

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

// Coverage of one operation over its bounding box: 0 untouched, 1 brush, 2 pen. Building the
// whole figure first means every pixel is written, or inverted, exactly once.
struct Canvas::Mask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> cells;

    Mask(int l, int t, int r, int b) : left(l), top(t), width(std::max(0, r - l)), height(std::max(0, b - t)),
        cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}
    std::uint8_t& At(int x, int y) { return cells[static_cast<std::size_t>(y - top) * width + (x - left)]; }
    bool Inside(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    void Set(int x, int y, std::uint8_t v) { if (Inside(x, y)) At(x, y) = v; }
};

namespace {

enum Kind { kRect = 0, kEllipse = 1, kRound = 2 };

// Pixels whose centres lie inside the shape of (l, t, r, b), r and b exclusive.
std::vector<std::uint8_t> ShapeCoverage(int kind, int l, int t, int r, int b, int cw, int ch, int& outW, int& outH) {
    int w = std::max(0, r - l), h = std::max(0, b - t);
    outW = w;
    outH = h;
    std::vector<std::uint8_t> cov(static_cast<std::size_t>(w) * h, 0);
    if (w == 0 || h == 0) return cov;
    if (kind == kRect) {
        std::fill(cov.begin(), cov.end(), 1);
        return cov;
    }
    // Decided at each pixel's centre, so that a figure is symmetric in its area and touches all
    // four sides of it. (Qt's aliased fills sample at pixel corners, which shifts them by half
    // a pixel.) Each row is one span, worked out for the upper half and mirrored.
    const double hw = w / 2.0, hh = h / 2.0;
    const double rx = kind == kEllipse ? hw : std::min(hw, std::max(0, cw) / 2.0);
    const double ry = kind == kEllipse ? hh : std::min(hh, std::max(0, ch) / 2.0);
    for (int y = 0; y < (h + 1) / 2; ++y) {
        // Distance into the corner zone, measured from the corner ellipse's centre.
        const double py = y + 0.5;
        const double dy = py < ry ? ry - py : 0.0;
        int start = 0;
        if (dy > 0) {
            const double t = dy / ry;
            const double reach = rx * std::sqrt(std::max(0.0, 1.0 - t * t));
            start = std::max(0, static_cast<int>(std::ceil(rx - reach - 0.5)));
        }
        const int end = w - start;  // exclusive, mirrored
        if (start >= end) continue;
        for (int row : {y, h - 1 - y}) {
            std::fill_n(cov.begin() + static_cast<std::ptrdiff_t>(row) * w + start, end - start, std::uint8_t{1});
        }
    }
    return cov;
}

double RayAngle(double cx, double cy, double x, double y) {
    double a = std::atan2(-(y - cy), x - cx);  // screen y grows downwards
    if (a < 0) a += 2 * kPi;
    return a;
}

} // namespace

int Canvas::Width() const { return surface_ ? surface_->width() : 0; }
int Canvas::Height() const { return surface_ ? surface_->height() : 0; }

void Canvas::ApplyMask(const Mask& mask, int penValue, TColor penColour, int brushValue, TColor brushColour, bool useMode) {
    if (!surface_) return;
    const bool invert = useMode && Pen.Mode == PenMode::Not;
    const std::uint32_t pen = ToPixel(penColour), brush = ToPixel(brushColour);
    const int x0 = std::max(0, mask.left), y0 = std::max(0, mask.top);
    const int x1 = std::min(surface_->width(), mask.left + mask.width);
    const int y1 = std::min(surface_->height(), mask.top + mask.height);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(surface_->scanLine(y));
        const std::uint8_t* m = &mask.cells[static_cast<std::size_t>(y - mask.top) * mask.width];
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t v = m[x - mask.left];
            if (v == 0) continue;
            if (invert) row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
            else if (v == penValue) row[x] = pen;
            else if (v == brushValue) row[x] = brush;
        }
    }
    Changed();
}

void Canvas::Span(int x1, int x2, int y, std::uint32_t pixel, bool invert) {
    if (y < 0 || y >= surface_->height()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, surface_->width());
    if (x1 >= x2) return;
    auto* row = reinterpret_cast<std::uint32_t*>(surface_->scanLine(y));
    if (invert) {
        for (int x = x1; x < x2; ++x) row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
    } else {
        std::fill(row + x1, row + x2, pixel);
    }
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
    if (!surface_ || Brush.Style == BrushStyle::Clear) return;
    const std::uint32_t brush = ToPixel(Brush.Color);
    for (int y = y1; y < y2; ++y) Span(x1, x2, y, brush, false);
    Changed();
}

void Canvas::ClosedFigure(int kind, int x1, int y1, int x2, int y2, int cw, int ch) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int p = std::max(1, Pen.Width);
    // A centred wide pen straddles the border; an inside-frame one lies within it.
    int ol = x1, ot = y1, orr = x2, ob = y2;
    if (Pen.Style == PenStyle::Solid && p > 1) {
        ol -= p / 2;
        ot -= p / 2;
        orr += (p - 1) / 2;
        ob += (p - 1) / 2;
    }
    if (kind == kRect) {
        // Rows of spans: the pen's band around, the brush inside; each pixel touched once.
        if (!surface_) return;
        const bool invert = Pen.Mode == PenMode::Not;
        const bool fill = Brush.Style == BrushStyle::Solid;
        const std::uint32_t pen = ToPixel(Pen.Color), brush = ToPixel(Brush.Color);
        for (int y = ot; y < ob; ++y) {
            if (y < ot + p || y >= ob - p || orr - ol <= 2 * p) {
                Span(ol, orr, y, pen, invert);
                continue;
            }
            Span(ol, ol + p, y, pen, invert);
            if (fill) Span(ol + p, orr - p, y, brush, invert);
            Span(orr - p, orr, y, pen, invert);
        }
        Changed();
        return;
    }
    Mask mask(ol, ot, orr, ob);
    int w, h;
    auto outer = ShapeCoverage(kind, ol, ot, orr, ob, cw, ch, w, h);
    int iw, ih;
    auto inner = ShapeCoverage(kind, ol + p, ot + p, orr - p, ob - p, cw, ch, iw, ih);
    const bool fill = Brush.Style == BrushStyle::Solid;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!outer[static_cast<std::size_t>(y) * w + x]) continue;
            const int ix = x - p, iy = y - p;
            const bool in = ix >= 0 && iy >= 0 && ix < iw && iy < ih && inner[static_cast<std::size_t>(iy) * iw + ix];
            mask.cells[static_cast<std::size_t>(y) * w + x] = in ? (fill ? 1 : 0) : 2;
        }
    }
    ApplyMask(mask, 2, Pen.Color, 1, Brush.Color, true);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) { ClosedFigure(kRect, x1, y1, x2, y2, 0, 0); }
void Canvas::Ellipse(int x1, int y1, int x2, int y2) { ClosedFigure(kEllipse, x1, y1, x2, y2, 0, 0); }
void Canvas::RoundRect(int x1, int y1, int x2, int y2, int cw, int ch) { ClosedFigure(kRound, x1, y1, x2, y2, cw, ch); }

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int p = std::max(1, Pen.Width);
    int ol = x1, ot = y1, orr = x2, ob = y2;
    if (Pen.Style == PenStyle::Solid && p > 1) {
        ol -= p / 2;
        ot -= p / 2;
        orr += (p - 1) / 2;
        ob += (p - 1) / 2;
    }
    Mask mask(ol, ot, orr, ob);
    int w, h, iw, ih;
    auto outer = ShapeCoverage(kEllipse, ol, ot, orr, ob, 0, 0, w, h);
    auto inner = ShapeCoverage(kEllipse, ol + p, ot + p, orr - p, ob - p, 0, 0, iw, ih);
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double start = RayAngle(cx, cy, x3 + 0.5, y3 + 0.5);
    const double end = RayAngle(cx, cy, x4 + 0.5, y4 + 0.5);
    double span = end - start;
    if (span <= 0) span += 2 * kPi;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!outer[static_cast<std::size_t>(y) * w + x]) continue;
            const int ix = x - p, iy = y - p;
            if (ix >= 0 && iy >= 0 && ix < iw && iy < ih && inner[static_cast<std::size_t>(iy) * iw + ix]) continue;
            double a = RayAngle(cx, cy, ol + x + 0.5, ot + y + 0.5) - start;
            if (a < 0) a += 2 * kPi;
            if (a <= span) mask.cells[static_cast<std::size_t>(y) * w + x] = 2;
        }
    }
    ApplyMask(mask, 2, Pen.Color, 1, Brush.Color, true);
}

namespace {

// Visits the points of a line from a to b, b itself excluded.
template <typename F>
void LinePoints(Point a, Point b, F&& visit) {
    int x = a.X, y = a.Y;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    while (!(x == b.X && y == b.Y)) {
        visit(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

} // namespace

void Canvas::Polyline(std::span<const Point> points) {
    if (points.size() < 2) return;
    const int p = std::max(1, Pen.Width);
    int l = points[0].X, t = points[0].Y, r = l, b = t;
    for (const auto& pt : points) {
        l = std::min(l, pt.X);
        t = std::min(t, pt.Y);
        r = std::max(r, pt.X);
        b = std::max(b, pt.Y);
    }
    // A wide pen straddles a line as it straddles a figure's border: p / 2 pixels before it,
    // the rest after, so an even width puts its extra pixel above and to the left.
    const int lo = p / 2, hi = p - 1 - lo;
    Mask mask(l - lo, t - lo, r + hi + 1, b + hi + 1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        LinePoints(points[i - 1], points[i], [&](int x, int y) {
            for (int yy = y - lo; yy <= y + hi; ++yy)
                for (int xx = x - lo; xx <= x + hi; ++xx) mask.Set(xx, yy, 2);
        });
    }
    penPos_ = points.back();
    ApplyMask(mask, 2, Pen.Color, 1, Brush.Color, true);
}

void Canvas::LineTo(int x, int y) {
    const Point pts[2] = {penPos_, {x, y}};
    Polyline(pts);
    penPos_ = {x, y};
}

namespace {

// Building a font and its metrics costs more than drawing a short text; screens draw many
// texts in one font, so the last one is kept.
struct FontCache {
    TFont key;
    bool valid = false;
    QFont font;
    QFontMetrics metrics{QFont()};

    const FontCache& For(const TFont& f) {
        if (!valid || f.Name != key.Name || f.Height != key.Height || f.Bold != key.Bold ||
            f.Italic != key.Italic || f.Underline != key.Underline) {
            key = f;
            font = ToQFont(f);
            metrics = QFontMetrics(font);
            valid = true;
        }
        return *this;
    }
};

const FontCache& CachedFont(const TFont& f) {
    static FontCache cache;
    return cache.For(f);
}

} // namespace

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (!surface_ || text.empty()) return;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const FontCache& cached = CachedFont(Font);
    const QFont& f = cached.font;
    const QFontMetrics& fm = cached.metrics;
    QPainter painter(surface_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    if (Brush.Style == BrushStyle::Solid && !bkTransparent_) {
        painter.fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()),
                         QColor::fromRgb(ToPixel(Brush.Color)));
    }
    painter.setFont(f);
    painter.setPen(QColor::fromRgb(ToPixel(Font.Color)));
    painter.drawText(QPoint(x, y + fm.ascent()), s);
    painter.end();
    penPos_ = {x + fm.horizontalAdvance(s), y};
    Changed();
}

int Canvas::TextWidth(const std::string& text) const {
    return CachedFont(Font).metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int Canvas::TextHeight(const std::string&) const { return CachedFont(Font).metrics.height(); }

TColor Canvas::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return clBlack;
    return FromPixel(reinterpret_cast<const std::uint32_t*>(surface_->constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, TColor colour) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return;
    reinterpret_cast<std::uint32_t*>(surface_->scanLine(y))[x] = ToPixel(colour);
    Changed();
}

void Canvas::Draw(int x, int y, const QImage& image) {
    if (!surface_) return;
    QPainter painter(surface_);
    painter.drawImage(QPoint(x, y), image);
    painter.end();
    Changed();
}

void Canvas::CopyRect(int dx1, int dy1, int dx2, int dy2, const QImage& source, int sx1, int sy1, int sx2, int sy2) {
    if (!surface_) return;
    QPainter painter(surface_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect target(dx1, dy1, dx2 - dx1, dy2 - dy1);
    const QRect from(sx1, sy1, sx2 - sx1, sy2 - sy1);
    // Parts of the source outside its image read as black, as from a surface that has nothing there.
    if (!source.rect().contains(from)) painter.fillRect(target, Qt::black);
    painter.drawImage(target, source, from);
    painter.end();
    Changed();
}

} // namespace platform
