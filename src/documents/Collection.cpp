/*
 * Turns the typed fields of a collection or payment into a journal entry that the posting code can
 * write. CollectionKind supplies the differences between the two directions, so the same builders
 * serve both: entryOf starts the entry with its head and counter-account line, and the two Make
 * functions append party lines, discount lines and typed rows. Nothing here checks that the entry
 * balances.
 */
#include "documents/Collection.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/text/NumericText.h"
#include "parties/OpenItemLines.h"

namespace {

// `amount` on the debit side, or, negative, on the credit side as its magnitude.
EntryDraftLine sideLine(const QString& account, Money amount, bool debit)
{
    // Minus 5 on the debit side becomes 5 on the credit side, so no line carries a negative
    // figure.
    if (amount < Money()) {
        amount = -amount;
        debit = !debit;
    }
    EntryDraftLine line{account, {}, {}, {}, {}, {}};
    (debit ? line.debit : line.credit) = amount;
    return line;
}

// The party's line of a row: it names the row's invoice, "000000" when none was typed.
EntryDraftLine partyLine(const QString& party, Money amount, bool debit, const CollectionRow& row)
{
    EntryDraftLine line = sideLine(party, amount, debit);
    line.referredDate = row.invoiceDate;
    line.referredNumber = row.invoiceNumber.isEmpty() ? QStringLiteral("0") : row.invoiceNumber;
    return line;
}

// The counter-account line goes in here, which makes it the first line of each entry; callers
// append theirs after it.
EntryDraft entryOf(const CollectionKind& kind, const CollectionHeader& header)
{
    EntryDraft entry;
    entry.registrationDate = header.registrationDate;
    entry.documentNumber = header.documentNumber;
    entry.documentDate = header.documentDate;
    entry.description = header.description;
    entry.linesAddWords = false;
    entry.kind = kind.entryKind;
    entry.journalBookNumber = kind.journalBookNumber;
    // The counter-account takes the money in on a collection and gives it out on a payment.
    entry.lines.push_back(sideLine(header.counterAccount, header.amount, kind.partyCredited));
    return entry;
}

} // namespace

const CollectionKind& CustomerCollection()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const CollectionKind kind{ScheduleKind::CustomerRemittance, QStringLiteral("if"), true, QStringLiteral("00020"), {},
                                     QStringLiteral("IF")};
    return kind;
}

const CollectionKind& SupplierPayment()
{
    static const CollectionKind kind{ScheduleKind::Supplier, QStringLiteral("pf"), false, QStringLiteral("00015"),
                                     QStringLiteral("99999"), QStringLiteral("PF")};
    return kind;
}

Money SumRowAmounts(const CollectionRows& rows)
{
    Money sum;
    for (const CollectionRow& row : rows)
        sum += row.amount;
    return sum;
}

// A collection of 100 with a discount of 5 on one row gives: counter-account debit 100, party
// credit 100, party credit 5, discount account debit 5.
EntryDraft MakeCollectionEntry(const CollectionKind& kind, const CollectionHeader& header, const CollectionRows& rows)
{
    EntryDraft entry = entryOf(kind, header);
    const bool partyDebited = !kind.partyCredited;
    for (const CollectionRow& row : rows) {
        if (!row.amount.isZero())
            entry.lines.push_back(partyLine(header.partyName, row.amount, partyDebited, row));
    }
    bool discounts = false;
    for (const CollectionRow& row : rows)
        discounts = discounts || !row.discount.isZero();
    // The account is looked up only when some row has a discount; otherwise the name stays empty
    // and is never used.
    const QString discountAccount = discounts ? AccountNameOrCode(kind.discountAccount) : QString();
    // A discount settles the invoice as the amount does; a surplus (negative) the other way.
    for (const bool surplus : {false, true}) {
        // The first pass takes discounts above 0, the second those below 0, so surpluses follow
        // all discounts whatever the row order.
        for (const CollectionRow& row : rows) {
            if (row.discount.isZero() || (row.discount < Money()) != surplus)
                continue;
            EntryDraftLine party = partyLine(header.partyName, row.discount, partyDebited, row);
            party.description = QStringLiteral(" (abbuono)");
            entry.lines.push_back(party);
            // Opposite side to the party's line, so each pair balances by itself. For a surplus
            // sideLine flips both: on a collection, -5 debits the party 5 and credits this account
            // 5.
            entry.lines.push_back(sideLine(discountAccount, row.discount, !partyDebited));
        }
    }
    for (const CollectionRow& row : rows) {
        // Tests the text, not the amount: a row typed as zero is kept here although it produced no
        // line above.
        if (row.amountText.isEmpty())
            continue;
        EntryRowRecord typed;
        // The record's fields are reused for collections: invoice number, invoice date, amount and
        // discount, in that order. MakeOnAccountEntry fills them the same way, without the
        // discount.
        typed.AccountName = row.invoiceNumber;
        typed.TaxableOrDescription = row.invoiceDate;
        typed.VatCodeOrDebit = row.amountText;
        typed.VatOrCredit = row.discountText;
        entry.rows.push_back(typed);
    }
    return entry;
}

EntryDraft MakeOnAccountEntry(const CollectionKind& kind, const OnAccountAmount& amount)
{
    EntryDraft entry = entryOf(kind, amount.header);
    // A row with just the invoice is enough, since partyLine reads nothing else from it.
    CollectionRow row;
    row.invoiceNumber = amount.invoiceNumber;
    row.invoiceDate = amount.invoiceDate;
    entry.lines.push_back(partyLine(amount.header.partyName, amount.header.amount, !kind.partyCredited, row));
    EntryRowRecord typed;
    typed.AccountName = amount.invoiceNumber;
    typed.TaxableOrDescription = amount.invoiceDate;
    typed.VatCodeOrDebit = amount.amountText;
    entry.rows.push_back(typed);
    return entry;
}

// Typed dates are converted to the item's stored form before they are compared; every part must
// agree.
bool RowMatchesItem(const CollectionKind& kind, const CollectionRow& row, const ScheduleItem& item)
{
    // A number typed in a row says no register: the item's number, date and due date choose it.
    return SameDocument(kind.schedule, DueDateIdentity(kind.schedule, item.account, item.reference, item.documentDate),
                        {item.account, row.invoiceNumber, std::nullopt, DateToYmd(row.invoiceDate)})
        && item.dueDate == DateToYmd(row.dueDate);
}
