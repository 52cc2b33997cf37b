/*
 * Paints a bevelled panel in software and turns mouse releases on it into OnClick. The setters
 * store a value and call update(), so several changes in a row can end in one repaint. That
 * repaint reaches paintEvent, which has PaintTo draw into an image and copies it to the widget;
 * PaintTo also serves other canvases directly.
 */
#include "platform/Panel.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "platform/Error.h"

namespace platform {

namespace {

// One ring with left column l, top row t, right column r and bottom row b, all inclusive.
void Ring(Canvas& canvas, int l, int t, int r, int b, TColor top, TColor bottom) {
    // Wide bevels on a small panel can shrink the ring past nothing; such rings are skipped.
    if (r < l || b < t) return;
    for (int y = t; y < b; ++y) canvas.SetPixel(l, y, top);
    for (int x = l; x < r; ++x) canvas.SetPixel(x, t, top);
    for (int y = t; y <= b; ++y) canvas.SetPixel(r, y, bottom);
    for (int x = l; x <= r; ++x) canvas.SetPixel(x, b, bottom);
}

}  // namespace

Panel::Panel(QWidget* parent, const std::string& name, int left, int top, int width, int height) : QWidget(parent) {
    setObjectName(QString::fromStdString(name));
    setAccessibleName(QString::fromStdString(name));
    setGeometry(left, top, width, height);
    // Qt need not clear the background first, because paintEvent covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Panel::SetColor(TColor colour) {
    color_ = colour;
    update();
}
void Panel::SetBevelOuter(Bevel bevel) {
    bevelOuter_ = bevel;
    update();
}
void Panel::SetBevelInner(Bevel bevel) {
    bevelInner_ = bevel;
    update();
}
void Panel::SetBevelWidth(int width) {
    bevelWidth_ = std::max(1, width);
    update();
}
void Panel::SetBorderWidth(int width) {
    borderWidth_ = std::max(0, width);
    update();
}
void Panel::SetCaption(const std::string& caption) {
    caption_ = caption;
    update();
}
void Panel::SetFont(const TFont& font) {
    font_ = font;
    update();
}

// Works inwards: each ring drawn moves l, t, r and b in by one pixel, and the fill takes what is
// left. A 100x40 panel at (0, 0) with a raised outer bevel of 1 and a border of 2 leaves columns 3
// to 96 and rows 3 to 36.
void Panel::PaintTo(Canvas& canvas, int x, int y) const {
    int l = x, t = y, r = x + width() - 1, b = y + height() - 1;
    auto rings = [&](int count, TColor top, TColor bottom) {
        for (int i = 0; i < count; ++i, ++l, ++t, --r, --b) Ring(canvas, l, t, r, b, top, bottom);
    };
    auto bevel = [&](Bevel kind) {
        if (kind == Bevel::Raised) rings(bevelWidth_, clBtnHighlight, clBtnShadow);
        if (kind == Bevel::Lowered) rings(bevelWidth_, clBtnShadow, clBtnHighlight);
    };
    bevel(bevelOuter_);
    rings(borderWidth_, color_, color_);
    bevel(bevelInner_);
    if (r >= l && b >= t) {
        canvas.Brush = {color_, BrushStyle::Solid};
        canvas.FillRect(l, t, r + 1, b + 1);
    }
    if (!caption_.empty()) {
        canvas.Font = font_;
        // The background mode is put back afterwards, but the caller's canvas keeps the Brush and
        // Font set here.
        bool wasTransparent = canvas.BkTransparent();
        canvas.SetBkTransparent(true);
        int tx = x + (width() - canvas.TextWidth(caption_)) / 2;
        int ty = y + (height() - canvas.TextHeight(caption_)) / 2;
        canvas.TextOut(tx, ty, caption_);
        canvas.SetBkTransparent(wasTransparent);
    }
}

void Panel::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_RGB32);
    Canvas canvas(&image);
    PaintTo(canvas, 0, 0);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

void Panel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void Panel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A press dragged off the panel before release is no click.
    if (rect().contains(event->position().toPoint())) Invoke(this, OnClick);
}

}  // namespace platform
