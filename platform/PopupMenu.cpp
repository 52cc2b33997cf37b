#include "platform/PopupMenu.h"

#include <QMenu>
#include <QWidget>

#include "platform/Error.h"

namespace platform {

void SetPopupMenu(QWidget* control, std::function<std::vector<MenuItem>()> items) {
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, control, [control, items](const QPoint& at) {
        const std::vector<MenuItem> list = items();
        if (list.empty()) return;
        // Shown without a loop of its own: the screen goes on reacting, and the menu goes when closed.
        auto* menu = new QMenu(control);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const MenuItem& item : list) {
            // "&" marks a shortcut letter in a menu; the caption is shown as it stands.
            QAction* action = menu->addAction(QString::fromStdString(item.Caption).replace('&', "&&"));
            QObject::connect(action, &QAction::triggered, control,
                             [control, onClick = item.OnClick] { Invoke(control, onClick); });
        }
        menu->popup(control->mapToGlobal(at));
    });
}

}  // namespace platform
