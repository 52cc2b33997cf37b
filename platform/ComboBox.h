#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>

namespace platform {

// A drop-down list of fixed entries, one of them chosen.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, const std::string& name, int left, int top, int width, int height = 22);
    void SetItems(const std::vector<std::string>& items);
    int ItemIndex() const { return currentIndex(); }
    // Chooses an entry as the user would, OnChange included.
    void SetItemIndex(int index);

    // The user chose another entry.
    std::function<void()> OnChange;
};

}  // namespace platform
