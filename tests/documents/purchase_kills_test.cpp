// Copies of the program registering purchase invoices in one register at once, killed at random
// moments: every protocol from 1 up is registered once, none is missing, the register's counter
// stands at the highest, every invoice is whole or absent, and balances agree with the lines. A
// removal killed at each write leaves the books as before or as after.
#include "NumberedRegisterKills.h"
#include "PurchaseFixture.h"

#include "support/KilledCopies.h"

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

// One copy removes one of two invoices of one number and date, killed at its first write, sync
// or file removal, then at its second, and so on until it gets through: the archives are as before
// or as after, and after it every due date of that number and date is still there, the schedule
// not telling which were the removed invoice's.
TEST_F(PurchaseKills, ACopyKilledAtEachWriteOfARemovalLeavesTheDueDatesItCannotTellApart)
{
    PurchaseDraft first = invoice("1");
    ASSERT_TRUE(PostPurchaseDocument(first, PurchaseInvoicePositions));
    DocumentRows rows;
    rows[0] = {QStringLiteral("Spese telefoniche"), euros(100), QStringLiteral("02"), euros(10)};
    PurchaseDraft second = invoice("2", rows);
    const auto posted = PostPurchaseDocument(second, PurchaseInvoicePositions);
    ASSERT_TRUE(posted);
    const QStringList dues = records(ArchiveDefs::SupplierSchedule);
    ASSERT_EQ(dues.size(), 4);
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) {
            return StartWorkerProcess(QStringLiteral("purchase-worker"), {QFile::encodeName(books.dir.path()), "remove",
                                                                           posted->entryNumber.toLatin1(), QByteArray::number(step)});
        },
        purchaseDumps);
    EXPECT_GT(rolledBack, 10);
    EXPECT_EQ(records(ArchiveDefs::SupplierSchedule), dues);
    for (const QString& line : records(ArchiveDefs::JournalArchive))
        EXPECT_NE(line.section(QStringLiteral(" | "), 8, 8), posted->entryNumber) << line.toStdString();
}

} // namespace
