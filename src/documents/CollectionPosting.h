#pragma once

#include "documents/Collection.h"

#include <optional>
#include <vector>

// Collections, payments and on-account amounts posted through the journal posting engine, whole
// or not at all: the entry and its typed rows, and in the same unit of work, each under its record
// lock, the open items they settle. The items chosen from the list are read again under the
// posting lock and once more under their own locks: one that another copy of the program settled,
// changed (its amount, due date, number or date) or removed since it was chosen refuses the
// posting with a message, nothing written. The chart and the counters must be open.

// Where one window reports its calls.
struct CollectionPositions {
    JournalPostingPositions journal;
    int itemRead = 0;   // an open item read again by its key
    int itemWrite = 0;  // an open item settled or given its residual
};

struct CollectionOutcome {
    std::optional<PostedEntry> posted;
    // Refused because a chosen item is no longer as it was chosen: the list is to be read again.
    bool itemsChanged = false;
};

// An open item chosen from the list, as it was read then, with the invoice it names (for the
// message).
struct ChosenItem {
    ScheduleItem item;
    QString invoiceNumber, invoiceDate;
};

// Posts a collection or payment and settles (member 6 = the registration date) the open item each
// row chose from the list, and, for a row typed, the open item of the party it names, whatever
// amount the row holds; a typed row naming no item settles nothing. A typed row naming several
// open items due that day (one invoice's, or documents' of one number and date) is refused,
// nothing written: the row is to be chosen from the list. Each item is settled as it was read,
// under its lock.
CollectionOutcome PostCollection(const CollectionKind& kind, const CollectionHeader& header, const CollectionRows& rows,
                                 const CollectionPositions& positions);

// Posts an on-account amount and gives the chosen item its residual and new due date ("dd/mm/yyyy"),
// keeping it open.
CollectionOutcome PostOnAccount(const CollectionKind& kind, const OnAccountAmount& amount, const ChosenItem& item,
                                Money residual, const QString& newDueDate, const CollectionPositions& positions);

// How a chosen item is no longer as it was chosen, by another copy of the program.
enum class ChosenItemChange { Settled, Changed, Removed };
// The message of a chosen item another copy of the program settled, changed or removed.
QString ChosenItemChangedText(const ChosenItem& item, ChosenItemChange change);
// The message of a typed row that names several open items.
QString RowNamesSeveralItemsText(const CollectionRow& row);
