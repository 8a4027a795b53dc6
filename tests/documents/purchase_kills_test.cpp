// Copies of the program registering purchase invoices in one register at once, killed at random
// moments: every protocol from 1 up is registered once, none is missing, the register's counter
// stands at the highest, every invoice is whole or absent, and balances agree with the lines.
#include "NumberedRegisterKills.h"
#include "PurchaseFixture.h"

namespace {

class PurchaseKills : public PurchaseFixture {};

// Eight copies each register 100 invoices in register 1; 100 times one of them is killed.
TEST_F(PurchaseKills, CopiesKilledAtRandomRegisterEachProtocolOnceAndWhole)
{
    const RegisteredAfterKills left = CheckNumberedRegisterKills(
        books.dir.path(), {.perCopy = 100,
                           .kills = 100,
                           .archives = {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                        ArchiveDefs::EntryRowArchive, ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SupplierSchedule},
                           .numberMember = 4,
                           .linesPerEntry = 5,
                           .counter = "prot1",
                           .vatRegister = ArchiveDefs::PurchaseVatRegister,
                           .registerKeyMember = 11,
                           .accounts = {"00200", "00201", "00202", "00011", "00014"},
                           .parents = {{"00006", {"00200"}}, {"00010", {"00201", "00202", "00014"}}, {"00008", {"00011"}}},
                           .noun = "protocol"});
    for (const QString& record : left.journal) {
        const QStringList m = record.split(QStringLiteral(" | "));
        EXPECT_EQ(m[12], m[1] + u'0' + m[4]);
    }
    EXPECT_EQ(records(ArchiveDefs::SupplierSchedule).size(), 2 * left.highest);
}

} // namespace
