/*
 * Turns a typed document into what posting needs: a balanced set of journal lines, the VAT
 * register lines, the due-date request and the deferred-VAT record. MakeDocumentDraft builds them
 * all from the same header and rows, with DocumentKind choosing the sides, the signs and the
 * optional parts. It writes nothing itself, but looking up the VAT account overwrites the shared
 * account buffer. The last two functions convert rows to their stored text form and back for
 * revisions.
 */
#include "documents/DocumentDraft.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"

namespace {

// A signed amount on the side given, a negative one on the other as its magnitude.
EntryDraftLine sideLine(const QString& account, Money amount, bool credited)
{
    // The comparison works as an exclusive or: a negative amount flips the side. With credited
    // true, -50.00 becomes a debit of 50.00; with credited false, it becomes a credit of 50.00.
    const bool credit = credited != (amount < Money());
    const Money magnitude = amount < Money() ? -amount : amount;
    return credit ? EntryDraftLine{account, {}, {}, magnitude} : EntryDraftLine{account, {}, magnitude, {}};
}

QString amountText(Money amount)
{
    return amount.isZero() ? QString() : DocumentAmountText(amount);
}

} // namespace

// An invoice of 122.00 with one row of 100.00 plus 22.00 VAT gives three lines: the party debited
// 122.00, the counter-account credited 100.00 and the VAT account credited 22.00. A kind with
// partyCredited swaps the sides.
DocumentDraft MakeDocumentDraft(const DocumentKind& kind, const DocumentHeader& header, const DocumentRows& rows)
{
    DocumentDraft draft;
    draft.kind = kind;
    draft.header = header;
    EntryDraft& entry = draft.entry;
    entry.registrationDate = header.registrationDate;
    entry.documentNumber = header.number;
    entry.documentDate = header.documentDate;
    entry.description = header.description;
    entry.linesAddWords = false;
    entry.kind = kind.entryKind;
    entry.origin = kind.origin;
    entry.vatRegister = header.vatRegister;

    // The party carries the total on its side as typed, a negative total too; the rows take the
    // other side.
    EntryDraftLine party{header.partyName, {}, {}, {}};
    (kind.partyCredited ? party.credit : party.debit) = header.total;
    if (kind.creditNote) {
        party.referredDate = header.creditedDate;
        party.referredNumber = header.creditedNumber;
    }
    entry.lines.push_back(party);
    const bool rowsCredited = !kind.partyCredited;
    for (const CounterAccountGroup& group : GroupByCounterAccount(rows)) {
        // A group whose amounts cancel out gets no journal line, and neither do rows without a
        // counter-account.
        if (!group.name.isEmpty() && !group.amount.isZero())
            entry.lines.push_back(sideLine(group.name, group.amount, rowsCredited));
    }
    Money taxable, vat;
    for (const DocumentRow& row : rows) {
        taxable += row.taxable;
        vat += row.vat;
    }
    if (!vat.isZero()) {
        // When the chart lacks the VAT account, its bare code stands in as the name, so the line
        // is kept rather than dropped and the entry does not lose its VAT.
        const QString vatAccount = FindAccountByCode(kind.vatAccount) == ArchiveStatus::Ok ? AccountArchive.Read.Name : kind.vatAccount;
        entry.lines.push_back(sideLine(vatAccount, vat, rowsCredited));
    }
    entry.rows = DocumentTypedRows(rows);

    // A credit note takes its amounts back out of the register and the party's due dates.
    for (const VatCodeGroup& group : GroupByVatCode(rows)) {
        // On a credit note, a group of 100.00 and 22.00 goes to the register as -100.00 and
        // -22.00, while the journal lines above keep their amounts and change sides instead.
        if (!group.taxable.isZero() || !group.vat.isZero())
            draft.registerLines.push_back(kind.creditNote ? VatCodeGroup{group.code, -group.taxable, -group.vat} : group);
    }
    draft.registerKey = RegisterAndNumber(header.vatRegister, header.number);
    const QString documentDate = DateToYmd(header.documentDate);
    if (kind.dueDates)
        draft.dueDates = DocumentDueDateRequest(kind, header);
    // The number and date take the same padded and "yyyymmdd" forms that recordKeys compares for
    // equality; another form here would leave the record unfound later.
    if (kind.deferredVat)
        draft.deferredVat = DeferredVatRequest{{header.vatRegister, FiveDigitNumber(header.number), documentDate}, taxable, vat, header.total};
    return draft;
}

DueDateRequest DocumentDueDateRequest(const DocumentKind& kind, const DocumentHeader& header)
{
    // The payment terms stay empty and `anew` false; a caller that wants either sets it on the
    // request afterwards.
    return DueDateRequest{header.partyName, kind.creditNote ? -header.total : header.total,
                          RegisterAndNumber(header.vatRegister, header.number), DateToYmd(header.documentDate)};
}

std::vector<EntryRowRecord> DocumentTypedRows(const DocumentRows& rows)
{
    std::vector<EntryRowRecord> typed;
    for (const DocumentRow& row : rows) {
        // Amounts on a row without a counter-account are not kept, so they do not come back in a
        // revision.
        if (row.counterAccount.isEmpty())
            continue;
        EntryRowRecord record;
        record.AccountName = row.counterAccount;
        record.TaxableOrDescription = amountText(row.taxable);
        record.VatCodeOrDebit = row.vatCode;
        record.VatOrCredit = amountText(row.vat);
        typed.push_back(record);
    }
    return typed;
}

DocumentRows DocumentRowsOfTyped(const std::vector<std::pair<QString, EntryRowRecord>>& typed)
{
    DocumentRows rows;
    std::size_t next = 0;
    for (const auto& [key, record] : typed) {
        // Further typed rows are ignored once every row of the document is filled.
        if (next == rows.size())
            break;
        // Names "", "Sales", "", "Fees" fill row 0 blank, row 1 with "Sales" and row 2 with
        // "Fees": `next` moves only for rows taken, so no gaps arise.
        if (next > 0 && record.AccountName.trimmed().isEmpty())
            continue;
        DocumentRow& row = rows[next++];
        row.counterAccount = record.AccountName;
        // Text that gives no amount is read as 0 instead of refusing the row.
        row.taxable = DocumentAmountOfText(record.TaxableOrDescription).value_or(Money());
        row.vatCode = record.VatCodeOrDebit;
        row.vat = DocumentAmountOfText(record.VatOrCredit).value_or(Money());
    }
    return rows;
}
