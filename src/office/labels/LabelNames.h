#pragma once

#include <QString>
#include <QStringList>
#include <vector>

struct AccountRecord;

// The names of the label window's list and the address texts printed from them.

// A list line: the name and the address in 31 characters each (cut to 30, so that a blank always
// stands before the next column), the town, 50 blanks and the five-digit account code, which is
// always the line's last five characters.
QString LabelListLine(const AccountRecord& account, const QString& code);
QString AccountCodeOfListLine(const QString& line);

// The list lines of every account of type `level` ("c" customers, "f" suppliers) in name order;
// a read error ends the list where it stands, unreported.
QStringList ReadLabelNames(const QString& level);

// The address text of one label: the name, the second name line when there is one, the address,
// and postal code, town and province; lines joined by carriage returns.
QString AddressLabelText(const AccountRecord& account);

// The label texts of an address run: for each account code in order, the account's address as it
// stands now, `copies` times one after another; a code no longer in the chart gives none. The
// statuses go to LastArchiveStatus unreported.
std::vector<QString> BuildAddressLabelTexts(const QStringList& codes, int copies);
