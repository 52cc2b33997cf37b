#include "platform/SpeedButton.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

#include "platform/Bitmap.h"
#include "platform/Controls.h"
#include "platform/Error.h"

namespace platform {

SpeedButton::SpeedButton(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                         const std::string& hint)
    : QToolButton(parent) {
    PlaceControl(this, name, left, top, width, height);
    SetHint(this, hint);
    setAutoRaise(false);
    setIconSize(QSize(16, 16));
    setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
    connect(this, &QToolButton::clicked, this, [this] { Invoke(this, OnClick); });
}

void SpeedButton::SetGroupIndex(int group) {
    groupIndex_ = group;
    setCheckable(group != 0);
    if (group == 0) setChecked(false);
}

void SpeedButton::SetDown(bool down) {
    if (groupIndex_ == 0) return;
    if (down && parentWidget()) {
        // SpeedButton has no meta-object of its own, so findChildren<SpeedButton*> would hand back
        // every tool button of the parent; dynamic_cast keeps only the speed buttons.
        for (auto* child : parentWidget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            auto* other = dynamic_cast<SpeedButton*>(child);
            if (other && other != this && other->groupIndex_ == groupIndex_) other->setChecked(false);
        }
    }
    setChecked(down);
}

void SpeedButton::nextCheckState() {
    if (groupIndex_ == 0) return;
    if (!Down()) SetDown(true);
    else if (AllowAllUp) SetDown(false);
}

void SetGlyph(QAbstractButton* button, const base::ArgbImage& glyph) {
    if (glyph.Width <= 0 || glyph.Height <= 0) return;
    const QImage image = ToQImage(glyph);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
}

}  // namespace platform
