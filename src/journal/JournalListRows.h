#pragma once

#include "accounts/AccountNames.h"
#include "core/records/JournalRecords.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

// The rows of the journal lists (the journal view and review, the single-line cancellation, the
// open-item reference change) as data: each window lays them out in its own columns when it shows
// them, and acts on a chosen row through the keys it carries, never through its shown text.
struct JournalListRow {
    bool separator = false;   // the blank row before each entry or open item
    QString key;              // the line's primary key, eight digits
    QString entryNumber;      // member 8
    QString accountCode;      // the code found in the chart for member 5; empty when not there
    QString accountName;      // member 1 of that account
    QString registrationDate; // member 1, "yyyymmdd"
    QString documentNumber;   // member 2
    QString documentDate;     // member 3, "yyyymmdd"
    QString protocol;         // member 4
    QString description;      // member 9
    double debit = 0;         // member 6
    double credit = 0;        // member 7
    QString openItemReference;  // member 10
};

using JournalListRows = std::vector<JournalListRow>;

// The row of the journal line `key` (accountCode and accountName left empty for the caller).
JournalListRow JournalListRowOf(const QString& key, const JournalLineRecord& line);

// The rows of a journal range, kept compactly: a year of journal lines is a quarter of a million
// rows, so the texts of every row lie one after another in one text, each account's code and name
// once for all its rows, and a row is a few numbers. Filled again, the rows keep their room, so a
// list filled anew writes into memory it holds already. A row is handed out as a JournalListRow of
// its own (rows[i]), made when asked for: the lists ask only for the rows they show.
class JournalRangeRows {
public:
    using Account = AccountNames::Account;

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    JournalListRow operator[](std::size_t row) const;
    JournalListRow back() const { return (*this)[size() - 1]; }
    bool isSeparator(std::size_t row) const { return m_rows[row].account == SeparatorAccount; }

    // Every row, as rows[i] hands it out.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JournalListRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = JournalListRow;

        const_iterator(const JournalRangeRows* rows, std::size_t at) : m_rows(rows), m_at(at) {}
        JournalListRow operator*() const { return (*m_rows)[m_at]; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        const JournalRangeRows* m_rows;
        std::size_t m_at;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // Empties the rows, keeping their room.
    void clear();
    // An account the rows name, numbered from 0 in the order added.
    int addAccount(const Account& account);
    int accountCount() const { return int(m_accounts.size()); }
    void addSeparator();
    // The row of a journal line with primary key `key`, its account by number.
    void addLine(QStringView key, const JournalLineRecord& line, int account);
    // Takes out one row, the rows after it moving up.
    void removeRow(std::size_t row);

private:
    static constexpr int SeparatorAccount = -1;
    // The texts of a row, in this order, from its start in m_text.
    enum Text { Key, EntryNumber, RegistrationDate, DocumentNumber, DocumentDate, Protocol, Description, OpenItemReference, TextCount };
    struct Row {
        qsizetype start = 0;
        std::array<std::uint32_t, TextCount> ends{};  // where each text ends, from the start
        int account = SeparatorAccount;
        double debit = 0;
        double credit = 0;
    };

    std::vector<Row> m_rows;
    QString m_text;
    std::vector<Account> m_accounts;
};

// The journal's lines from the registration date `fromYmd` up to `toYmd` ("yyyymmdd"; empty: to
// the end of the journal) in the order of index 12 (registration date and document number), all
// kinds when `kind` is "tt", else only lines of that kind (member 13), each entry preceded by a
// separator row, into `rows` (emptied first, their room kept). Every line of the range is listed,
// however many. Each account the lines name is read once by its code for its name;
// `accountReadPosition` reports that read (operation 5, archive 1), 0 keeps it unreported. The
// journal is opened and closed here; the chart must be open. The scan ends at the first failed read.
void ListJournalRange(const QString& fromYmd, const QString& toYmd, const QString& kind, int accountReadPosition, JournalRangeRows& rows);
JournalRangeRows ListJournalRange(const QString& fromYmd, const QString& toYmd, const QString& kind, int accountReadPosition);

// The lines of one customer, supplier or agent that belong to an open item, grouped by their
// reference (member 10) in the order of index 10, each group preceded by a separator row. The scan
// starts at the account's code and ends at the first reference of another account. The journal is
// opened and closed here.
JournalListRows ListOpenItemLines(const QString& accountCode);
