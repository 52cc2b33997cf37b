#include "platform/PopupMenu.h"

#include <QMenu>
#include <QWidget>

#include "platform/Error.h"

namespace platform {

namespace {

void AddItems(QMenu& menu, QWidget* control, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        // "&" marks a shortcut letter in a menu; the caption is shown as it stands.
        const QString caption = QString::fromStdString(item.Caption).replace('&', "&&");
        if (!item.Items.empty()) {
            AddItems(*menu.addMenu(caption), control, item.Items);
            continue;
        }
        QAction* action = menu.addAction(caption);
        QObject::connect(action, &QAction::triggered, control,
                         [control, onClick = item.OnClick] { Invoke(control, onClick); });
    }
}

}  // namespace

void SetPopupMenu(QWidget* control, std::function<std::vector<MenuItem>()> items) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, items](const QPoint& at) {
        const std::vector<MenuItem> list = items();
        if (list.empty()) return;
        // Shown without a loop of its own: the screen goes on reacting, and the menu goes when closed.
        auto* menu = new QMenu(control);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        AddItems(*menu, control, list);
        menu->popup(control->mapToGlobal(at));
    });
}

}  // namespace platform
