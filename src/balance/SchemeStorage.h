#pragma once

#include "core/records/CompanyTableRecords.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The custom balance schemes of the chosen company, "cx": 999 rows per scheme, each row a record
// keyed by SchemeRowKey. Every operation opens the archive and closes it when done.

inline constexpr int SchemeRowCount = 999;
inline constexpr int SchemeItemCount = 50;

// A scheme's name as its keys hold it: the first 40 characters, without leading and trailing
// blanks.
QString SchemeName(const QString& typed);

// The key of row `row` (1 to 999) of the scheme `name`: the row number in three digits followed
// by SchemeName(name).
QString SchemeRowKey(int row, const QString& name);

// The names of the stored schemes in the order of their keys, a name that differs from an earlier
// one only in letter case left out. A read that fails contributes no name.
QStringList ListSchemeNames();

// Whether the scheme has its row 1.
bool SchemePresent(const QString& name);

// Row `row` of the scheme; none when it is not stored.
std::optional<CustomBalanceSchemeRecord> ReadSchemeRow(const QString& name, int row);

// Rows 1 to 999 of the scheme (element 0 unused), read in one opening; a row not stored is none.
std::vector<std::optional<CustomBalanceSchemeRecord>> ReadScheme(const QString& name);

// An item of a row: "+" or "-" and a five-digit account code.
struct SchemeItem {
    QChar sign;
    QString code;
};
// The item an element holds; none for an element whose code part is blank.
std::optional<SchemeItem> ParseSchemeItem(const QString& element);

// Stores the scheme `name` whole: `rows` are rows 1 to 999 (missing ones are written empty), each
// with its description, formula and items in elements 1 to 50. Row 999 never keeps a formula.
// All rows are written in one unit of work, so two copies registering one scheme at once leave
// one registration whole. False when a write failed (reported; nothing of it is kept).
bool WriteScheme(const QString& name, const std::vector<CustomBalanceSchemeRecord>& rows);

// Removes the rows of the scheme `name`, in one unit of work; rows that are not stored are passed
// over. Statuses are not reported.
void DeleteScheme(const QString& name);
