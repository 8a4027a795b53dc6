#pragma once

#include "documents/Collection.h"
#include "documents/CollectionCheck.h"

#include <optional>

// The revision of a registered collection or payment: the entry read back into what its window
// shows, checked, and replaced or removed by the journal posting engine, whole or not at all.
// The due dates are neither read nor written: the items the entry settled stay settled.

// A collection or payment as its revision window shows it, with the entry as it was read.
struct CollectionShown {
    LoadedEntry loaded;
    CollectionHeader header;
    CollectionRows rows;
    // The typed rows left no longer carry the entry's amounts and its lines could not be made into
    // rows.
    bool rowsLost = false;
};

// Reads the entry `entryNumber` (writes nothing): the header from its first line (the
// counter-account, with the amount on its debit for a collection, on its credit for a payment),
// the party from its second line, the rows from its typed rows: the first always, the later ones
// only with an invoice number (an on-account entry shows as a one-row collection). Typed rows that
// no longer carry the amounts of the entry's lines (lost, in part or whole, with a damaged
// archive) give way to rows made from the party's lines: one for each line of an amount, naming the invoice of its open
// item, with the discount of its discount line. Nothing when the entry has no line (reported).
std::optional<CollectionShown> LoadCollection(const CollectionKind& kind, const QString& entryNumber,
                                              const JournalPostingPositions& positions);

// The revision's checks in their order: the dates valid (CheckCollectionDates, in any order), the party, the amount not 0, the counter-account, a row
// with a discount but no amount, then the amount equal to the rows, refused ("SBILANCIO") with the
// difference cut to thousandths as a plain number.
std::optional<CollectionFault> CheckCollectionRevision(const CollectionChecks& checks, const CollectionHeader& header,
                                                       const CollectionRows& rows);

// The difference as the balance check shows it: one blank, then the number with a point and no
// trailing zeros (" 10.5").
QString RevisionImbalanceText(Money difference);

// Replaces the entry shown by the collection or payment the window holds now; refused with a
// message when another copy changed or removed it since it was read.
std::optional<PostedEntry> ReviseCollection(const CollectionKind& kind, const CollectionShown& shown, const CollectionHeader& header,
                                            const CollectionRows& rows, const JournalPostingPositions& positions);
