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
// the same sign: the same number and date, and for a customer the same register.
[[nodiscard]] bool AnotherDocumentOfTheNumber(const DocumentDueDates& dueDates, bool supplier, const std::vector<QString>& ownEntries,
                                              bool& found);

// Whether lines of entries other than `ownEntries` name the open item `reference` (the account,
// the document date "yyyymmdd" and the six-digit number).
[[nodiscard]] bool OtherEntriesNameTheItem(const QString& reference, const std::vector<QString>& ownEntries, bool& found);

// The open item an invoice's lines name: the party's code, the document date "yyyymmdd" and the
// number in six digits.
QString OpenItemReferenceOf(const QString& partyCode, const QString& documentDate, const QString& number);

// Inside the unit of a revision of an invoice whose lines named the open item `old` and now name
// `corrected`: when they differ in number or date only (the party the same) and lines of entries
// other than `ownEntries` name the old one
// (its collections or payments, credit notes), the user is told after the unit that those stay on
// the old number and date, and how to join them to the invoice. False when the journal could not
// be read (reported).
[[nodiscard]] bool SayLinesLeftOnTheOldItem(const QString& old, const QString& corrected, bool supplier,
                                            const std::vector<QString>& ownEntries);
