#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

struct MenuItem {
    std::string Caption;
    std::function<void()> OnClick;
    // Where there are any, the item opens a menu of these instead.
    std::vector<MenuItem> Items{};
};

// A right click on the control opens a menu at the pointer. The items are asked for at that
// moment, so they always show the control's current values; no items, no menu.
void SetPopupMenu(QWidget* control, std::function<std::vector<MenuItem>()> items);

}  // namespace platform
