/*
 * Stacks two arrow buttons that step a position between Min and Max. Both go through Click, which
 * stores the new position before calling OnClick, so the handler already sees it; SetPosition
 * stores without calling OnClick.
 */
#include "platform/UpDown.h"

#include <algorithm>

#include <QToolButton>

#include "platform/Controls.h"
#include "platform/Error.h"

namespace platform {

UpDown::UpDown(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this)) {
    PlaceControl(this, name, left, top, width, height);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    up_->setAccessibleName(QString::fromStdString(name + " up"));
    down_->setAccessibleName(QString::fromStdString(name + " down"));
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Invoke(this, [this] { Click(UDBtnType::Next); }); });
    connect(down_, &QToolButton::clicked, this, [this] { Invoke(this, [this] { Click(UDBtnType::Prev); }); });
    resizeEvent(nullptr);
}

void UpDown::resizeEvent(QResizeEvent*) {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    // The lower button takes the odd pixel: a height of 25 splits into 12 and 13.
    down_->setGeometry(0, half, width(), height() - half);
}

// std::clamp needs ordered bounds, so a Max below Min counts as Min.
void UpDown::SetPosition(int position) { position_ = std::clamp(position, Min, std::max(Min, Max)); }

void UpDown::Click(UDBtnType button) {
    const int step = button == UDBtnType::Next ? Increment : -Increment;
    int next = position_ + step;
    // Wrapping drops the overshoot: with 0 to 10 and Increment 3, a step up from 9 gives 0, not 1.
    if (next > Max) next = Wrap ? Min : Max;
    else if (next < Min) next = Wrap ? Max : Min;
    position_ = next;
    if (OnClick) OnClick(button);
}

}  // namespace platform
