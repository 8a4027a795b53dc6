#include "parties/OpenItemLines.h"

#include "core/text/NumericText.h"
#include "parties/ScheduleColumns.h"

#include <algorithm>

QString ScheduleInvoiceNumber(ScheduleKind kind, const QString& reference)
{
    const double number = LeadingNumberValue(reference.right(kind == ScheduleKind::Supplier ? 6 : 5));
    return QString::number(qint64(number));
}

bool SameDocumentReference(ScheduleKind kind, const QString& a, const QString& b)
{
    if (ScheduleInvoiceNumber(kind, a) != ScheduleInvoiceNumber(kind, b))
        return false;
    const auto registerOf = [](const QString& reference) { return reference.left(std::max<qsizetype>(0, reference.size() - 5)); };
    return kind == ScheduleKind::Supplier || registerOf(a) == registerOf(b);
}

QString OpenItemListLine(ScheduleKind kind, const ScheduleItem& item)
{
    return TextColumn(ScheduleInvoiceNumber(kind, item.reference), 6) + QStringLiteral("  ") + DateColumn(item.documentDate) + u' '
         + AmountColumn(item.amount, 14, QStringLiteral("##,###,##0.00")) + QString(3, u' ') + DateColumn(item.dueDate)
         + QString(10, u' ') + item.key;
}

std::vector<ScheduleItem> OpenAccountItems(ScheduleKind kind, const QString& account)
{
    std::vector<ScheduleItem> items;
    ScanAccountItems(kind, account, [&](const ScheduleItem& item) {
        if (item.settlementDate.isEmpty())
            items.push_back(item);
    });
    return items;
}

std::optional<ScheduleItem> ScheduleItemByKey(ScheduleKind kind, const QString& key)
{
    return OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) -> std::optional<ScheduleItem> {
        open();
        if (slot.Handle == 0)
            return std::nullopt;
        QString indexKey, primaryKey;
        auto& row = slot.Read;
        const std::int16_t status = VmxGet(slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, row);
        close();
        LastArchiveStatus = status;
        if (status != ArchiveStatus::Ok)
            return std::nullopt;
        return ScheduleItemOf(primaryKey, row);
    });
}
