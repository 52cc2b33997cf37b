#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "platform/Canvas.h"
#include "base/Colour.h"

namespace platform {

// The desktop's 3D colours that bevels are painted with.
inline constexpr TColor clBtnHighlight = clWhite;
inline constexpr TColor clBtnShadow = clGray;

enum class Bevel { None, Raised, Lowered };

// A panel: a rectangle framed by an outer bevel, a border and an inner bevel, filled with its
// colour, with an optional centred caption; it also holds controls, placed inside it. Each
// bevel is BevelWidth rings of one pixel; a raised ring has the highlight on its left column
// and top row (but the last pixel of each) and the shadow on its right column and bottom row;
// a lowered ring swaps the two.
class Panel : public QWidget {
public:
    Panel(QWidget* parent, const std::string& name, int left, int top, int width, int height);

    TColor Color() const { return color_; }
    void SetColor(TColor colour);
    Bevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(Bevel bevel);
    Bevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(Bevel bevel);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    void SetFont(const TFont& font);
    void SetSize(int width, int height) { resize(width, height); }
    // Repaints at once, before returning.
    void Repaint() { repaint(); }

    // Paints the panel as it shows itself onto any canvas, its top-left corner at (x, y).
    void PaintTo(Canvas& canvas, int x, int y) const;

    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A press on the panel belongs to the panel, never to the screen beneath it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor color_ = clSilver;
    Bevel bevelOuter_ = Bevel::Raised;
    Bevel bevelInner_ = Bevel::None;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    std::string caption_;
    TFont font_;
};

}  // namespace platform
