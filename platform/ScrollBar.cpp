#include "platform/ScrollBar.h"

#include "platform/Controls.h"
#include "platform/Error.h"

namespace platform {

ScrollBar::ScrollBar(QWidget* parent, const std::string& name, int left, int top, int width, int height, int min,
                     int max)
    : QScrollBar(Qt::Horizontal, parent) {
    PlaceControl(this, name, left, top, width, height);
    setRange(min, max);
    setSingleStep(1);
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // valueChanged comes only when the value really changed, from the user or from code alike.
    connect(this, &QScrollBar::valueChanged, this, [this](int) { Invoke(this, OnChange); });
}

void ScrollBar::SetPosition(int position) { setValue(std::clamp(position, minimum(), maximum())); }

}  // namespace platform
