#pragma once

#include <functional>
#include <string>

#include <QToolButton>

#include "base/Image.h"

class QAbstractButton;

namespace platform {

// A flat button with a picture that can stay down. GroupIndex 0 makes it an ordinary button;
// otherwise a click puts it down and brings up every other button of its group on the same
// parent, and a click on a button that is down brings it up only when AllowAllUp is set.
class SpeedButton : public QToolButton {
public:
    SpeedButton(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                const std::string& hint);

    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int group);
    bool AllowAllUp = false;

    bool Down() const { return isChecked(); }
    // Sets the state without a click: no OnClick; going down brings the group's others up.
    void SetDown(bool down);

    std::function<void()> OnClick;

protected:
    void nextCheckState() override;

private:
    int groupIndex_ = 0;
};

// Gives a button a drawn picture, transparent where its alpha is 0.
void SetGlyph(QAbstractButton* button, const base::ArgbImage& glyph);

}  // namespace platform
