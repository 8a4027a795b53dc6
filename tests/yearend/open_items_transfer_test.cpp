// The transfer of the previous year's open items: the groups of lines whose parties do not
// balance, and the unsettled due dates, carried once and whole.
#include "YearEndFixture.h"

#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "yearend/NewYear.h"
#include "yearend/OpenItemsTransfer.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The transfer runs with 2012 chosen and reads 2011 as its previous year, so the two must be
// consecutive.
const QString ClosedYear = QStringLiteral("2011");
const QString CarriedYear = QStringLiteral("2012");

// The date is fixed at 20110110, so a later payment can carry the reference of the invoice it
// settles: 00304 with 000002 gives 0030420110110000002 for the invoice of 10 January and for its
// part settlement of 1 March alike.
QString reference(const char* account, const char* number)
{
    return QLatin1String(account) + QStringLiteral("20110110") + QLatin1String(number);
}

// Every member of a line, as text.
QStringList members(const JournalLineRecord& l)
{
    // Six decimals keep a rounding from passing unseen: 80.004 reads 80.004000, where an amount
    // cut to cents would read 80.000000.
    return {l.RegistrationDate, l.DocumentNumber, l.DocumentDate, l.VatProtocol, l.AccountCode,
            QString::number(l.Debit, 'f', 6), QString::number(l.Credit, 'f', 6), l.EntryNumber, l.Description,
            l.OpenItemReference, l.AccountCardKey, l.JournalBookKey, l.EntryKind, l.VatRegister,
            QString::number(l.Origin), l.Reserved16};
}

// Each test starts with open and settled items in 2011, a 2012 made from it, and 2012 chosen,
// because the transfer is run from the year that receives. A test that needs another year chooses
// it itself.
class OpenItemsTransfer : public YearEndFixture {
protected:
    OpenItemsTransfer()
    {
        const QString m = QStringLiteral("00301"), c = QStringLiteral("00302");
        putAccount(m, QStringLiteral("Attività"), QStringLiteral("m"), QStringLiteral("p"), m, QString());
        putAccount(c, QStringLiteral("Crediti"), QStringLiteral("cc"), QStringLiteral("p"), m, c);
        putAccount(QStringLiteral("00303"), QStringLiteral("Cassa"), QStringLiteral("s"), QStringLiteral("p"), m, c);
        putAccount(QStringLiteral("00304"), QStringLiteral("Società Forlì"), QStringLiteral("c"), QStringLiteral("p"), m, c);
        putAccount(QStringLiteral("00308"), QStringLiteral("Fornitore"), QStringLiteral("f"), QStringLiteral("p"), m, c);
        putAccount(QStringLiteral("00310"), QStringLiteral("Agente"), QStringLiteral("ag"), QStringLiteral("p"), m, c);
        putAccount(QStringLiteral("00309"), QStringLiteral("Cliente cessato"), QStringLiteral("c"), QStringLiteral("p"), m, c);
        const QString day = QStringLiteral("20110110");
        // A settled invoice; an open one with its settled part and a line of another account.
        putLine(1, day, QStringLiteral("00304"), 100, 0, reference("00304", "000001"));
        putLine(2, QStringLiteral("20110201"), QStringLiteral("00304"), 0, 100, reference("00304", "000001"));
        putLine(3, day, QStringLiteral("00304"), 200, 0, reference("00304", "000002"));
        putLine(4, day, QStringLiteral("00303"), 50, 0, reference("00304", "000002"));
        putLine(5, QStringLiteral("20110301"), QStringLiteral("00304"), 0, 50, reference("00304", "000002"));
        putLine(6, day, QStringLiteral("00308"), 0, 80.004, reference("00308", "000003"));
        putLine(7, day, QStringLiteral("00304"), 0, 999, QString());  // no reference: never read
        // These 70 are open too, but 00309 is deleted from the 2012 chart below, so the group must
        // not be carried.
        putLine(8, day, QStringLiteral("00309"), 70, 0, reference("00309", "000004"));
        putLine(9, day, QStringLiteral("00310"), 0, 5, reference("00310", "000005"));
        putLine(10, day, QStringLiteral("00308"), 0.00004, 0, reference("00308", "000006"));  // 0 to four decimals

        CustomerRemittanceDueRecord due;
        due.DocumentReference = QStringLiteral("100002");
        due.DocumentDate = day;
        due.AccountCode = QStringLiteral("00304");
        due.Amount = 150;
        due.DueDate = QStringLiteral("20120131");
        due.AccountAndDueDate = QStringLiteral("0030420120131");
        due.Reserved8 = QStringLiteral("r8");
        due.Reserved9 = QStringLiteral("r9");
        putDue(ArchiveDefs::CustomerRemittanceSchedule, 1, due);
        // The record is reused with a settlement date as its only change: key 1 must be carried
        // and key 2 must not.
        due.SettlementDate = QStringLiteral("20110301");
        putDue(ArchiveDefs::CustomerRemittanceSchedule, 2, due);
        CustomerBankReceiptDueRecord receipt;
        receipt.AccountCode = QStringLiteral("00304");
        // No settlement date here either, yet a bank receipt is expected to stay behind: its 2012
        // schedule must be empty after the transfer.
        putDue(ArchiveDefs::CustomerBankReceiptSchedule, 1, receipt);
        SupplierDueRecord payable;
        payable.AccountCode = QStringLiteral("00308");
        payable.Amount = 80;
        payable.DueDate = QStringLiteral("20120215");
        payable.PaymentKind = QStringLiteral("rb");
        payable.Reserved9 = QStringLiteral("s9");
        // Stored under key 4 and expected under key 1 in 2012, which shows that a carried due date
        // is numbered afresh and does not keep its old key.
        putDue(ArchiveDefs::SupplierSchedule, 4, payable);

        // EXPECT rather than ASSERT, since googletest's fatal assertions return from the function
        // and cannot be used in a constructor. The call comes after the accounts are stored, so
        // that the new chart has them to take.
        EXPECT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
        // The customer that ceased is not carried into the new chart.
        choose(CarriedYear);
        // The handle belongs to the chosen year, so 2012 has to be chosen first; otherwise the
        // customer would vanish from 2011 instead.
        EXPECT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00309")), 0);
        // Starting above zero proves that numbering continues from the counters: the carried lines
        // must take keys 11 to 14 and the remittance key 4.
        putCounter(QStringLiteral("mc"), 10);
        putCounter(QStringLiteral("scaclird"), 3);
    }

