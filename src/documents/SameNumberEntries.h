#pragma once

#include "documents/DocumentDueDates.h"

#include <QString>
#include <vector>

// What the journal holds under a document's number and date besides the document's own entry:
// another document whose due dates the schedule keeps under the same reference, and the lines of
// collections, payments and credit notes that name the document's open item. The journal must be
// open. False when a read failed (reported).

// Whether the journal holds, in an entry other than `ownEntries`, a document of the party of
// `dueDates` (a sales invoice or a customer's credit note; a purchase invoice or a supplier's
// credit note with `supplier`) whose due dates go under the same reference and document date with
// the same sign: the same number (by its value) and date, and for a customer the same register.
[[nodiscard]] bool AnotherDocumentOfTheNumber(const DocumentDueDates& dueDates, bool supplier, const std::vector<QString>& ownEntries,
                                              bool& found);

// Whether lines of entries other than `ownEntries` name the open item `reference` (the account,
// the document date "yyyymmdd" and the six-digit number): collections, payments, amounts on
// account, credit notes. The party line of an invoice of that number and date names it as its own
// and is not counted.
[[nodiscard]] bool OtherEntriesNameTheItem(const QString& reference, const std::vector<QString>& ownEntries, bool& found);

// What lines of entries other than `ownEntries` and other than documents' (invoices, credit notes)
// took off the open item `reference`: collections, amounts on account and payments with their
// discounts, as the party's credits less its debits (its debits less its credits for a
// `supplier`), and the registration date ("yyyymmdd") of the last of them.
struct ItemCollections {
    Money amount;
    QString lastDate;
};
[[nodiscard]] bool CollectedOnTheItem(const QString& reference, const std::vector<QString>& ownEntries, bool supplier,
                                      ItemCollections& collected);

// Whether the journal holds a document of `kind` ("fa", "fv") under its own open item `reference`:
// its party line, wherever the lines of credit notes or payments naming the item stand among them.
[[nodiscard]] bool DocumentUnderItsItem(const QString& reference, const QString& kind, bool& found);

// The open item an invoice's lines name: the party's code, the document date "yyyymmdd" and the
// number in six digits.
QString OpenItemReferenceOf(const QString& partyCode, const QString& documentDate, const QString& number);
