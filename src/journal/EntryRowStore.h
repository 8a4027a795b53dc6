#pragma once

#include "core/entry/EntryRowCheck.h"
#include "journal/EntryDraft.h"

#include <QString>
#include <array>
#include <optional>

// The rows a generic entry window keeps while the user types: 100 rows of account name,
// additional description, debit and credit, shown 20 at a time on five pages. A value reaches a
// row only when its field is left; the check and the posting read the rows, never the fields.
struct StoredEntryRow {
    QString account;
    QString description;
    double debit = 0;
    double credit = 0;
};

class EntryRowStore {
public:
    static constexpr int Rows = 100;
    static constexpr int RowsPerPage = 20;
    static constexpr int Pages = Rows / RowsPerPage;

    // `empty` is what an unused row holds as account name and description: the revision window
    // keeps a single blank there.
    explicit EntryRowStore(QString empty = QString());

    void clear();
    StoredEntryRow& operator[](int row) { return m_rows[std::size_t(row)]; }
    const StoredEntryRow& operator[](int row) const { return m_rows[std::size_t(row)]; }

    // A row names an account when its name is neither empty nor a single blank.
    bool namesAccount(int row) const;
    // The row checks of the generic entry windows (amount without account, account without
    // amount, both sides, balance to the cent); the first failure was shown.
    std::optional<EntryRowFault> check() const;
    // The rows that name an account, in row order, as lines of an entry.
    std::vector<EntryDraftLine> lines() const;
    // The store emptied, then filled from row 0 with `lines`.
    void fill(const std::vector<EntryDraftLine>& lines);

private:
    QString m_empty;
    std::array<StoredEntryRow, Rows> m_rows;
};
