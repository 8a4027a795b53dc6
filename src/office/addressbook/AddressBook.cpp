/*
 * Collects the accounts of one type that can be telephoned and lays them out on a sheet.
 * ReadAddressBook scans the open chart into plain lines, and FillAddressBookSheet writes those
 * lines under the headings, so the sheet part needs no archive.
 */
#include "office/addressbook/AddressBook.h"

#include "accounts/ChartScan.h"
#include "core/sheet/SheetModel.h"

#include <array>

namespace {

// Name, address, town, type, telephone, fax and mobile: all the list reads of an account.
constexpr std::array<int, 7> ReadMembers = {1, 2, 3, 7, 39, 40, 50};

} // namespace

const std::vector<QString>& AddressBookHeadings()
{
    // The order must match the cells array in FillAddressBookSheet, or values land under the wrong
    // heading.
    static const std::vector<QString> headings = {QStringLiteral("Nominativo"), QStringLiteral("Tel."),
                                                  QStringLiteral("Cell."),      QStringLiteral("Città"),
                                                  QStringLiteral("Indirizzo"),  QStringLiteral("Fax")};
    return headings;
}

std::vector<AddressBookLine> ReadAddressBook(const QString& level)
{
    std::vector<AddressBookLine> lines;
    ScanChart(
        1, QString(),
        [&](const QString&, const AccountRecord& account) {
            // One of the two numbers is enough; an account with just a fax number is left out.
            if (account.Level == level && !(account.Telephone.isEmpty() && account.MobilePhone.isEmpty()))
                lines.push_back({account.Name, account.Telephone, account.MobilePhone, account.Town, account.Address,
                                 account.Fax});
            return true;
        },
        ReadMembers);
    return lines;
}

void FillAddressBookSheet(const std::vector<AddressBookLine>& lines, sheet::SheetModel& sheet)
{
    const std::vector<QString>& headings = AddressBookHeadings();
    for (std::size_t col = 0; col < headings.size(); ++col)
        sheet.setCellText(1, int(col) + 1, headings[col]);
    // Starts on the heading row and is raised before a line is written, so the first line goes to
    // row 2. With no lines, just the headings are written.
    int row = 1;
    for (const AddressBookLine& line : lines) {
        ++row;
        const QString* cells[] = {&line.name, &line.phone, &line.mobile, &line.town, &line.address, &line.fax};
        for (int col = 0; col < 6; ++col)
            sheet.setCellText(row, col + 1, *cells[col]);
    }
}
