#include "gfx/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gfx {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr std::uint8_t kBrushCell = 1;
constexpr std::uint8_t kPenCell = 2;

}  // namespace

// Coverage of one operation over its bounding box: 0 untouched, 1 brush, 2 pen. Building the
// whole figure first means every pixel is written, or inverted, exactly once.
struct Canvas::Mask {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> cells;

    Mask(int l, int t, int r, int b)
        : left(l), top(t), width(std::max(0, r - l)), height(std::max(0, b - t)),
          cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}
    std::uint8_t& At(int x, int y) { return cells[static_cast<std::size_t>(y - top) * width + (x - left)]; }
    bool Inside(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
    void Set(int x, int y, std::uint8_t v) {
        if (Inside(x, y)) At(x, y) = v;
    }
};

namespace {

// Pixels whose centres lie inside the shape of (l, t, r, b), r and b exclusive.
std::vector<std::uint8_t> ShapeCoverage(FigureKind kind, int l, int t, int r, int b, int cw, int ch, int& outW,
                                        int& outH) {
    int w = std::max(0, r - l), h = std::max(0, b - t);
    outW = w;
    outH = h;
    std::vector<std::uint8_t> cov(static_cast<std::size_t>(w) * h, 0);
    if (w == 0 || h == 0) return cov;
    if (kind == FigureKind::Rect) {
        std::fill(cov.begin(), cov.end(), 1);
        return cov;
    }
    // Decided at each pixel's centre, so that a figure is symmetric in its area and touches all
    // four sides of it. (Qt's aliased fills sample at pixel corners, which shifts them by half
    // a pixel.) Each row is one span, worked out for the upper half and mirrored.
    const double hw = w / 2.0, hh = h / 2.0;
    const double rx = kind == FigureKind::Ellipse ? hw : std::min(hw, std::max(0, cw) / 2.0);
    const double ry = kind == FigureKind::Ellipse ? hh : std::min(hh, std::max(0, ch) / 2.0);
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

}  // namespace

void Canvas::ApplyMask(const Surface& s, const Mask& mask) {
    if (s.Empty()) return;
    const bool invert = Pen.Mode == PenMode::Not;
    const std::uint32_t pen = ToPixel(Pen.Color), brush = ToPixel(Brush.Color);
    const int x0 = std::max(0, mask.left), y0 = std::max(0, mask.top);
    const int x1 = std::min(s.Width, mask.left + mask.width);
    const int y1 = std::min(s.Height, mask.top + mask.height);
    for (int y = y0; y < y1; ++y) {
        std::uint32_t* row = s.Row(y);
        const std::uint8_t* m = &mask.cells[static_cast<std::size_t>(y - mask.top) * mask.width];
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t v = m[x - mask.left];
            if (v == 0) continue;
            if (invert) row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
            else if (v == kPenCell) row[x] = pen;
            else if (v == kBrushCell) row[x] = brush;
        }
    }
    Changed();
}

namespace {

void Span(const Surface& s, int x1, int x2, int y, std::uint32_t pixel, bool invert) {
    if (y < 0 || y >= s.Height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s.Width);
    if (x1 >= x2) return;
    std::uint32_t* row = s.Row(y);
    if (invert) {
        for (int x = x1; x < x2; ++x) row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
    } else {
        std::fill(row + x1, row + x2, pixel);
    }
}

}  // namespace

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
    if (Brush.Style == BrushStyle::Clear) return;
    EachSurface([&](const Surface& s, int k) {
        const std::uint32_t brush = ToPixel(Brush.Color);
        for (int y = std::max(k * y1, 0); y < std::min(k * y2, s.Height); ++y) Span(s, k * x1, k * x2, y, brush, false);
    });
    Changed();
}

namespace {

// The area a closed figure's pen covers, k device pixels a pixel, and the pen's width there: a
// centred wide pen straddles the border; an inside-frame one lies within it.
struct PenBand {
    int Left, Top, Right, Bottom, Width;
};

PenBand PenBandOf(const TPen& pen, int x1, int y1, int x2, int y2, int k) {
    const int p = std::max(1, pen.Width);
    PenBand band{x1, y1, x2, y2, p};
    if (pen.Style == PenStyle::Solid && p > 1) {
        band.Left -= p / 2;
        band.Top -= p / 2;
        band.Right += (p - 1) / 2;
        band.Bottom += (p - 1) / 2;
    }
    return {band.Left * k, band.Top * k, band.Right * k, band.Bottom * k, p * k};
}

}  // namespace

void Canvas::ClosedFigure(FigureKind kind, int x1, int y1, int x2, int y2, int cw, int ch) {
    EachSurface([&](const Surface& s, int k) { Figure(s, k, kind, x1, y1, x2, y2, cw, ch); });
}

