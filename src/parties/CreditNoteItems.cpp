#include "parties/CreditNoteItems.h"

#include "core/isam/ArchiveCall.h"
#include "parties/OpenItemLines.h"
#include "parties/ScheduleChange.h"
#include "parties/ScheduleColumns.h"

namespace {

// Where a failed deletion is reported: 1810 "sd", 1811 "sf".
ArchiveCallSite failedDeletion(ScheduleKind kind)
{
    return {ArchiveOperation::Delete, ScheduleArchiveNumber(kind), kind == ScheduleKind::Supplier ? 1811 : 1810};
}

} // namespace

std::vector<CreditNoteLine> OpenCreditNoteItems(ScheduleKind kind, const QString& account)
{
    std::vector<CreditNoteLine> lines;
    ScanAccountItems(kind, account, [&](const ScheduleItem& item) {
        if (!item.settlementDate.isEmpty() || item.amount >= 0)
            return;
        const QString text = TextColumn(ScheduleInvoiceNumber(kind, item.reference), 6) + QStringLiteral("  ")
                           + DateColumn(item.documentDate) + u' ' + AmountColumn(item.amount, 14, QStringLiteral("##,###,##0.00"))
                           + QString(10, u' ') + item.key;
        lines.push_back({text, item.key});
    });
    return lines;
}

bool RemoveCreditNoteItems(ScheduleKind kind, const QStringList& keys)
{
    bool all = true;
    for (const QString& key : keys) {
        if (ArchiveCall(failedDeletion(kind), DeleteScheduleItem(kind, key)) != ArchiveStatus::Ok)
            all = false;
    }
    return all;
}
