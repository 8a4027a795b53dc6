#include "documents/DocumentDraft.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"

namespace {

// A signed amount on its side: credit when positive, debit as its magnitude when negative.
EntryDraftLine creditLine(const QString& account, Money amount)
{
    return amount < Money() ? EntryDraftLine{account, {}, -amount, {}} : EntryDraftLine{account, {}, {}, amount};
}

QString amountText(Money amount)
{
    return amount.isZero() ? QString() : DocumentAmountText(amount);
}

} // namespace

DocumentDraft MakeDocumentDraft(const DocumentKind& kind, const DocumentHeader& header, const DocumentRows& rows)
{
    DocumentDraft draft;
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

    // The customer carries the total as its debit, a negative total too.
    entry.lines.push_back({header.partyName, {}, header.total, {}});
    for (const CounterAccountGroup& group : GroupByCounterAccount(rows)) {
        if (!group.name.isEmpty() && !group.amount.isZero())
            entry.lines.push_back(creditLine(group.name, group.amount));
    }
    Money vat;
    for (const DocumentRow& row : rows)
        vat += row.vat;
    if (!vat.isZero()) {
        const QString vatAccount = FindAccountByCode(kind.vatAccount) == ArchiveStatus::Ok ? AccountArchive.Read.Name : kind.vatAccount;
        entry.lines.push_back(creditLine(vatAccount, vat));
    }
    entry.rows = DocumentTypedRows(rows);

    for (const VatCodeGroup& group : GroupByVatCode(rows)) {
        if (!group.taxable.isZero() || !group.vat.isZero())
            draft.registerLines.push_back(group);
    }
    draft.registerKey = RegisterAndNumber(header.vatRegister, header.number);
    draft.dueDates = DueDateRequest{header.partyName, header.total, draft.registerKey, DateToYmd(header.documentDate)};
    return draft;
}

std::vector<EntryRowRecord> DocumentTypedRows(const DocumentRows& rows)
{
    std::vector<EntryRowRecord> typed;
    for (const DocumentRow& row : rows) {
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
        if (next == rows.size())
            break;
        if (next > 0 && record.AccountName.trimmed().isEmpty())
            continue;
        DocumentRow& row = rows[next++];
        row.counterAccount = record.AccountName;
        row.taxable = DocumentAmountOfText(record.TaxableOrDescription).value_or(Money());
        row.vatCode = record.VatCodeOrDebit;
        row.vat = DocumentAmountOfText(record.VatOrCredit).value_or(Money());
    }
    return rows;
}
