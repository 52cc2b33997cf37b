#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QToolButton;

namespace platform {

enum class UDBtnType { Next, Prev };

// Two arrow buttons that step a position between Min and Max: the upper one by Increment (Next),
// the lower one against it (Prev). A step past either end goes to the other end when Wrap is
// set, and stops at the end otherwise. OnClick runs after the position has changed.
class UpDown : public QWidget {
public:
    UpDown(QWidget* parent, const std::string& name, int left, int top, int width = 16, int height = 24);

    int Min = 0;
    int Max = 100;
    int Increment = 1;
    bool Wrap = false;
    int Position() const { return position_; }
    // Clamped to Min..Max; runs no handler.
    void SetPosition(int position);

    // What a click on one arrow does, as a user's click does it.
    void Click(UDBtnType button);

    std::function<void(UDBtnType button)> OnClick;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int position_ = 0;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace platform
