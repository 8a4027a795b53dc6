/*
 * Keeps two texts for a line: the item shows what ShownListText makes of it, while the line as
 * given stays in a data role and is what ListItemText returns. Keys go to list_events before the
 * list's own handling, double clicks after it.
 */
#include "core/windows/lists/ListControl.h"

#include "core/text/ListText.h"
#include "core/windows/lists/ListEvents.h"

#include <QStyle>

namespace {

constexpr int StoredTextRole = Qt::UserRole;
constexpr int LineDataRole = Qt::UserRole + 1;

} // namespace

ListControl::ListControl(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
}

int ListControl::ListTextLeft() const
{
    // The frame, then the margin the style keeps before an item's text.
    return frameWidth() + viewportMargins().left() + spacing() + style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

void ListControl::ListAddItem(const QString& line)
{
    auto* item = new QListWidgetItem(ShownListText(line));
    item->setData(StoredTextRole, line);
    addItem(item);
}

void ListControl::ListAddItem(const QString& line, const QVariant& data)
{
    ListAddItem(line);
    // Relies on the item just added being the last, so the list must stay unsorted.
    item(count() - 1)->setData(LineDataRole, data);
}

void ListControl::ListRemoveItem(int index)
{
    // takeItem() hands over ownership, hence the delete; an index outside the list yields null,
    // which delete ignores.
    delete takeItem(index);
}

void ListControl::ListClear()
{
    clear();
}

void ListControl::ListBeginUpdate()
{
    if (m_updates++ == 0)
        setUpdatesEnabled(false);
}

void ListControl::ListEndUpdate()
{
    // After two begins the count runs 2, 1, 0, and painting resumes at the second end; an end
    // without a begin is ignored.
    if (m_updates > 0 && --m_updates == 0)
        setUpdatesEnabled(true);
}

int ListControl::ListSelectedIndex() const
{
    // Reads the selection, not the current row, which can remain set after clearSelection().
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListControl::setListSelectedIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString ListControl::ListItemText(int index) const
{
    const QListWidgetItem* line = item(index);
    return line ? line->data(StoredTextRole).toString() : QString();
}

QVariant ListControl::ListItemData(int index) const
{
    const QListWidgetItem* line = item(index);
    return line ? line->data(LineDataRole) : QVariant();
}

QStringList ListControl::shownLines() const
{
    QStringList lines;
    for (int i = 0; i < count(); ++i)
        lines << item(i)->text();
    return lines;
}

void ListControl::keyPressEvent(QKeyEvent* event)
{
    // The list sees only keys that takeKey() turned down.
    if (!list_events::takeKey(*this, event))
        QListWidget::keyPressEvent(event);
}

void ListControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    list_events::doubleClicked(*this, event);
}
