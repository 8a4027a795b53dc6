/*
 * Lists the open negative items of one account and deletes the ones handed back later. Each listed
 * line carries its whole ScheduleItem, so the deletion can compare what was shown with what is
 * stored by then. Items are deleted one by one, and a refused or failed one does not stop the
 * loop.
 */
#include "parties/CreditNoteItems.h"

#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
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
        // A settled item carries a settlement date; an amount of exactly zero is left out together
        // with the positive ones.
        if (!item.settlementDate.isEmpty() || item.amount >= 0)
            return;
        // The columns take 6 + 2 + 10 + 1 + 14 + 10 characters, so the key starts after the first
        // 43.
        const QString text = TextColumn(ScheduleInvoiceNumber(kind, item.reference), 6) + QStringLiteral("  ")
                           + DateColumn(item.documentDate) + u' ' + AmountColumn(item.amount, 14, QStringLiteral("##,###,##0.00"))
                           + QString(10, u' ') + item.key;
        lines.push_back({text, item});
    });
    return lines;
}

bool RemoveCreditNoteItems(ScheduleKind kind, const std::vector<ScheduleItem>& listed)
{
    bool all = true;
    for (const ScheduleItem& item : listed) {
        switch (DeleteScheduleItem(kind, item)) {
        case ItemWrite::Done:
        case ItemWrite::Removed:
            // This goes straight to the next item, past the line that clears `all`; the breaks
            // below leave only the switch and do reach it.
            continue;
        case ItemWrite::Changed:
            Beep();
            ShowMessage(CreditNoteItemChangedText(kind, item), MessageStyle::Exclamation, QStringLiteral("Errore"));
            break;
        case ItemWrite::Failed:
            ReportArchiveError(failedDeletion(kind));
            break;
        }
        all = false;
    }
    return all;
}

QString CreditNoteItemChangedText(ScheduleKind kind, const ScheduleItem& listed)
{
    return QStringLiteral("La nota di credito n. %1 del %2 è stata modificata da un'altra postazione dopo che è stata scelta: non è "
                          "stata eliminata e resta nello scadenzario com'è ora.")
        .arg(ScheduleInvoiceNumber(kind, listed.reference), YmdToDate(listed.documentDate));
}