    // A template, because the three schedules hold different record types. The constructor calls
    // it while 2011 is still the chosen year, so the due dates land there.
    template <class R>
    static void putDue(const ArchiveDefinition& schedule, int key, const R& due)
    {
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(schedule), 0, 3, handle), 0);
        ASSERT_EQ(VmxPut(handle, EightDigitKey(key), due, WriteMode::Write), 0);
        VmxClose(handle);
    }

    // The year is passed explicitly, so a test can compare a line of 2011 with its copy in 2012
    // without changing the chosen year. If the key is missing the test fails and an unfilled
    // record comes back.
    static JournalLineRecord line(int key, const QString& year)
    {
        JournalLineRecord found;
        ArchiveHandle journal = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive, CompanyCode, year), 0, 3, journal), 0);
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(journal, 0, ReadMode::Equal, EightDigitKey(key), indexKey, primaryKey, found), 0) << key;
        VmxClose(journal);
        return found;
    }

    // Puts the new year back as it was before the transfer.
    static void undo()
    {
        // The mark has to go as well as the records: while it stands, the next transfer answers
        // AlreadyDone and writes nothing.
        putYearStatus(YearStatusRecord{});
        for (const ArchiveDefinition* archive : {&ArchiveDefs::JournalArchive, &ArchiveDefs::CustomerRemittanceSchedule,
                                                 &ArchiveDefs::SupplierSchedule})
            removeAll(*archive);
        // The dumps include the counter archive, so each counter the transfer moves must return to
        // its starting value, or the state would not match the one before.
        putCounter(QStringLiteral("mc"), 10);
        putCounter(QStringLiteral("scaclird"), 3);
        putCounter(QStringLiteral("scafornrd"), 0);
    }

    // What a transfer writes in the new year.
    static QStringList written()
    {
        // The chart is included although the transfer must leave it alone: an amount posted to a
        // balance would show up as a difference.
        return dumps({&ArchiveDefs::JournalArchive, &ArchiveDefs::CustomerRemittanceSchedule, &ArchiveDefs::SupplierSchedule,
                      &ArchiveDefs::CounterArchive, &ArchiveDefs::YearStatusArchive, &ArchiveDefs::AccountArchive});
    }
};

