#include "platform/SpeedButton.h"

#include <QAbstractButton>
#include <QBitmap>
#include <QEvent>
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

void SetGlyph(QAbstractButton* button, const Bitmap& glyph) {
    const QImage& image = glyph.Image();
    if (image.isNull()) return;
    QPixmap pixmap = QPixmap::fromImage(image);
    const QRgb transparent = image.pixel(0, image.height() - 1);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(transparent, Qt::MaskInColor)));
    button->setIcon(QIcon(pixmap));
    button->setIconSize(image.size());
}

void SetGlyph(QAbstractButton* button, const base::ArgbImage& glyph) {
    if (glyph.Width <= 0 || glyph.Height <= 0) return;
    const QImage image = ToQImage(glyph);
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setIconSize(image.size());
}

namespace {

// Draws the picture as the button's first show begins, before the button's own show handling
// and its first paint, and then goes.
class GlyphOnShow : public QObject {
public:
    GlyphOnShow(QAbstractButton* button, std::function<void(Bitmap&)> draw)
        : QObject(button), button_(button), draw_(std::move(draw)) {}

    void Draw() {
        Bitmap glyph(16, 16);
        draw_(glyph);
        SetGlyph(button_, glyph);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == button_ && event->type() == QEvent::Show) {
            button_->removeEventFilter(this);
            Draw();
            deleteLater();
        }
        return false;
    }

private:
    QAbstractButton* button_;
    std::function<void(Bitmap&)> draw_;
};

}  // namespace

void SetGlyphWhenShown(QAbstractButton* button, std::function<void(Bitmap& glyph)> draw) {
    auto* pending = new GlyphOnShow(button, std::move(draw));
    if (button->isVisible()) {
        pending->Draw();
        delete pending;
        return;
    }
    button->installEventFilter(pending);
}

}  // namespace platform