void Canvas::Figure(const Surface& s, int k, FigureKind kind, int x1, int y1, int x2, int y2, int cw, int ch) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // On a device surface the same figure, k device pixels a pixel: the pen's band is where it
    // is on the plain surface, and curves are worked out at the finer grid.
    const auto [ol, ot, orr, ob, p] = PenBandOf(Pen, x1, y1, x2, y2, k);
    cw *= k, ch *= k;
    if (kind == FigureKind::Rect) {
        // Rows of spans: the pen's band around, the brush inside; each pixel touched once.
        if (s.Empty()) return;
        const bool invert = Pen.Mode == PenMode::Not;
        const bool fill = Brush.Style == BrushStyle::Solid;
        const std::uint32_t pen = ToPixel(Pen.Color), brush = ToPixel(Brush.Color);
        for (int y = ot; y < ob; ++y) {
            if (y < ot + p || y >= ob - p || orr - ol <= 2 * p) {
                Span(s, ol, orr, y, pen, invert);
                continue;
            }
            Span(s, ol, ol + p, y, pen, invert);
            if (fill) Span(s, ol + p, orr - p, y, brush, invert);
            Span(s, orr - p, orr, y, pen, invert);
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
            mask.cells[static_cast<std::size_t>(y) * w + x] = in ? (fill ? kBrushCell : 0) : kPenCell;
        }
    }
    ApplyMask(s, mask);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) { ClosedFigure(FigureKind::Rect, x1, y1, x2, y2, 0, 0); }
void Canvas::Ellipse(int x1, int y1, int x2, int y2) { ClosedFigure(FigureKind::Ellipse, x1, y1, x2, y2, 0, 0); }
void Canvas::RoundRect(int x1, int y1, int x2, int y2, int cw, int ch) {
    ClosedFigure(FigureKind::Round, x1, y1, x2, y2, cw, ch);
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    EachSurface([&](const Surface& s, int k) {
        const auto [ol, ot, orr, ob, p] = PenBandOf(Pen, x1, y1, x2, y2, k);
        Mask mask(ol, ot, orr, ob);
        int w, h, iw, ih;
        auto outer = ShapeCoverage(FigureKind::Ellipse, ol, ot, orr, ob, 0, 0, w, h);
        auto inner = ShapeCoverage(FigureKind::Ellipse, ol + p, ot + p, orr - p, ob - p, 0, 0, iw, ih);
        const double cx = k * (x1 + x2) / 2.0, cy = k * (y1 + y2) / 2.0;
        const double start = RayAngle(cx, cy, k * (x3 + 0.5), k * (y3 + 0.5));
        const double end = RayAngle(cx, cy, k * (x4 + 0.5), k * (y4 + 0.5));
        double span = end - start;
        if (span <= 0) span += 2 * kPi;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!outer[static_cast<std::size_t>(y) * w + x]) continue;
                const int ix = x - p, iy = y - p;
                if (ix >= 0 && iy >= 0 && ix < iw && iy < ih && inner[static_cast<std::size_t>(iy) * iw + ix]) continue;
                double a = RayAngle(cx, cy, ol + x + 0.5, ot + y + 0.5) - start;
                if (a < 0) a += 2 * kPi;
                if (a <= span) mask.cells[static_cast<std::size_t>(y) * w + x] = kPenCell;
            }
        }
        ApplyMask(s, mask);
    });
}

