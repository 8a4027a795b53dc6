/*
 * Reads the deferred-VAT archive in invoice-date order, keeps the records that pass a start date
 * and a collection filter, and turns each into eight display texts for a sheet.
 * DeferredVatPositionRows opens and closes the archive itself and works on its shared read buffer,
 * which the next VmxGet refills. FillDeferredVatPositionSheet then needs only the finished rows
 * and no archive. Headings and cells are tied by column position alone, so a change to the order
 * of one must be made to the other.
 */
#include "vat/DeferredVatPosition.h"

#include "accounts/AccountNames.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/NumberFormat.h"
#include "core/sheet/SheetModel.h"

namespace {

// The reads are reported under the position at which the archive reports its opening.
constexpr int ReadPosition = 9720;
const QString AmountPattern = QStringLiteral("###,###,##0.00");

bool listed(const DeferredVatRecord& record, const QString& from, DeferredVatFilter filter)
{
    // Both dates are year-first texts, so text order is date order: "20240131" sorts before
    // "20240201".
    if (record.DocumentDate < from)
        return false;
    switch (filter) {
    case DeferredVatFilter::Pending: return record.CollectionDate.isEmpty();
    case DeferredVatFilter::Collected: return !record.CollectionDate.isEmpty();
    case DeferredVatFilter::All: break;
    }
    return true;
}

} // namespace

const QStringList& DeferredVatPositionHeadings()
{
    static const QStringList headings{QStringLiteral("Data fatt."), QStringLiteral("Reg."),       QStringLiteral("Num."),
                                      QStringLiteral("Data incasso"), QStringLiteral("Cliente"),  QStringLiteral("Imponibile"),
                                      QStringLiteral("Iva"),          QStringLiteral("Totale fatt.")};
    return headings;
}

std::optional<std::vector<DeferredVatRow>> DeferredVatPositionRows(const QString& fromDate, DeferredVatFilter filter)
{
    OpenDeferredVatArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    const QString from = DateToYmd(fromDate);
    std::vector<DeferredVatRow> rows;
    AccountNames names;
    QString indexKey, primaryKey;
    DeferredVatRecord& record = DeferredVatArchive.Read;
    std::int16_t status = VmxGet(DeferredVatArchive.Handle, 3, ReadMode::Equal, from, indexKey, primaryKey, record);
    if (status == ArchiveStatus::NotFound)  // positioned before the first date from `from` on
        status = VmxGet(DeferredVatArchive.Handle, 3, ReadMode::Next, QString(), indexKey, primaryKey, record);
    // A refused record goes through continue, which still runs the Next read in the loop header.
    for (; status == ArchiveStatus::Ok; status = VmxGet(DeferredVatArchive.Handle, 3, ReadMode::Next, QString(), indexKey, primaryKey, record)) {
        if (!listed(record, from, filter))
            continue;
        rows.push_back({YmdToDate(record.DocumentDate), record.VatRegister, FormatNumber(record.DocumentNumber.toDouble(), QStringLiteral("#####")),
                        record.CollectionDate.isEmpty() ? QString() : YmdToDate(record.CollectionDate), names.name(record.CustomerCode),
                        FormatNumber(record.TaxableTotal, AmountPattern), FormatNumber(record.VatTotal, AmountPattern),
                        FormatNumber(record.InvoiceTotal, AmountPattern)});
    }
    // The loop ends at the first status that is not Ok. The two end-of-data statuses are tested
    // first, so ArchiveCallOk sees just the real failures, and a list without rows still counts as
    // a success.
    const bool read = status == ArchiveStatus::EndOfIndex || status == ArchiveStatus::NotFound
                      || ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::DeferredVatArchive, ReadPosition), status);
    CloseDeferredVatArchive();
    if (!read)
        return std::nullopt;
    return rows;
}

void FillDeferredVatPositionSheet(const std::vector<DeferredVatRow>& rows, sheet::SheetModel& sheet)
{
    const QStringList& headings = DeferredVatPositionHeadings();
    for (int col = 0; col < headings.size(); ++col)
        sheet.setCellText(1, col + 1, headings[col]);
    // Row 1 holds the headings, so the first record lands in row 2; the sheet counts from 1, the
    // lists from 0.
    int row = 1;
    for (const DeferredVatRow& cells : rows) {
        ++row;
        for (int col = 0; col < cells.size(); ++col)
            sheet.setCellText(row, col + 1, cells[col]);
    }
}
