/*
 * Refills the list without calling OnChange, while SetItemIndex reaches it through Qt's index
 * signal, which comes only when the index really changes.
 */
#include "platform/ComboBox.h"

#include "platform/Controls.h"
#include "platform/Error.h"

namespace platform {

ComboBox::ComboBox(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QComboBox(parent) {
    PlaceControl(this, name, left, top, width, height > 0 ? height : 22);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (OnChange) Invoke(this, OnChange);
    });
}

void ComboBox::SetItems(const std::vector<std::string>& items) {
    // Clearing and the first addItem move the current index, which would otherwise call OnChange
    // midway.
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& item : items) addItem(QString::fromStdString(item));
    setCurrentIndex(items.empty() ? -1 : 0);
}

void ComboBox::SetItemIndex(int index) { setCurrentIndex(index); }

}  // namespace platform
