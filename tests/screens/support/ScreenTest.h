#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include "platform/Form.h"

namespace testsupport {

// Shows a screen and lets its first paint run, as the event loop would after a handler returns.
inline void ShowAndPaint(platform::Form& form) {
    form.Show();
    (void)QTest::qWaitForWindowExposed(&form);
    QApplication::processEvents();
    QApplication::processEvents();
}

// Lets queued work (posted focus changes, paints) run.
inline void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A right click on a control, as the desktop reports it: gives the menu it opened, if any.
inline QMenu* RightClickMenu(QWidget* control) {
    const QPoint at = control->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &event);
    Settle();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The captions of a menu's items, submenus by their titles.
inline QStringList MenuCaptions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) captions << a->text();
    return captions;
}

// Chooses the item of this caption (the part before a shortcut's tab), as a click on it does,
// and closes the menus; false when the menu has no such item.
inline bool ChooseFromMenu(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions()) {
        if (a->text().section('\t', 0, 0) != caption) continue;
        a->trigger();
        menu->close();
        Settle();
        return true;
    }
    menu->close();
    Settle();
    return false;
}

}  // namespace testsupport
