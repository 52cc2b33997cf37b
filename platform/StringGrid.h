#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QAbstractScrollArea>
#include <QRect>

#include "platform/Canvas.h"

namespace platform {

enum class GridScrollBars { None, Horizontal };

// A grid of owner-drawn cells, one row high, with no fixed rows or columns: 1-pixel grid lines
// after every cell, a 2-pixel sunken frame, the current column drawn as selected. The owner
// draws each cell's content in OnDrawCell; the grid draws its lines and the focus mark.
class StringGrid : public QAbstractScrollArea {
public:
    StringGrid(QWidget* parent, const std::string& name, int left, int top, int width, int height);

    int ColCount() const { return colCount_; }
    // The grid always keeps at least one column.
    void SetColCount(int count);
    int Col() const { return col_; }
    void SetCol(int col);
    int LeftCol() const { return leftCol_; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    void SetScrollBars(GridScrollBars bars);
    void SetSize(int width, int height) { resize(width, height); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // Cell rectangle of a column in the grid's client (viewport) coordinates, right and bottom
    // exclusive; and the column under a client point, the inverse.
    QRect CellRect(int col) const;
    std::optional<int> ColAt(int x, int y) const;

    // Paints a column's cell: the canvas draws on the grid's viewport.
    std::function<void(Canvas& canvas, int col, int row, const QRect& rect)> OnDrawCell;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;

    // The viewport as the grid paints it now, for tests.
    QImage Render();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollBar();
    int VisibleCols() const;
    void MakeVisible(int col);

    int colCount_ = 1;
    int col_ = 0;
    int leftCol_ = 0;
    int colWidth_ = 64;
    int rowHeight_ = 24;
    GridScrollBars bars_ = GridScrollBars::None;
};

}  // namespace platform