TEST_F(OpenItemsTransfer, CarriesTheUnbalancedGroupsAndTheUnsettledDueDatesOnce)
{
    OpenItemsTransferCounts counts;
    ASSERT_EQ(TransferOpenItems(&counts), OpenItemsTransferOutcome::Transferred);
    EXPECT_EQ(counts.lines, 4);
    EXPECT_EQ(counts.customerDueDates, 1);
    EXPECT_EQ(counts.supplierDueDates, 1);

    // Lines 3 and 5 (the open invoice and its settled part), 6 (the supplier), 9 (the agent): in
    // the order of their references, each an entry of its own after the year's last line.
    const int carriedFrom[] = {3, 5, 6, 9};
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(carriedFrom[i]);
        const JournalLineRecord old = line(carriedFrom[i], ClosedYear);
        // Built from the old line with just two changes, the new entry number and an emptied
        // Reserved16, so a change to any other member makes the comparison fail.
        JournalLineRecord expected = old;
        expected.EntryNumber = QString::number(11 + i);
        expected.Reserved16.clear();
        const JournalLineRecord carried = line(11 + i, CarriedYear);
        EXPECT_EQ(members(carried), members(expected));
        // Checked by value as well, because the comparison with the old line would hold whatever
        // the two lines had in common.
        EXPECT_EQ(carried.VatRegister, QStringLiteral("1"));
        EXPECT_EQ(carried.Origin, 1);
    }
    EXPECT_EQ(counter(QStringLiteral("mc")), 14);
    // Written, not posted: the opening balances hold these amounts.
    EXPECT_EQ(account(QStringLiteral("00304")).ProgressiveDebit, 0);

    const QStringList remittances = dump(ArchiveDefs::CustomerRemittanceSchedule);
    ASSERT_EQ(remittances.size(), 1);
    // Counter 3 plus one gives key 4. Only the unsettled remittance of key 1 was carried.
    EXPECT_TRUE(remittances.front().startsWith(EightDigitKey(4)));
    EXPECT_TRUE(remittances.front().contains(QStringLiteral("r8")));
    // Reserved9 is dropped from a customer remittance, while the supplier due date below keeps its
    // own.
    EXPECT_FALSE(remittances.front().contains(QStringLiteral("r9")));
    EXPECT_EQ(counter(QStringLiteral("scaclird")), 4);
    const QStringList payables = dump(ArchiveDefs::SupplierSchedule);
    ASSERT_EQ(payables.size(), 1);
    EXPECT_TRUE(payables.front().startsWith(EightDigitKey(1)));
    EXPECT_TRUE(payables.front().contains(QStringLiteral("rb")));
    EXPECT_TRUE(payables.front().contains(QStringLiteral("s9")));
    EXPECT_TRUE(dump(ArchiveDefs::CustomerBankReceiptSchedule).isEmpty());
    // An "n" in this member marks the transfer as done; an empty one means it has not been made.
    EXPECT_EQ(yearStatus().OpenItemsTransferred, QStringLiteral("n"));

    // The dump is taken before both calls, so it shows that neither the question nor the refused
    // transfer writes anything.
    const QStringList after = written();
    EXPECT_EQ(OpenItemsTransferRefusal(), OpenItemsTransferOutcome::AlreadyDone);
    EXPECT_EQ(TransferOpenItems(), OpenItemsTransferOutcome::AlreadyDone);
    EXPECT_EQ(written(), after);
}

// The new year's book printed for good to 31 January by an earlier version, over a line it holds:
// the transfer, the first change this version makes to that journal, records that book first.
TEST_F(OpenItemsTransfer, IntoABookAnEarlierVersionPrintedRecordsThatBookFirst)
{
    // Key 10 matches the counter set by the constructor, so this is the year's last line, and its
    // date falls within the book printed to 31 January.
    putLine(10, QStringLiteral("20120105"), QStringLiteral("00303"), 7, 0);
    putCounter(QStringLiteral("giornale"), 1, QStringLiteral("20120131"));
    ASSERT_EQ(TransferOpenItems(), OpenItemsTransferOutcome::Transferred);
    QString record;
    EXPECT_EQ(counter(QStringLiteral("giornprec"), CarriedYear, &record), 10);
    EXPECT_EQ(record, QStringLiteral("20120131,1,1,700,0"));
    EXPECT_EQ(counter(QStringLiteral("mc")), 14);
}

TEST_F(OpenItemsTransfer, IsRefusedWithoutAPreviousYear)
{
    // With 2011 chosen, the year before would be 2010, which was never made.
    choose(ClosedYear);
    EXPECT_EQ(OpenItemsTransferRefusal(), OpenItemsTransferOutcome::NoPreviousYear);
    EXPECT_EQ(TransferOpenItems(), OpenItemsTransferOutcome::NoPreviousYear);
}

// A copy killed at each write in turn: lines, due dates, counters and mark all there or none.
TEST_F(OpenItemsTransfer, ACopyKilledAnywhereLeavesAllOrNothing)
{
    // Taken before the first transfer; together with the dump after a complete run it gives the
    // only two states a killed copy may leave.
    const QStringList before = written();
    ASSERT_EQ(TransferOpenItems(), OpenItemsTransferOutcome::Transferred);
    const QStringList transferred = written();
    CheckCopiesKilledAtEachWrite(
        before, transferred, written, undo, [] { return TransferOpenItems() == OpenItemsTransferOutcome::Transferred; },
        [] { EXPECT_EQ(TransferOpenItems(), OpenItemsTransferOutcome::Transferred); });
}

TEST_F(OpenItemsTransfer, AFailedWriteLeavesNothingAndANewRunSucceeds)
{
    // The last function tells whether the year is still unmarked, which it must be after a failure
    // for a new run to be accepted.
    CheckEachFailedWrite(OpenItemsTransferOutcome::Transferred, OpenItemsTransferOutcome::Failed, [] { return TransferOpenItems(); },
                         written, undo, [] { return yearStatus().OpenItemsTransferred.isEmpty(); });
}

} // namespace
