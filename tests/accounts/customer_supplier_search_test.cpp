// The search of customers and suppliers: the fields it tests, the order and end of its scan, the
// list lines, a name holding "&", and patterns that find nothing.
#include "ChartFixture.h"
#include "accounts/CustomerSupplierSearch.h"
#include "support/PartyAccounts.h"

namespace {

// Searches a small set of customers and suppliers by type and pattern and checks which lines come
// back, in what order and in what layout. SetUp stores three customers and two suppliers beside
// the chart's own accounts; names runs the search and turns each line back into the stored name
// through ChosenCustomerSupplierName. The tests of the layout read the raw lines instead.
class CustomerSupplierSearch : public ChartFixture {
protected:
    static void putParty(const QString& code, const QString& type, const QString& name, const QString& address,
                         const QString& town, const QString& nameLine2 = {})
    {
        ASSERT_EQ(PutPartyAccount(code, type, name, address, town, nameLine2), 0) << code.toStdString();
    }

    void SetUp() override
    {
        putParty("00060", "c", "Rossi Mario", "Via Roma 1", "Torino");
        putParty("00061", "c", "Bianchi & Figli", "Piazza Duomo 3", "Milano");
        putParty("00062", "c", "Verdi srl", "Corso Francia 120", "Torino", "Ufficio acquisti");
        putParty("00063", "f", "Rossi Forniture", "Via Po 7", "Asti");
        putParty("00064", "f", "Gialli spa", "Viale Europa 9", "Novara");
    }

    // The names of the lines found.
    static QStringList names(const QString& type, const QString& pattern)
    {
        QStringList found;
        // The name comes back padded to its column and with single ampersands; the padding is
        // trimmed to compare it with the stored name.
        for (const QString& line : FindCustomersOrSuppliers(type, pattern))
            found << ChosenCustomerSupplierName(line).trimmed();
        return found;
    }
};

TEST_F(CustomerSupplierSearch, FindsByNameSecondLineAddressOrTownBlindToCaseWithinOneType)
{
    // One fitting field is enough. "#" stands for a digit, which each customer has in the address.
    // "[A-C]*" takes Verdi srl through "Corso Francia 120". "[!RT]*O" takes Bianchi through
    // "Milano", while "Rossi Mario" and "Torino" begin with the letters shut out.
    const struct {
        const char* type;
        const char* pattern;
        QStringList names;
    } cases[] = {
        {"c", "*", {"Rossi Mario", "Bianchi & Figli", "Verdi srl"}},  // the order of the type index
        {"f", "*", {"Rossi Forniture", "Gialli spa"}},
        {"c", "rossi*", {"Rossi Mario"}},
        {"c", "ROSSI", {}},                          // the whole field must match
        {"c", "torino", {"Rossi Mario", "Verdi srl"}},
        {"c", "*acquisti", {"Verdi srl"}},           // second name line
        {"c", "via*", {"Rossi Mario"}},              // address
        {"f", "via*", {"Rossi Forniture", "Gialli spa"}},
        {"c", "*#*", {"Rossi Mario", "Bianchi & Figli", "Verdi srl"}},
        {"c", "[A-C]*", {"Bianchi & Figli", "Verdi srl"}},
        {"c", "[!RT]*O", {"Bianchi & Figli"}},
        {"c", "*&*", {"Bianchi & Figli"}},
        {"c", "[", {}},                              // not a pattern: nothing, no failure
        {"c", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(QLatin1String(c.type), QString::fromUtf8(c.pattern)), c.names) << c.type << " " << c.pattern;
}

TEST_F(CustomerSupplierSearch, ListLinesHoldNameAddressAndTownInTheirColumnsWithAmpersandsDoubled)
{
    const QStringList lines = FindCustomersOrSuppliers(QStringLiteral("c"), QStringLiteral("bianchi*"));
    ASSERT_EQ(lines.size(), 1);
    // The name is filled up to 30 characters before its "&" is doubled, so this line is one
    // character longer than one without "&", and the name taken from it has 30 again.
    EXPECT_EQ(lines[0], QStringLiteral("Bianchi && Figli                Piazza Duomo 3                 Milano                    "));
    EXPECT_EQ(ChosenCustomerSupplierName(lines[0]), QStringLiteral("Bianchi & Figli").leftJustified(30));

    putParty("00065", "c", "Lunghi", QStringLiteral("Via dei Mille e Cinquecento numero 12"), QStringLiteral("San Giovanni in Persiceto di Bologna"));
    // value(0) gives an empty string when nothing is found, so the checks below fail without
    // reading past the list.
    const QString longer = FindCustomersOrSuppliers(QStringLiteral("c"), QStringLiteral("lunghi")).value(0);
    // 30 for the name and a blank, 30 for the address and a blank, 26 for the town: 31 + 31 + 26 =
    // 88. Longer texts are cut at their column.
    EXPECT_EQ(longer.size(), 88);
    EXPECT_EQ(longer.mid(31, 31), QStringLiteral("Via dei Mille e Cinquecento nu "));
    EXPECT_EQ(longer.mid(62), QStringLiteral("San Giovanni in Persiceto "));
}

TEST_F(CustomerSupplierSearch, WithoutCustomersTheScanStopsAtTheNextType)
{
    // With these gone, no account of type "c" is left. The conti's type "cc" begins with the same
    // letter, so the scan has to compare the whole type to find its end.
    for (const char* code : {"00060", "00061", "00062"})
        ASSERT_EQ(VmxDelete(AccountArchive.Handle, QLatin1String(code)), 0);
    EXPECT_EQ(names(QStringLiteral("c"), QStringLiteral("*")), QStringList());
    // The chart's own accounts (types after "f") never show among the suppliers.
    EXPECT_EQ(names(QStringLiteral("f"), QStringLiteral("*")), (QStringList{"Rossi Forniture", "Gialli spa"}));
}

} // namespace
