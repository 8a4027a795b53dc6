#pragma once

#include <QString>
#include <vector>

namespace sheet {
class SheetModel;
}

// The telephone list of the customers or suppliers of the open chart of accounts.
struct AddressBookLine {
    QString name;
    QString phone;
    QString mobile;
    QString town;
    QString address;
    QString fax;
};

// The column headings, in the order of the columns.
const std::vector<QString>& AddressBookHeadings();

// The accounts of type `level` ("c" customers, "f" suppliers) that have a telephone or a mobile
// number, in name order. A read error ends the list where it stands; nothing is reported.
std::vector<AddressBookLine> ReadAddressBook(const QString& level);

// The headings in row 1 and one line a row from row 2, in list order.
void FillAddressBookSheet(const std::vector<AddressBookLine>& lines, sheet::SheetModel& sheet);
