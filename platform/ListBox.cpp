/*
 * Passes the user's clicks and releases in a Qt list on to the handler members, by way of Invoke.
 * The event overrides let the base class work first, so a handler already sees the new ItemIndex.
 * No row-change signal is connected, which is why a selection made from code stays silent.
 */
#include "platform/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "platform/Controls.h"
#include "platform/Error.h"

namespace platform {

ListBox::ListBox(QWidget* parent, const std::string& name, int left, int top, int width, int height)
    : QListWidget(parent) {
    PlaceControl(this, name, left, top, width, height);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt emits itemClicked inside the base mouseReleaseEvent, so OnClick runs before OnMouseUp.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { Invoke(this, OnClick); });
}

void ListBox::SetItems(const std::vector<std::string>& items) {
    clear();
    // One insertion for the whole list: the view takes one rows-inserted notice, not one per item.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items) texts.append(QString::fromStdString(item));
    addItems(texts);
}

std::string ListBox::Item(int index) const {
    const QListWidgetItem* it = item(index);
    return it ? it->text().toStdString() : std::string();
}

void ListBox::SetItemGreyed(int index, bool greyed) {
    if (QListWidgetItem* it = item(index)) {
        if (greyed) it->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        else it->setData(Qt::ForegroundRole, QVariant());
    }
}

void ListBox::SetItemIndex(int index) {
    setCurrentRow(index);
    // For -1 there is no item: the selection is cleared and nothing scrolls.
    if (QListWidgetItem* it = item(index)) scrollToItem(it);
}

void ListBox::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    event->accept();
    Invoke(this, OnMouseUp);
}

void ListBox::keyReleaseEvent(QKeyEvent* event) {
    QListWidget::keyReleaseEvent(event);
    // A held key sends repeated releases; only the real one counts.
    if (event->isAutoRepeat()) return;
    Invoke(this, OnKeyUp);
}

}  // namespace platform
