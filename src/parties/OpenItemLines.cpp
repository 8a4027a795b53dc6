/*
 * Reads the open schedule items of a customer or supplier, lays them out as list lines and decides
 * whether two records name the same document. The sources hold a document's number and register in
 * different forms, so each is first turned into a DocumentIdentity, and SameDocument compares
 * those. References are cut from the right, where the number sits at a fixed width.
 */
#include "parties/OpenItemLines.h"

#include "core/text/NumericText.h"
#include "parties/ScheduleColumns.h"

#include <algorithm>

QString ScheduleInvoiceNumber(ScheduleKind kind, const QString& reference)
{
    // A customer's "100123" loses its register digit and gives 123; a supplier's "000123" also
    // gives 123. A reference shorter than the cut is used whole.
    const double number = LeadingNumberValue(reference.right(kind == ScheduleKind::Supplier ? 6 : 5));
    return QString::number(qint64(number));
}

DocumentIdentity DueDateIdentity(ScheduleKind kind, const QString& party, const QString& reference, const QString& documentDate)
{
    if (kind == ScheduleKind::Supplier)
        return {party, reference.right(6), std::nullopt, documentDate};
    // Without the max, a reference under five characters would give left() a negative length, and
    // left() then returns the whole string as the register.
    return {party, reference.right(5), reference.left(std::max<qsizetype>(0, reference.size() - 5)), documentDate};
}

DocumentIdentity JournalLineIdentity(const JournalLineRecord& line, bool withRegister)
{
    return {line.AccountCode, line.DocumentNumber, withRegister ? std::optional(line.VatRegister) : std::nullopt, line.DocumentDate};
}

DocumentIdentity DeferredVatIdentity(const DeferredVatRecord& record)
{
    return {record.CustomerCode, record.DocumentNumber, record.VatRegister, record.DocumentDate};
}

DocumentIdentity OpenItemIdentity(const QString& reference)
{
    // The last 14 characters are an eight-digit date and a six-digit number: "0001220240305000123"
    // has 19, so the party is the first five, "00012".
    const qsizetype party = std::max<qsizetype>(0, reference.size() - 14);
    return {reference.left(party), reference.right(6), std::nullopt, reference.mid(party, 8)};
}

bool SameDocument(ScheduleKind kind, const DocumentIdentity& a, const DocumentIdentity& b)
{
    const auto value = [](const QString& number) { return qint64(LeadingNumberValue(number)); };
    // An unknown register on either side counts as a match, and for suppliers it is not compared
    // at all.
    const bool registers = kind == ScheduleKind::Supplier || !a.vatRegister || !b.vatRegister || *a.vatRegister == *b.vatRegister;
    return a.party == b.party && value(a.number) == value(b.number) && a.documentDate == b.documentDate && registers;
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
        // Put back after the close, so that the status left for the caller is that of the read.
        LastArchiveStatus = status;
        if (status != ArchiveStatus::Ok)
            return std::nullopt;
        return ScheduleItemOf(primaryKey, row);
    });
}
