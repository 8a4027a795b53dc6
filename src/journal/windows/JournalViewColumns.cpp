#include "journal/windows/JournalViewColumns.h"

#include "core/windows/look/DialogLook.h"
#include "core/windows/lists/ItemTextRoom.h"

#include <QStyle>

#include <algorithm>

namespace {

// The longest text of each column: a date, a document number of six digits, a protocol of five, a
// description as the entry windows compose it (25 characters, a blank and 10 of the row's own
// words), an account's name of 30 characters and an amount of tens of millions.
struct ColumnDesign {
    const char* heading;
    Qt::Alignment alignment;
    QString longest;
};

const QString LongestAmount = QStringLiteral("99.999.999,99");
const ColumnDesign Columns[] = {{"Data", Qt::AlignLeft, QStringLiteral("00/00/0000")},
                                {"N. ", Qt::AlignRight, QStringLiteral("000000")},
                                {"Data doc.", Qt::AlignLeft, QStringLiteral("00/00/0000")},
                                {"Prot.", Qt::AlignRight, QStringLiteral("00000")},
                                {"Descrizione", Qt::AlignLeft, QString(36, u'M')},
                                {"Sottoconto", Qt::AlignLeft, QString(30, u'M')},
                                {"Dare", Qt::AlignRight, LongestAmount},
                                {"Avere", Qt::AlignRight, LongestAmount}};
constexpr int AccountColumnIndex = 5;

} // namespace

std::vector<ListViewControl::Column> FittedJournalColumns(const ListViewControl* list, AccountColumn account)
{
    std::vector<ListViewControl::Column> columns;
    int index = 0;
    for (const ColumnDesign& design : Columns) {
        if (index++ == AccountColumnIndex && account == AccountColumn::Left)
            continue;
        const QString heading = QLatin1String(design.heading);
        const int width = std::max(ItemWidthForText(list, design.longest), ItemWidthForText(list, heading));
        columns.push_back({heading, design.alignment, width});
    }
    return columns;
}

int GrowthShowingAllColumns(const QWidget* window, const ListViewControl* list)
{
    const int wanted = list->widthShowingAllColumns() - list->width();
    const int frame = 2 * window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    return std::clamp(MainAreaOnScreen().width() - frame - window->width(), 0, std::max(wanted, 0));
}
