#pragma once

#include "journal/JournalListRows.h"

#include <QString>
#include <QStringList>

// How each journal list lays out a row (JournalListRows.h). Amounts and dates take the Italian
// forms whatever the system locale. Every text is shown as typed, "&" included.

// The journal view's eight columns: date, number, document date, protocol, description, account,
// debit and credit. A separator row has every cell empty.
QStringList JournalViewCells(const JournalListRow& row);

// The fixed-width row of the journal review and of the single-line cancellation: day and month,
// document number and date, 27 characters of description, 30 of the account's name, debit and
// credit in 12 each, 13 blanks and then `tail` (the entry number, or the line's key). A separator
// row is a single blank.
QString JournalReviewRowText(const JournalListRow& row, const QString& tail);

// The row of the open-item reference change: document number in 7, document date, description
// in 36, debit and credit in 14 each. A separator row is a single blank.
QString OpenItemRowText(const JournalListRow& row);
