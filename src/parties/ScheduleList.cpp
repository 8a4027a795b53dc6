/*
 * Turns the items of one schedule into the fixed-width text rows of a list. FillScheduleList scans
 * the items from a date on, drops the unlisted ones and has ScheduleListLine lay out each
 * remaining one, looking its account's name up as it goes. The layout decides both the widths and
 * the row limit, so a change to a column in the line needs the same change in the heading.
 */
#include "parties/ScheduleList.h"

#include "accounts/AccountNames.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateForms.h"
#include "core/text/ListText.h"
#include "parties/ScheduleColumns.h"

namespace {

constexpr int ViewLimit = 500;
constexpr int ChangeLimit = 1000;

} // namespace

QString ScheduleListHeading(ScheduleKind kind, ScheduleLayout layout)
{
    const QString name = kind == ScheduleKind::Supplier ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
    // The change layout's gap is two spaces longer, 5 against 3, because its reference column is 8
    // wide instead of 6.
    const QString gap = layout == ScheduleLayout::Change ? QStringLiteral("     ") : QStringLiteral("   ");
    return QStringLiteral(" N. e data fatt.") + gap + name.leftJustified(36) + QStringLiteral("Importo  Scadenza ");
}

QString ScheduleListLine(ScheduleKind kind, ScheduleLayout layout, const ScheduleItem& item, const QString& name)
{
    const bool change = layout == ScheduleLayout::Change;
    QString line = ReferenceColumn(item.reference, change ? 8 : 6) + u' ' + DateColumn(item.documentDate) + u' '
                 + TextColumn(name, 30) + AmountColumn(item.amount, 14) + u' ' + DateColumn(item.dueDate);
    if (kind == ScheduleKind::Supplier)
        line += u' ' + (change ? TextColumn(item.paymentKind, 2) : item.paymentKind.left(2));
    if (change)
        line += QString(kind == ScheduleKind::Supplier ? 7 : 9, u' ') + item.key;
    return line;
}

std::vector<ScheduleRow> FillScheduleList(ScheduleKind kind, const QString& fromDate, ScheduleLayout layout)
{
    const QString from = DateToYmd(fromDate);
    const int limit = layout == ScheduleLayout::Change ? ChangeLimit : ViewLimit;
    std::vector<ScheduleRow> rows;
    AccountNames names;
    bool first = true;
    int counted = 0;
    ShowHourglassPointer();
    ScanByDueDate(kind, from, [&](const ScheduleItem& item) {
        // The item due on the from-date itself, which the look-up finds, is not counted.
        const bool uncounted = first && item.dueDate == from;
        // Cleared before the listing test, so an unlisted first item also uses up the exemption.
        // In the view, a listed first item due on the from-date gives up to 501 rows, otherwise
        // 500.
        first = false;
        if (!ScheduleItemListed(kind, item))
            return true;
        rows.push_back({DoubledAmpersands(ScheduleListLine(kind, layout, item, names.name(item.account))), item});
        if (!uncounted)
            ++counted;
        return counted < limit;
    });
    ShowArrowPointer();
    return rows;
}
