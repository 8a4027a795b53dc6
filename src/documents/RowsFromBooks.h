#pragma once

#include "documents/DocumentRows.h"
#include "journal/EntryDraft.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// A document whose typed rows the books no longer hold, wholly or in part (a damaged typed-rows
// archive rebuilt without them), shown again from what its rows posted: the journal lines of its
// counter-accounts and its VAT register lines, so that its revision, confirmed as shown, keeps it
// whole. What cannot be rebuilt is said in words when the revision is confirmed.

// What a document's rows posted, signed as the rows carry them.
struct BookedRows {
    // Each counter-account's line: the taxable amounts of its rows.
    std::vector<CounterAccountGroup> accounts;
    // Each register line: the taxable amounts and the VAT of its code's rows (a credit note's taken
    // back to its rows' signs).
    std::vector<VatCodeGroup> codes;
    // Purchases whose non-deductible VAT went to the counter-accounts: one line for each row that
    // carried it, the row's account and that VAT, in row order.
    std::vector<CounterAccountGroup> vatToCost;
};

// What the rows of a loaded document posted: its entry's counter-account lines, every line after
// the party's but those on the accounts `vatAccounts` (codes) and those whose description is the
// party line's followed by `toCostWords` (when not empty: the non-deductible VAT of one row, kept in
// `vatToCost`), an amount positive on the credit side when `rowsCredited`, on the debit side
// otherwise; and its register lines `registered` as the register keeps them, negated there when
// `registerNegated` (a credit note).
BookedRows BookedRowsOf(const LoadedEntry& entry, const QStringList& vatAccounts, bool rowsCredited, const QString& toCostWords,
                        const std::vector<VatCodeGroup>& registered, bool registerNegated);

// Rows that post exactly `booked`: the taxable amounts spread over the accounts and the codes in
// their order, in as few rows as that takes, each code's VAT over its rows in the proportion of
// their taxable amounts, and each non-deductible VAT that went to cost on a row of its own. None
// when nine rows cannot (more are needed, a code's VAT has no taxable amount beside it, or the
// amounts do not add up).
std::optional<DocumentRows> RowsOfBooked(const BookedRows& booked);

// What a posting of some rows would write: its journal lines and its register lines.
struct RowsPosting {
    std::vector<EntryDraftLine> lines;
    std::vector<VatCodeGroup> registerLines;
};

// The rows a revision shows of a document: its typed rows when they carry the amounts of the
// entry's journal lines (whatever became of their accounts' names); otherwise the rows rebuilt from
// `booked` when they post both the journal lines and `registered` (the register lines as the books
// hold them); otherwise the typed rows left, `lost`.
struct RowsShown {
    DocumentRows rows;
    bool lost = false;
};
RowsShown DocumentRowsShown(const LoadedEntry& entry, const BookedRows& booked, const std::vector<VatCodeGroup>& registered,
                            const std::function<RowsPosting(const DocumentRows&)>& posting);

inline const QString RowsLostText = QStringLiteral(
    "Le righe del documento non sono più negli archivi e non è possibile ricostruirle dalla prima nota: il documento resta "
    "com'era. Per registrarlo inserire di nuovo le righe.");

// The confirmation of a revision whose rows were `lost` and are still as they were shown
// (`asShown`): refused with the reason (beep, style 48, "Errore"). True when refused.
bool RefusedAsRowsLost(bool lost, bool asShown);