namespace {

// Visits the points of a line from a to b, b itself excluded.
template <typename F>
void LinePoints(base::Point a, base::Point b, F&& visit) {
    int x = a.X, y = a.Y;
    const int dx = std::abs(b.X - a.X), dy = -std::abs(b.Y - a.Y);
    const int sx = a.X < b.X ? 1 : -1, sy = a.Y < b.Y ? 1 : -1;
    int err = dx + dy;
    while (!(x == b.X && y == b.Y)) {
        visit(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace

void Canvas::Polyline(std::span<const base::Point> points) {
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
    EachSurface([&](const Surface& s, int k) {
        Mask mask(k * (l - lo), k * (t - lo), k * (r + hi + 1), k * (b + hi + 1));
        const int side = k * p;
        for (std::size_t i = 1; i < points.size(); ++i) {
            // On a device surface the line runs on the finer grid; it stops where the pen's
            // square would reach into the end pixel, which is not drawn.
            const base::Point a = points[i - 1], e = points[i];
            const auto sign = [](int v) { return (v > 0) - (v < 0); };
            const base::Point from{k * a.X, k * a.Y};
            const base::Point to{k * e.X - (k - 1) * sign(e.X - a.X), k * e.Y - (k - 1) * sign(e.Y - a.Y)};
            LinePoints(from, to, [&](int x, int y) {
                for (int yy = y - k * lo; yy < y - k * lo + side; ++yy)
                    for (int xx = x - k * lo; xx < x - k * lo + side; ++xx) mask.Set(xx, yy, kPenCell);
            });
        }
        ApplyMask(s, mask);
    });
    penPos_ = points.back();
}

void Canvas::LineTo(int x, int y) {
    const base::Point pts[2] = {penPos_, {x, y}};
    Polyline(pts);
    penPos_ = {x, y};
}

void Canvas::TextOut(int x, int y, const std::string& text) {
    if (Target().Empty() || text.empty()) return;
    // Laid out by the plain surface's letters, so nothing moves on a device surface; its
    // letters are drawn at its own resolution.
    const int width = TextWidth(text);
    const int height = TextHeight(text);
    EachSurface([&](const Surface& s, int k) {
        if (Brush.Style == BrushStyle::Solid && !bkTransparent_) {
            const std::uint32_t brush = ToPixel(Brush.Color);
            for (int row = std::max(k * y, 0); row < std::min(k * (y + height), s.Height); ++row)
                Span(s, k * x, k * (x + width), row, brush, false);
        }
        if (!text_) return;
        TFont font = Font;
        font.Height *= k;
        text_->DrawText(s, k * x, k * y, font, text);
    });
    penPos_ = {x + width, y};
    Changed();
}

int Canvas::TextWidth(const std::string& text) const { return text_ ? text_->TextWidth(Font, text) : 0; }

int Canvas::TextHeight(const std::string&) const { return text_ ? text_->TextHeight(Font) : 0; }

TColor Canvas::Pixel(int x, int y) const {
    const Surface s = Target();
    if (s.Empty() || !s.Contains(x, y)) return clBlack;
    return FromPixel(s.Row(y)[x]);
}

void Canvas::SetPixel(int x, int y, TColor colour) {
    if (!Target().Contains(x, y)) return;
    EachSurface([&](const Surface& s, int k) {
        for (int yy = k * y; yy < std::min(k * (y + 1), s.Height); ++yy)
            std::fill(s.Row(yy) + k * x, s.Row(yy) + std::min(k * (x + 1), s.Width), ToPixel(colour));
    });
    Changed();
}

namespace {

// x * a / 255 rounded, in the form Qt's raster engine computes it for all four channels at
// once, so that images drawn here match what it drew pixel for pixel.
std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = (x & 0xFF00FFu) * a;
    t = (t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8;
    t &= 0xFF00FFu;
    x = ((x >> 8) & 0xFF00FFu) * a;
    x = x + ((x >> 8) & 0xFF00FFu) + 0x800080u;
    x &= 0xFF00FF00u;
    return x | t;
}

std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    return (ByteMul(p | 0xFF000000u, a) & 0x00FFFFFFu) | (a << 24);
}

// Straight-alpha source over an opaque destination.
std::uint32_t Over(std::uint32_t source, std::uint32_t dest) {
    const std::uint32_t a = source >> 24;
    if (a == 0xFF) return source;
    if (a == 0) return dest;
    return Premultiply(source) + ByteMul(dest, 0xFF - a);
}

}  // namespace

void Canvas::Draw(int x, int y, ConstSurface image, SourceAlpha alpha) {
    if (Target().Empty() || image.Empty()) return;
    // A picture keeps its pixels: on a device surface each becomes a k by k block.
    EachSurface([&](const Surface& s, int k) {
        const long long left = static_cast<long long>(k) * x, top = static_cast<long long>(k) * y;
        const int x0 = static_cast<int>(std::max(0LL, left)), y0 = static_cast<int>(std::max(0LL, top));
        const int x1 = static_cast<int>(std::min<long long>(s.Width, left + static_cast<long long>(k) * image.Width));
        const int y1 = static_cast<int>(std::min<long long>(s.Height, top + static_cast<long long>(k) * image.Height));
        for (int row = y0; row < y1; ++row) {
            const std::uint32_t* from = image.Row(static_cast<int>((row - top) / k));
            std::uint32_t* to = s.Row(row);
            if (k == 1 && alpha == SourceAlpha::Ignore) {
                std::copy(from + (x0 - left), from + (x1 - left), to + x0);
                continue;
            }
            for (int col = x0; col < x1; ++col) {
                const std::uint32_t p = from[(col - left) / k];
                to[col] = alpha == SourceAlpha::Ignore ? p : Over(p, to[col]);
            }
        }
    });
    Changed();
}

void Canvas::CopyRect(int dx1, int dy1, int dx2, int dy2, ConstSurface source, int sx1, int sy1, int sx2, int sy2) {
    EachSurface([&](const Surface& s, int k) {
        const int ex1 = k * dx1, ey1 = k * dy1, ex2 = k * dx2, ey2 = k * dy2;
        const int dw = ex2 - ex1, dh = ey2 - ey1, sw = sx2 - sx1, sh = sy2 - sy1;
        if (s.Empty() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
        const int x0 = std::max(0, ex1), y0 = std::max(0, ey1);
        const int x1 = std::min(s.Width, ex2), y1 = std::min(s.Height, ey2);
        for (int y = y0; y < y1; ++y) {
            // The source pixel under the centre of the destination pixel.
            const int sy = sy1 + static_cast<int>((2LL * (y - ey1) + 1) * sh / (2LL * dh));
            std::uint32_t* to = s.Row(y);
            const bool rowInside = sy >= 0 && sy < source.Height && !source.Empty();
            for (int x = x0; x < x1; ++x) {
                const int sx = sx1 + static_cast<int>((2LL * (x - ex1) + 1) * sw / (2LL * dw));
                to[x] = rowInside && sx >= 0 && sx < source.Width ? source.Row(sy)[sx] : 0xFF000000u;
            }
        }
    });
    Changed();
}

}  // namespace gfx
