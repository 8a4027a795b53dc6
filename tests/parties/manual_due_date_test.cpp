#include "accounts/ChartFixture.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/isam/ArchiveDump.h"
#include "parties/ManualDueDate.h"
#include "support/ChosenCompany.h"
#include "support/PartyAccounts.h"
#include "support/ProgramCopies.h"

#include <set>

namespace {

class ManualDueDates : public ChartFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(PutPartyAccount("00100", "c", "Rossi Spa", {}, {}), 0);
        ASSERT_EQ(PutPartyAccount("00200", "f", "Bianchi Srl", {}, {}), 0);
        ASSERT_EQ(PutPartyAccount("00300", "ag", "Verdi agente", {}, {}), 0);
    }

    static ManualDueDate item(bool supplier, bool bankReceipt, const char* name, qint64 number, double amount, const char* due)
    {
        return {supplier, bankReceipt, QString::fromUtf8(name), QStringLiteral("1"), number, QStringLiteral("15/01/2011"), amount,
                QString::fromUtf8(due)};
    }

    static QStringList records(const ArchiveDefinition& schedule)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(schedule), lines), 0);
        lines.removeFirst();
        return lines;
    }
};

// Whose names each schedule takes: customers for theirs, suppliers and agents for the suppliers'.
TEST_F(ManualDueDates, TheAccountMustBeOfTheSchedule)
{
    const struct {
        const char* name;
        bool supplier;
        bool fits;
    } cases[] = {{"Rossi Spa", false, true},     {"Rossi Spa", true, false},    {"Bianchi Srl", false, false},
                 {"Bianchi Srl", true, true},    {"Verdi agente", true, true}, {"Verdi agente", false, false},
                 {"Nessuno", false, false},      {"rossi spa", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(AccountFitsSchedule(QString::fromUtf8(c.name), c.supplier), c.fits) << c.name << c.supplier;
}

// Each choice writes its schedule, with the customer's and the supplier's reference forms, the
// kind of a supplier paid by bank receipt, a negative credit-note item and a leap-day due date,
// each under the next value of its own counter.
TEST_F(ManualDueDates, EachItemGoesToItsScheduleUnderItsCounter)
{
    ASSERT_TRUE(RegisterManualDueDate(item(false, false, "Rossi Spa", 123, 1500.5, "29/02/2012")));
    ASSERT_TRUE(RegisterManualDueDate(item(false, false, "Rossi Spa", 124, -250, "28/02/2011")));
    ASSERT_TRUE(RegisterManualDueDate(item(false, true, "Rossi Spa", 99999, 10, "31/03/2011")));
    ASSERT_TRUE(RegisterManualDueDate(item(true, true, "Bianchi Srl", 123, 300, "30/04/2011")));
    ASSERT_TRUE(RegisterManualDueDate(item(true, false, "Verdi agente", 7, 20, "31/05/2011")));
    EXPECT_EQ(records(ArchiveDefs::CustomerRemittanceSchedule),
              (QStringList{"00000001 | 100123 | 20110115 | 00100 | 1500.5 | 20120229 |  | 0010020120229 |  |  |  |  | 0 | 0",
                           "00000002 | 100124 | 20110115 | 00100 | -250 | 20110228 |  | 0010020110228 |  |  |  |  | 0 | 0"}));
    EXPECT_EQ(records(ArchiveDefs::CustomerBankReceiptSchedule),
              (QStringList{"00000001 | 199999 | 20110115 | 00100 | 10 | 20110331 |  |  | "}));
    EXPECT_EQ(records(ArchiveDefs::SupplierSchedule),
              (QStringList{"00000001 | 123 | 20110115 | 00200 | 300 | 20110430 |  | 0020020110430 | rb | ",
                           "00000002 | 7 | 20110115 | 00300 | 20 | 20110531 |  | 0030020110531 | rd | "}));
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 2);
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclitr")), 1);
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scafornrd")), 2);
    EXPECT_TRUE(messages.shown.empty());
}

// A key the counter gives that is already taken (a record written some other way) does not lose
// the item: it goes under the next key.
TEST_F(ManualDueDates, ATakenKeyGivesTheNextOne)
{
    OpenCustomerRemittanceSchedule();
    CustomerRemittanceDueRecord other;
    other.DocumentReference = QStringLiteral("100001");
    ASSERT_EQ(VmxPut(CustomerRemittanceSchedule.Handle, QStringLiteral("00000001"), other, WriteMode::Write), 0);
    CloseCustomerRemittanceSchedule();
    ASSERT_TRUE(RegisterManualDueDate(item(false, false, "Rossi Spa", 5, 100, "31/01/2011")));
    const QStringList stored = records(ArchiveDefs::CustomerRemittanceSchedule);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored[1].startsWith(QStringLiteral("00000002 | 100005 |"))) << stored[1].toStdString();
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 2);
    EXPECT_TRUE(messages.shown.empty());
}

// Eight copies of the program register fifty due dates each at once: four hundred keys, and the
// counter has counted them all.
TEST_F(ManualDueDates, CopiesRegisteringAtOnceGetDistinctKeys)
{
    const int failed = RunInCopies(8, [](int copy) {
        if (VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) != 0
            || VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        for (int i = 0; i < 50; ++i) {
            if (!RegisterManualDueDate(item(false, false, "Rossi Spa", copy * 100 + i, 1, "31/01/2011")))
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    const QStringList stored = records(ArchiveDefs::CustomerRemittanceSchedule);
    std::set<QString> keys;
    for (const QString& line : stored)
        keys.insert(line.section(QStringLiteral(" | "), 0, 0));
    EXPECT_EQ(stored.size(), 400);
    EXPECT_EQ(keys.size(), 400u);
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("scaclird")), 400);
}

} // namespace
