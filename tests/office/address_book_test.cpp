/*
 * Checks which accounts enter the address book, in what order, and how they are laid out on a
 * sheet. Six accounts are written straight to the chart before each test; the tests read them back
 * by level and compare the lines, or pass the lines on to fill a sheet.
 */
#include "accounts/ChartFixture.h"
#include "core/sheet/SheetModel.h"
#include "office/addressbook/AddressBook.h"

namespace {

class AddressBook : public ChartFixture {
protected:
    // Returns void because ASSERT_EQ needs it; a failed write is reported but does not stop the
    // accounts that follow.
    static void put(const char* code, const char* name, const char* level, const char* phone, const char* mobile,
                    const char* fax)
    {
        AccountRecord record;
        record.Name = QString::fromUtf8(name);
        record.Level = QLatin1String(level);
        record.Address = QStringLiteral("Via Roma 1");
        record.Town = QStringLiteral("Milano");
        record.Telephone = QLatin1String(phone);
        record.MobilePhone = QLatin1String(mobile);
        record.Fax = QLatin1String(fax);
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), record, WriteMode::Write), 0);
    }

    static QStringList names(const std::vector<AddressBookLine>& lines)
    {
        QStringList shown;
        for (const AddressBookLine& line : lines)
            shown << line.name;
        return shown;
    }

    void SetUp() override
    {
        // The codes run against the alphabet: Verdi comes before Bianchi and Rossi before Anelli,
        // so a list left in code order fails. The agent has a telephone, so its level is what
        // keeps it out.
        put("00051", "Verdi Srl", "c", "02 123", "", "02 999");
        put("00052", "Bianchi Spa", "c", "", "333 1", "");
        put("00053", "Solo Fax Snc", "c", "", "", "02 555");
        put("00054", "Rossi & C.", "f", "06 1", "", "");
        put("00055", "Agente Neri", "ag", "02 7", "", "");
        put("00056", "Anelli Forniture", "f", "", "347 2", "");
    }

};

// Customers with a telephone or a mobile, in name order; one with only a fax is left out, and
// suppliers and agents never come among them.
TEST_F(AddressBook, ListsThoseWithATelephoneInNameOrder)
{
    const std::vector<AddressBookLine> customers = ReadAddressBook(QStringLiteral("c"));
    EXPECT_EQ(names(customers), (QStringList{QStringLiteral("Bianchi Spa"), QStringLiteral("Verdi Srl")}));
    // Stops the test before the lines are indexed if one is missing.
    ASSERT_EQ(customers.size(), 2u);
    EXPECT_EQ(customers[0].phone, QString());
    EXPECT_EQ(customers[0].mobile, QStringLiteral("333 1"));
    // A fax does not bring an account into the list, but is carried along when a telephone does.
    EXPECT_EQ(customers[1].fax, QStringLiteral("02 999"));
    EXPECT_EQ(customers[1].town, QStringLiteral("Milano"));
    EXPECT_EQ(customers[1].address, QStringLiteral("Via Roma 1"));
    EXPECT_EQ(names(ReadAddressBook(QStringLiteral("f"))),
              (QStringList{QStringLiteral("Anelli Forniture"), QStringLiteral("Rossi & C.")}));
}

// The headings in row 1 and the lines below them, "&" as typed; no line leaves the headings alone.
TEST_F(AddressBook, TheSheetHoldsTheHeadingsAndTheLines)
{
    sheet::SheetModel sheet;
    FillAddressBookSheet(ReadAddressBook(QStringLiteral("f")), sheet);
    const char* expected[3][6] = {{"Nominativo", "Tel.", "Cell.", "Città", "Indirizzo", "Fax"},
                                  {"Anelli Forniture", "", "347 2", "Milano", "Via Roma 1", ""},
                                  {"Rossi & C.", "06 1", "", "Milano", "Via Roma 1", ""}};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 6; ++col)
            EXPECT_EQ(sheet.cellText(row + 1, col + 1), QString::fromUtf8(expected[row][col])) << row << col;
    // One row of headings and two suppliers make three, so nothing may be written below them.
    EXPECT_EQ(sheet.lastUsedRow(), 3);

    sheet::SheetModel empty;
    FillAddressBookSheet({}, empty);
    EXPECT_EQ(empty.lastUsedRow(), 1);
    EXPECT_EQ(empty.lastUsedColumn(), 6);
}

} // namespace
