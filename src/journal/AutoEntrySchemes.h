#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The company's automated causal schemes ("ax"): the template of a recurring entry under a code of
// at most 30 characters, with a description and 14 rows of account (by its name), additional
// description and side. A scheme holds no amounts. Each operation opens "ax" and closes it again.

struct SchemeRow {
    QString account;      // the account's name; empty: the row is not used
    QString description;  // the row's additional description
    QString side;         // "d" debit, "a" credit, empty when neither was chosen
};

struct AutoEntryScheme {
    static constexpr int Rows = 14;
    QString description;
    std::array<SchemeRow, Rows> rows;
};

// The scheme stored under exactly `code`; nothing when there is none. The look-up is not reported.
std::optional<AutoEntryScheme> FindAutoEntryScheme(const QString& code);

// The codes of all schemes in key order. The scan ends at the first read that does not succeed,
// the end of the archive or any failure, and is not reported.
QStringList AutoEntrySchemeCodes();

// Where saving a scheme stopped: the check that failed and the row it names (the row whose
// account has no side), -1 for the others.
struct SchemeSaveFault {
    enum Kind { NoCode, NoSide, NoDebit, NoCredit } kind;
    int row = -1;
};

// The checks before a save, in their order: a code, a side on every row that names an account,
// at least one row on "Dare" and one on "Avere" (rows without an account count too). The first
// failure beeps and shows its message (style 48, title "Errore") and is returned.
std::optional<SchemeSaveFault> CheckSchemeBeforeSave(const QString& code, const AutoEntryScheme& scheme);

// Stores the scheme under `code`, replacing one of that code without asking. The write is
// reported; true when it was stored.
bool SaveAutoEntryScheme(const QString& code, const AutoEntryScheme& scheme);

// Deletes the scheme stored under `code`. The delete is reported; true when it was deleted.
bool DeleteAutoEntryScheme(const QString& code);
