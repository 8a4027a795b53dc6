#pragma once

#include "core/windows/lists/ListViewControl.h"

#include <vector>

// The columns of the journal view: date, document number and date, protocol, description, account,
// debit and credit, each as wide as the longest text it can show and its heading in the list's font.
// The account card shows the same columns but the account.
enum class AccountColumn { Shown, Left };
std::vector<ListViewControl::Column> FittedJournalColumns(const ListViewControl* list, AccountColumn account);

// The pixels a window grows by to show every column of `list` whole, as far as the main window's
// area lets it (past that the list scrolls across); `window` is the list's window.
int GrowthShowingAllColumns(const QWidget* window, const ListViewControl* list);
