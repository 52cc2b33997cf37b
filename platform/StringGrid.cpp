/*
 * Draws one row of equally wide cells and keeps one of them current. When the columns, the current
 * cell or the size change, UpdateScrollBar brings leftCol_ back into range and copies it to the
 * horizontal bar; a scroll by the user comes back through scrollContentsBy. Painting renders the
 * viewport into an image, with OnDrawCell filling in the visible cells, then copies it to the
 * screen. CellRect and ColAt use the same pitch, cell width plus line, so drawing and hit testing
 * agree.
 */
#include "platform/StringGrid.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/Controls.h"
#include "platform/Error.h"

namespace platform {

namespace {
constexpr int kLine = 1;
constexpr int kScrollBarHeight = 16;
constexpr TColor kLineColour = clSilver;
constexpr TColor kHighlight = RGB(0, 0, 128);
}  // namespace

StringGrid::StringGrid(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QAbstractScrollArea(parent) {
    PlaceControl(this, name, left, top, width, height);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setFixedHeight(kScrollBarHeight);
    horizontalScrollBar()->setSingleStep(1);
}

void StringGrid::SetColCount(int count) {
    colCount_ = std::max(1, count);
    // Shrinking from 10 columns to 4 moves a current column 7 to 3.
    col_ = std::min(col_, colCount_ - 1);
    leftCol_ = std::min(leftCol_, colCount_ - 1);
    UpdateScrollBar();
    viewport()->update();
}

void StringGrid::SetCol(int col) {
    // Out of range is ignored, not clamped, so the arrow keys can pass col_ - 1 or col_ + 1
    // unchecked at either end.
    if (col < 0 || col >= colCount_) return;
    col_ = col;
    MakeVisible(col);
    viewport()->update();
}

void StringGrid::SetDefaultColWidth(int width) {
    colWidth_ = std::max(1, width);
    UpdateScrollBar();
    viewport()->update();
}
void StringGrid::SetDefaultRowHeight(int height) {
    rowHeight_ = std::max(1, height);
    viewport()->update();
}

void StringGrid::SetScrollBars(GridScrollBars bars) {
    bars_ = bars;
    setHorizontalScrollBarPolicy(bars == GridScrollBars::Horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (bars == GridScrollBars::None) leftCol_ = 0;
    UpdateScrollBar();
    viewport()->update();
}

QRect StringGrid::CellRect(int col) const {
    const int x = (col - leftCol_) * (colWidth_ + kLine);
    return QRect(x, 0, colWidth_, rowHeight_);
}

std::optional<int> StringGrid::ColAt(int x, int y) const {
    if (x < 0 || y < 0 || y >= rowHeight_) return std::nullopt;
    const int pitch = colWidth_ + kLine;
    // With 64-pixel cells the pitch is 65: x = 63 is still the first visible cell, 64 its line, 65
    // the next cell.
    if (x % pitch >= colWidth_) return std::nullopt;  // on a grid line
    const int col = leftCol_ + x / pitch;
    if (col >= colCount_) return std::nullopt;
    return col;
}

// The last cell's line need not fit, hence the added kLine: 129 pixels hold two 64-pixel cells. At
// least 1 is given even when the viewport is narrower than a cell.
int StringGrid::VisibleCols() const { return std::max(1, (viewport()->width() + kLine) / (colWidth_ + kLine)); }

// Scrolls no further than needed: with 3 columns visible from 0, column 5 becomes the last whole
// one and leftCol_ turns 3.
void StringGrid::MakeVisible(int col) {
    if (col < leftCol_) leftCol_ = col;
    else if (col >= leftCol_ + VisibleCols()) leftCol_ = col - VisibleCols() + 1;
    if (bars_ == GridScrollBars::None) leftCol_ = 0;
    UpdateScrollBar();
}

void StringGrid::UpdateScrollBar() {
    QScrollBar* bar = horizontalScrollBar();
    const int maxLeft = std::max(0, colCount_ - VisibleCols());
    leftCol_ = std::clamp(leftCol_, 0, maxLeft);
    // Unblocked, setRange could clamp the bar's old value and, through scrollContentsBy, overwrite
    // leftCol_ before setValue passes it on.
    const QSignalBlocker block(bar);
    bar->setRange(0, bars_ == GridScrollBars::Horizontal ? maxLeft : 0);
    bar->setPageStep(VisibleCols());
    bar->setValue(leftCol_);
}

void StringGrid::scrollContentsBy(int, int) {
    // The deltas are not needed, as the bar already holds the new first column.
    leftCol_ = horizontalScrollBar()->value();
    viewport()->update();
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

QImage StringGrid::Render() {
    QImage image(viewport()->size(), QImage::Format_RGB32);
    image.fill(QColor::fromRgb(ToPixel(clWhite)));
    Canvas canvas(&image);
    for (int c = leftCol_; c < colCount_; ++c) {
        const QRect r = CellRect(c);
        if (r.left() >= image.width()) break;
        // The background is filled before OnDrawCell, so the owner draws over the highlight; the
        // brush is set again for the lines because the owner may have changed it.
        canvas.Brush = {c == col_ ? kHighlight : clWhite, BrushStyle::Solid};
        canvas.FillRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        if (OnDrawCell) Invoke(this, [&] { OnDrawCell(canvas, c, 0, r); });
        // The line after the cell, on its right and below it.
        canvas.Brush = {kLineColour, BrushStyle::Solid};
        // QRect::right() is left + width - 1, so the exclusive edges are added up by hand.
        canvas.FillRect(r.left() + r.width(), 0, r.left() + r.width() + kLine, r.height() + kLine);
        canvas.FillRect(r.left(), r.height(), r.left() + r.width() + kLine, r.height() + kLine);
        if (c == col_ && hasFocus()) {
            // A dotted focus mark just inside the cell.
            for (int x = r.left(); x < r.left() + r.width(); x += 2) {
                canvas.SetPixel(x, r.top(), clWhite);
                canvas.SetPixel(x, r.top() + r.height() - 1, clWhite);
            }
            for (int y = r.top(); y < r.top() + r.height(); y += 2) {
                canvas.SetPixel(r.left(), y, clWhite);
                canvas.SetPixel(r.left() + r.width() - 1, y, clWhite);
            }
        }
    }
    return image;
}

void StringGrid::paintEvent(QPaintEvent*) {
    const QImage image = Render();
    QPainter painter(viewport());
    painter.drawImage(0, 0, image);
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    const QPoint p = event->position().toPoint();
    // A click on a line or past the last column takes the focus but leaves the current column
    // alone.
    if (auto c = ColAt(p.x(), p.y())) SetCol(*c);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: SetCol(col_ - 1); break;
    case Qt::Key_Right: SetCol(col_ + 1); break;
    case Qt::Key_Home: SetCol(0); break;
    case Qt::Key_End: SetCol(colCount_ - 1); break;
    // Other keys return here so that the accept below does not override what the base class
    // decided.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The focus mark depends on hasFocus(), so the repaint is needed even when OnEnter is not run.
    viewport()->update();
    // Coming back with the whole window is no entry.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    Invoke(this, OnEnter);
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    // Mirrors focusInEvent, so switching windows or opening a popup runs neither OnExit nor
    // OnEnter.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    Invoke(this, OnExit);
}

}  // namespace platform
