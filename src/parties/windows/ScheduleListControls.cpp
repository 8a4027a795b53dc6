#include "parties/windows/ScheduleListControls.h"

#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListControl.h"

#include <QLabel>

Q_DECLARE_METATYPE(ScheduleRow)

QLabel* MakeScheduleHeading(QWidget* window, const TwipsRect& place)
{
    auto* heading = MakeControlAt<QLabel>(window, "Label2", place);
    heading->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    return heading;
}

ListControl* MakeScheduleList(QWidget* window, const TwipsRect& place)
{
    auto* list = MakeControlAt<ListControl>(window, "List1", place);
    list->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // The line may run on past the columns shown (the change layout's key): it is not scrolled into
    // view, and the columns shown are never cut short for a mark that the line goes on.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideNone);
    return list;
}

void AppendScheduleRows(ListControl* list, const std::vector<ScheduleRow>& rows)
{
    list->ListBeginUpdate();
    for (const ScheduleRow& row : rows)
        list->ListAddItem(row.text, QVariant::fromValue(row));
    list->ListEndUpdate();
}

ScheduleRow ScheduleRowAt(const ListControl* list, int index)
{
    return list->ListItemData(index).value<ScheduleRow>();
}
