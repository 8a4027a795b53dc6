#pragma once

#include "core/money/Money.h"
#include "journal/EntryDraft.h"
#include "parties/ScheduleItems.h"

#include <QString>
#include <array>

// Collections from customers and payments to suppliers of their open items: what sets the two
// apart, what the windows hand over, and the journal entry they post.

struct CollectionKind {
    ScheduleKind schedule;
    QString entryKind;          // journal member 13: "if" or "pf"
    bool partyCredited;         // a collection credits the customer, a payment debits the supplier
    QString discountAccount;    // "00020" discounts on sales, "00015" on purchases
    QString journalBookNumber;  // member 12 after the registration date; empty: the document number
    QString defaultsPrefix;     // the remembered counter-account: "IF" or "PF" and the party's code
};

const CollectionKind& CustomerCollection();
const CollectionKind& SupplierPayment();

// The fields above the rows, as typed; the amount to the cent.
struct CollectionHeader {
    QString registrationDate;  // "dd/mm/yyyy"
    QString documentNumber;
    QString documentDate;      // "dd/mm/yyyy"
    QString description;
    QString partyName;
    QString counterAccount;
    Money amount;
};

// One row of a collection: the invoice and due date it settles, as typed or taken from the list,
// the amount and the discount (negative: a surplus) as the fields show them and to the cent.
struct CollectionRow {
    QString invoiceNumber;
    QString invoiceDate;  // "dd/mm/yyyy", empty when not typed
    QString dueDate;      // "dd/mm/yyyy", empty when not typed
    QString amountText, discountText;
    Money amount, discount;
    // The open item chosen from the list for the row, as it was read then; none (no key) when typed.
    ScheduleItem item;
    bool operator==(const CollectionRow&) const = default;
};

constexpr int CollectionRowCount = 10;
using CollectionRows = std::array<CollectionRow, CollectionRowCount>;

// The amounts of the rows added up, discounts left out.
Money SumRowAmounts(const CollectionRows& rows);

// The entry of a collection or payment, in this order: the counter-account with the amount, one
// party line per row with an amount (collected from the customer, or paid to the supplier, on
// that invoice; a negative amount on the other side), then for each row with a discount the party
// line " (abbuono)" and the discount account's, then the same for the surpluses. The amounts of
// every line that is negative go on the other side as their magnitude, so the entry balances
// whenever the amount is the sum of the rows. The typed rows: every row with an amount typed.
EntryDraft MakeCollectionEntry(const CollectionKind& kind, const CollectionHeader& header, const CollectionRows& rows);

// The entry of an on-account amount on one item: the counter-account and the party with the
// amount, the party's line naming the invoice; its typed row the invoice, its date and the
// amount as shown.
struct OnAccountAmount {
    CollectionHeader header;
    QString amountText;
    QString invoiceNumber, invoiceDate;  // of the chosen item
};
EntryDraft MakeOnAccountEntry(const CollectionKind& kind, const OnAccountAmount& amount);

// Whether a row names the open item: the invoice numbers equal as numbers (the item's from its
// reference), the invoice date its document date and the due date its due date.
bool RowMatchesItem(const CollectionKind& kind, const CollectionRow& row, const ScheduleItem& item);
