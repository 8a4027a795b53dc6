#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct AccountRecord;

// The chooser of circular letters lists one line per customer or supplier: name and address each
// padded to 31 characters, the town, 50 blanks and the account's code as the last five characters.
QString CircularListLine(const QString& code, const AccountRecord& account);
// The code a line ends with (its last five characters, blanks dropped).
QString CodeOfCircularLine(const QString& line);

// The lines of every account of the type ("c" customers, "f" suppliers) in name order. Archive
// statuses are not reported.
QStringList CircularListLines(const QString& type);

// One circular letter per code, in order: the account read by its code (an empty code, or an account
// that can no longer be read, is passed over) is handed to `print`, which merges that account's own
// data even when another account has the same name. The letters are one series of print jobs, each
// named by its account's code. Returns how many accounts were handed over.
int SendCircularLetters(const QStringList& codes, const std::function<void(const AccountRecord& account)>& print);
