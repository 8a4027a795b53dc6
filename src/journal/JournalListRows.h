#pragma once

#include "core/records/JournalRecords.h"

#include <QString>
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

// The journal's lines from the registration date `fromYmd` up to `toYmd` ("yyyymmdd"; empty: to
// the end of the journal) in the order of index 12 (registration date and document number), all
// kinds when `kind` is "tt", else only lines of that kind (member 13), each entry preceded by a
// separator row. Every line of the range is listed, however many. Each account the lines name is
// read once by its code for its name; `accountReadPosition` reports that read (operation 5,
// archive 1), 0 keeps it unreported. The journal is opened and closed here; the chart must be open. The scan ends at
// the first failed read.
JournalListRows ListJournalRange(const QString& fromYmd, const QString& toYmd, const QString& kind, int accountReadPosition);

// The lines of one customer, supplier or agent that belong to an open item, grouped by their
// reference (member 10) in the order of index 10, each group preceded by a separator row. The scan
// starts at the account's code and ends at the first reference of another account. The journal is
// opened and closed here.
JournalListRows ListOpenItemLines(const QString& accountCode);
