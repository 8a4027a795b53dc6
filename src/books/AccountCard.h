#pragma once

#include "core/records/AccountRecord.h"
#include "journal/JournalListRows.h"

#include <QString>
#include <QStringList>

#include <optional>

// The account card on screen: an account's four yearly figures, its journal lines from a date, the
// lines of the entry of one of them. The windows lay the rows out when they show them.

// The four figures of the account record as the card's labels show them: opening balance,
// progressive debit, progressive credit and balance, in "###,###,##0.00".
struct AccountCardFigures {
    QString opening;
    QString debit;
    QString credit;
    QString balance;
};
AccountCardFigures CardFigures(const AccountRecord& account);

// The lines of the account `code` registered on `fromYmd` ("yyyymmdd") or later, in the order of
// the account-and-date index, every kind of entry, however many, in one read of the journal. The
// card's procedures keep the journal open from one call to the next (KeepArchiveOpen: files made
// anew since are opened again; a failed open is reported by the opening); a read that fails
// otherwise than at the end of the index is reported, and the rows read before it are kept.
JournalListRows ListAccountCard(const QString& code, const QString& fromYmd);

// The seven cells of a card row: date, document number, document date, protocol (empty when 0),
// description, debit and credit (empty when 0).
QStringList AccountCardCells(const JournalListRow& row);

// The lines of the entry that the journal line `key` belongs to, in the order of the entry-number
// index, each laid out as the card's entry list shows it: the account's name in 30, debit and
// credit in 14 each (blank when 0), 10 blanks, the account code. Names come from one chart read
// per account; an account the chart lacks has a blank name. Empty when the line is not there.
QStringList EntryLinesOfJournalLine(const QString& key);

// The account code an entry line ends in (its last five characters).
QString AccountCodeOfEntryLine(const QString& line);

// The document of a journal line whose stored image may be shown: a purchase document (kind "fa"
// or "ca") by its protocol, a sales document ("fv" or "cv") by its number, with its VAT register.
struct JournalLineDocument {
    int registerKind = 0;      // 1 purchases, 2 sales
    int registerNumber = 0;    // the VAT register, 1 to 9
    double documentNumber = 0;
};
// None when the line is not there, is of another kind or carries no number.
std::optional<JournalLineDocument> DocumentOfJournalLine(const QString& key);
