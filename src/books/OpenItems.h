#pragma once

#include "core/money/Money.h"
#include "journal/JournalListRows.h"

#include <QString>

#include <vector>

// The statement of a customer or supplier: its journal lines grouped by open item (the lines that
// share one open-item reference: the account, the document date and number), as the statement
// window and the statement print show them.

// Which items a statement shows: only those still open ("Partite aperte") or all ("Storico").
enum class StatementView { OpenItems, History };

struct OpenItem {
    JournalListRows lines;  // in the order of the reference index
    Money balance;          // debits less credits, to the cent
    // Open while its lines do not cancel out to the cent.
    bool open() const { return !balance.isZero(); }
};

struct AccountOpenItems {
    std::vector<OpenItem> items;  // in reference order: by document date, then document number
    bool whole = true;            // false when a read of the journal failed before the end
};

// Every item of the account `code`, however many lines: the lines whose reference begins with the
// code and whose account is that code; lines with an empty reference belong to no item. The
// journal is opened and closed here (its failures reported by the opening); a read that fails
// otherwise than at the end of the index is reported and leaves the items read so far, not whole.
AccountOpenItems ReadOpenItems(const QString& code);

// The rows a view shows: a separator row before each item shown, then its lines.
JournalListRows StatementRows(const AccountOpenItems& account, StatementView view);

// A statement line as the window's list shows it: document number in 7, document date,
// description in 36, debit and credit in 14 each (blank when 0), 9 blanks and the line's key.
// A separator row is a single blank.
QString StatementListLine(const JournalListRow& row);
