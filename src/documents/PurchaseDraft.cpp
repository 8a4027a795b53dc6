/*
 * Turns a typed purchase document into a draft: the journal entry's lines, the VAT register lines
 * and the request for due dates. The supplier's line comes first, then costs, then VAT;
 * LoadPurchaseDocument relies on that first line to read the header back. It writes nothing to the
 * archives, and reads the chart only to name the fixed VAT accounts. LoadPurchaseDocument also
 * calls it to compare rebuilt rows with a booked entry.
 */
#include "documents/PurchaseDraft.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "documents/RowVat.h"

namespace {

// The name the chart gives a fixed account.
QString fixedAccountName(const QString& code)
{
    // When the look-up fails, the code itself stands in for the name, so the line still names an
    // account.
    return FindAccountByCode(code) == ArchiveStatus::Ok ? AccountArchive.Read.Name : code;
}

} // namespace

PurchaseDraft MakePurchaseDraft(const DocumentHeader& header, const QString& protocol, const DocumentRows& rows,
                                bool nonDeductibleToCost, const std::optional<CreditedInvoice>& credited, PurchaseDueDates dueDates)
{
    PurchaseDraft draft;
    draft.header = header;
    draft.protocol = protocol;
    draft.creditNote = credited.has_value();
    if (credited)
        draft.credited = *credited;
    EntryDraft& entry = draft.entry;
    entry.registrationDate = header.registrationDate;
    entry.documentNumber = header.number;
    entry.documentDate = header.documentDate;
    // Provisional: carryProtocol writes it again once the reservation has settled the number.
    entry.protocol = FiveDigitNumber(protocol);
    entry.description = header.description;
    entry.linesAddWords = false;
    entry.kind = draft.creditNote ? QStringLiteral("ca") : QStringLiteral("fa");
    entry.vatRegister = header.vatRegister;

    // An invoice debits costs and VAT, a credit note credits them; a negative amount goes to the
    // other side as its magnitude.
    const auto line = [&](const QString& account, Money amount, const QString& words = QString()) {
        if (draft.creditNote)
            amount = -amount;
        // The third value is the debit, the fourth the credit. An invoice's 100 is a debit of 100;
        // a credit note's 100 becomes -100, so a credit of 100; a credit note's -30 becomes 30, a
        // debit.
        return amount < Money() ? EntryDraftLine{account, words, {}, -amount} : EntryDraftLine{account, words, amount, {}};
    };
    // The supplier carries the total on its side, a negative total too; a credit note's line names
    // the invoice it credits, so that both fall under one open item.
    if (draft.creditNote)
        entry.lines.push_back({header.partyName, {}, header.total, {}, draft.credited.date, draft.credited.number});
    else
        entry.lines.push_back({header.partyName, {}, {}, header.total, {}, {}});
    // A named group can still come to zero, as with 50 and -50, and then gets no line.
    for (const CounterAccountGroup& group : GroupByCounterAccount(rows)) {
        if (!group.name.isEmpty() && !group.amount.isZero())
            entry.lines.push_back(line(group.name, group.amount));
    }
    Money deductible, nonDeductible;
    // The choice yields the sum itself, not a copy, so += adds to one of the two.
    for (const DocumentRow& row : rows)
        (NonDeductibleVatCode(row.vatCode) ? nonDeductible : deductible) += row.vat;
    if (!deductible.isZero())
        entry.lines.push_back(line(fixedAccountName(DeductibleVatAccount), deductible));
    if (!nonDeductible.isZero() && !nonDeductibleToCost)
        entry.lines.push_back(line(fixedAccountName(NonDeductibleVatAccount), nonDeductible));
    // Goes row by row because each amount follows its own row's counter-account; one sum could not
    // be split among them. A row of 100 plus 22 gives that account two debits, against the
    // supplier's credit of 122.
    if (!nonDeductible.isZero() && nonDeductibleToCost) {
        for (const DocumentRow& row : rows) {
            if (!row.vat.isZero() && NonDeductibleVatCode(row.vatCode))
                entry.lines.push_back(line(row.counterAccount, row.vat, NonDeductibleToCostWords));
        }
    }
    entry.rows = DocumentTypedRows(rows);

    // Copied by value, so the signs can be turned below. A group is dropped only when both its
    // amounts are zero.
    for (VatCodeGroup group : GroupByVatCode(rows)) {
        if (group.taxable.isZero() && group.vat.isZero())
            continue;
        if (draft.creditNote) {
            group.taxable = -group.taxable;
            group.vat = -group.vat;
        }
        draft.registerLines.push_back(group);
    }
    // OneAtSight is passed as the credit note flag, which negates the total.
    if (dueDates != PurchaseDueDates::None)
        draft.dueDates = PurchaseDueDateRequest(header, dueDates == PurchaseDueDates::OneAtSight);
    return draft;
}

DueDateRequest PurchaseDueDateRequest(const DocumentHeader& header, bool creditNote)
{
    // A credit note of 122 asks for -122. The date goes in as "yyyymmdd" and the number in six
    // digits, the form open item references use.
    return DueDateRequest{header.partyName, creditNote ? -header.total : header.total, SixDigitNumber(header.number),
                          DateToYmd(header.documentDate)};
}
