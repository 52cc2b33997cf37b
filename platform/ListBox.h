#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QListWidget>

namespace platform {

// A list of text items with one selected item (ItemIndex, -1 for none). Setting ItemIndex from
// code runs no handler; a mouse button or key released in the list runs OnMouseUp or OnKeyUp
// after the list has moved its selection.
class ListBox : public QListWidget {
public:
    ListBox(QWidget* parent, const std::string& name, int left, int top, int width, int height);
    void SetItems(const std::vector<std::string>& items);
    int Count() const { return count(); }
    std::string Item(int index) const;
    int ItemIndex() const { return currentRow(); }
    void SetItemIndex(int index);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    // A greyed item stays in the list and can be clicked; it is drawn in grey.
    void SetItemGreyed(int index, bool greyed);

    std::function<void()> OnClick;
    std::function<void()> OnMouseUp;
    std::function<void()> OnKeyUp;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

}  // namespace platform
