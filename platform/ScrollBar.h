#pragma once

#include <functional>
#include <string>

#include <QScrollBar>

namespace platform {

// A horizontal scroll bar with the toolkit's rule: setting the position from code clamps it
// into the range and, only when it differs from the old one, runs OnChange at once, exactly
// as a move by the user does.
class ScrollBar : public QScrollBar {
public:
    ScrollBar(QWidget* parent, const std::string& name, int left, int top, int width, int height, int min = 0,
              int max = 100);
    int Position() const { return value(); }
    void SetPosition(int position);
    // How far a click on the track moves the position (1 until set).
    void SetLargeChange(int change) { setPageStep(change); }
    std::function<void()> OnChange;
};

}  // namespace platform
