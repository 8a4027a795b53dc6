// The balances a year hands on: to a new year when it is made, and again to its opening balances
// after late postings; the balance-sheet closing entry never reaches them.
#include "YearEndFixture.h"

#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "yearend/NewYear.h"
#include "yearend/OpeningBalances.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const QString PreviousYear = QStringLiteral("2011");
const QString NextYear = QStringLiteral("2012");

// A mastro and a conto with a sottoconto, a customer, an income account and the transit account
// of the closing entries below them, in 2011.
class CarriedBalances : public YearEndFixture {
protected:
    // The last three figures are opening balance, debit and credit. The closing balance is opening
    // plus debit less credit: 00303 has 100 + 50 - 20 = 130, 00304 has 150, 00305 has -300, and
    // each parent has 180.
    CarriedBalances()
    {
        const QString m = QStringLiteral("00301"), c = QStringLiteral("00302");
        putAccount(m, QStringLiteral("Attività"), QStringLiteral("m"), QStringLiteral("p"), m, QString(), 0, 180, 0);
        putAccount(c, QStringLiteral("Crediti"), QStringLiteral("cc"), QStringLiteral("p"), m, c, 0, 180, 0);
        putAccount(QStringLiteral("00303"), QStringLiteral("Cassa"), QStringLiteral("s"), QStringLiteral("p"), m, c, 100, 50, 20);
        putAccount(QStringLiteral("00304"), QStringLiteral("Società Forlì"), QStringLiteral("c"), QStringLiteral("p"), m, c, 0, 150, 0);
        putAccount(QStringLiteral("00305"), QStringLiteral("Vendite"), QStringLiteral("s"), QStringLiteral("e"), m, c, 0, 0, 300);
        putAccount(QStringLiteral("00399"), QStringLiteral("Bilancio di chiusura"), QStringLiteral("s"), QStringLiteral("p"), m, c);
    }

    // The balance-sheet closing entry of 2011: 00303 and 00304 brought to zero against 00399,
    // posted to the balances, and marked in the year status.
    static void closeBalanceSheet()
    {
        // Reads 2011 by name but writes through the handle of the chosen year, so 2011 must be
        // chosen when closeBalanceSheet is called; otherwise a 2011 record would overwrite the one
        // of 2012.
        const auto post = [](const QString& code, double debit, double credit) {
            AccountRecord a = account(code, PreviousYear);
            a.ProgressiveDebit += debit;
            a.ProgressiveCredit += credit;
            a.ClosingBalance = a.OpeningBalance + a.ProgressiveDebit - a.ProgressiveCredit;
            ASSERT_EQ(VmxPut(AccountArchive.Handle, code, a, WriteMode::Write), 0);
        };
        int key = 900;
        // The amounts are fixed at the balances the constructor sets. After a late posting of
        // 20.000049 the entry leaves that much on 00303 instead of zero, and the balance handed on
        // must still come out as 150.
        for (const auto& [code, balance] : {std::pair{QStringLiteral("00303"), 130.0}, std::pair{QStringLiteral("00304"), 150.0}}) {
            putLine(++key, QStringLiteral("20111231"), code, 0, balance, {}, QStringLiteral("cp"));
            putLine(++key, QStringLiteral("20111231"), QStringLiteral("00399"), balance, 0, {}, QStringLiteral("cp"));
            post(code, 0, balance);
            post(QStringLiteral("00399"), balance, 0);
            // The account and 00399 share their parents, so each parent receives the amount on
            // both sides and its balance stays at 180: debit 180 + 280 = 460, credit 280.
            for (const QString& parent : {QStringLiteral("00301"), QStringLiteral("00302")})
                post(parent, balance, balance);
        }
        YearStatusRecord status;
        // "n" is the value that marks the closing as made.
        status.BalanceAccountsClosed = QStringLiteral("n");
        putYearStatus(status);
    }

    // Deletes the year's whole set of archives, so that CreateFollowingYear can make the same year
    // a second time.
    static void removeYear(const QString& year)
    {
        for (const ArchiveDefinition& archive : YearArchiveSet)
            ASSERT_EQ(VmxKill(ArchiveFullName(archive, CompanyCode, year)), 0);
    }

    // A late posting in 2011, straight into the balances.
    static void latePosting(const QString& code, double debit)
    {
        // Needs 2012 to exist already, and leaves it chosen whatever was chosen before. The
        // parents are not touched, so their 180 holds through the late postings.
        choose(PreviousYear);
        AccountRecord a = account(code);
        a.ProgressiveDebit += debit;
        a.ClosingBalance = a.OpeningBalance + a.ProgressiveDebit - a.ProgressiveCredit;
        ASSERT_EQ(VmxPut(AccountArchive.Handle, code, a, WriteMode::Write), 0);
        choose(NextYear);
    }
};

TEST_F(CarriedBalances, ANewYearMadeAfterTheClosingEntryReceivesTheSameBalances)
{
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    // The reference chart, made while 2011 is not yet closed. The second chart must equal it
    // record for record, including 00399, which the closing entry loads with 280.
    const QStringList before = dump(ArchiveDefs::AccountArchive, NextYear);
    EXPECT_EQ(account(QStringLiteral("00303"), NextYear).OpeningBalance, 130);
    EXPECT_EQ(account(QStringLiteral("00304"), NextYear).OpeningBalance, 150);
    EXPECT_EQ(account(QStringLiteral("00301"), NextYear).OpeningBalance, 180);
    removeYear(NextYear);
    closeBalanceSheet();
    // Proves that the closing did reach 2011's balances; without this the comparison below could
    // pass with nothing to undo.
    EXPECT_EQ(account(QStringLiteral("00303")).ClosingBalance, 0);
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    EXPECT_EQ(dump(ArchiveDefs::AccountArchive, NextYear), before);
}

TEST_F(CarriedBalances, TakesTheBalanceSheetAccountsAgainAfterLatePostings)
{
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    choose(NextYear);
    // 2012's own movements stay; an account of 2012 alone keeps its opening balance.
    AccountRecord cash = account(QStringLiteral("00303"));
    // Opening 130 less 30 gives the closing balance of 100. Taking the balances again must keep
    // the 30 and recompute the rest.
    cash.ProgressiveCredit = 30;
    cash.ClosingBalance = 100;
    ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00303"), cash, WriteMode::Write), 0);
    putAccount(QStringLiteral("00306"), QStringLiteral("Banca nuova"), QStringLiteral("s"), QStringLiteral("p"),
               QStringLiteral("00301"), QStringLiteral("00302"), 55);
    // An income account: its opening balance of 7 must survive even though 2011 receives a late
    // posting on it below.
    AccountRecord sales = account(QStringLiteral("00305"));
    sales.OpeningBalance = 7;
    sales.ClosingBalance = 7;
    ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00305"), sales, WriteMode::Write), 0);
    // Two balance-sheet accounts of 2011 missing in 2012, named out of code order.
    choose(PreviousYear);
    // By code Zeta comes before Alfa, but the result must list Alfa first, which shows that the
    // missing accounts are sorted by name.
    putAccount(QStringLiteral("00307"), QStringLiteral("Zeta"), QStringLiteral("s"), QStringLiteral("p"),
               QStringLiteral("00301"), QStringLiteral("00302"), 1);
    putAccount(QStringLiteral("00308"), QStringLiteral("Alfa"), QStringLiteral("f"), QStringLiteral("p"),
               QStringLiteral("00301"), QStringLiteral("00302"), 2);
    // 2011 then closes at 100 + 70.000049 - 20 = 150.000049, and exactly 150 is expected in 2012.
    // Four decimals give that, whereas five would give 150.00005.
    latePosting(QStringLiteral("00303"), 20.000049);
    latePosting(QStringLiteral("00305"), 40);

    // The second pass must end as the first did: the opening balance is replaced, not added to,
    // and the missing accounts are reported again because the first run did not create them.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const OpeningBalancesResult result = TakeOpeningBalancesFromPreviousYear();
        ASSERT_EQ(result.outcome, OpeningBalancesOutcome::Updated);
        EXPECT_THAT(result.missingAccounts, ElementsAre(QStringLiteral("Alfa"), QStringLiteral("Zeta")));
        const AccountRecord updated = account(QStringLiteral("00303"));
        EXPECT_EQ(updated.OpeningBalance, 150);
        EXPECT_EQ(updated.ProgressiveCredit, 30);
        // The new opening of 150 less 2012's own credit of 30.
        EXPECT_EQ(updated.ClosingBalance, 120);
        EXPECT_EQ(account(QStringLiteral("00305")).OpeningBalance, 7);
        EXPECT_EQ(account(QStringLiteral("00306")).OpeningBalance, 55);
    }

    // After the closing entry of 2011 the same balances arrive.
    const QStringList taken = dump(ArchiveDefs::AccountArchive);
    // closeBalanceSheet writes to the chosen year, so the switch to 2011 must come before it and
    // the return to 2012 before the balances are taken.
    choose(PreviousYear);
    closeBalanceSheet();
    choose(NextYear);
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    EXPECT_EQ(dump(ArchiveDefs::AccountArchive), taken);
}

TEST_F(CarriedBalances, IsRefusedWithoutAPreviousYearAndAfterTheOpeningEntry)
{
    // 2011 is still chosen here and has no year before it.
    EXPECT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::NoPreviousYear);
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    // Gives 2011 a difference of 20 to hand on, so a refusal that took the balances all the same
    // would change the chart. It also leaves 2012 chosen, the year that receives the status below.
    latePosting(QStringLiteral("00303"), 20);
    YearStatusRecord posted;
    posted.OpeningEntryMade = QStringLiteral("n");
    putYearStatus(posted);
    const QStringList chart = dump(ArchiveDefs::AccountArchive);
    EXPECT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::OpeningEntryPosted);
    EXPECT_EQ(dump(ArchiveDefs::AccountArchive), chart);
    // A refusal is told by the outcome alone, with no message box.
    EXPECT_THAT(boxes.shown, IsEmpty());
    // Once the opening entry is cancelled, the balances are taken again.
    putYearStatus(YearStatusRecord{});
    // 130 plus the late 20 now arrives, so the earlier refusal depended on the mark alone.
    EXPECT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    EXPECT_EQ(account(QStringLiteral("00303")).OpeningBalance, 150);
}

// A copy killed at each write in turn leaves the balances as they were or all taken.
TEST_F(CarriedBalances, ACopyKilledAnywhereLeavesTheBalancesAsTheyWereOrAllTaken)
{
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    latePosting(QStringLiteral("00303"), 20);
    latePosting(QStringLiteral("00304"), 5);
    const QStringList before = dump(ArchiveDefs::AccountArchive);
    // An uninterrupted run supplies the other permitted state. Nothing marks the balances as
    // taken, so the run can be repeated at each step.
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    const QStringList taken = dump(ArchiveDefs::AccountArchive);
    int asBefore = 0, whole = 0;
    // The loop normally ends when a copy finishes before its kill point is reached; 200 is only a
    // ceiling.
    for (int step = 1; step < 200; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        // Only these two accounts had late postings, so restoring their openings and recomputing
        // their closings brings the chart back, as the ASSERT below confirms.
        for (const auto& [code, opening] : {std::pair{QStringLiteral("00303"), 130.0}, std::pair{QStringLiteral("00304"), 150.0}}) {
            AccountRecord a = account(code);
            a.OpeningBalance = opening;
            a.ClosingBalance = opening + a.ProgressiveDebit - a.ProgressiveCredit;
            ASSERT_EQ(VmxPut(AccountArchive.Handle, code, a, WriteMode::Write), 0);
        }
        ASSERT_EQ(dump(ArchiveDefs::AccountArchive), before);
        // The faulty disk is created inside the copy, so the kill strikes that process and this
        // one lives on to read what was left. The copy opens the archives it needs for itself.
        const bool ended = CopyEndedWell(StartCopy([&] {
            FaultyDisk disk;
            disk.killAt(step);
            return OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::YearStatusArchive})
                && TakeOpeningBalancesFromPreviousYear().outcome == OpeningBalancesOutcome::Updated;
        }));
        const QStringList after = dump(ArchiveDefs::AccountArchive);
        EXPECT_TRUE(after == before || after == taken);
        (after == before ? asBefore : whole) += 1;
        // Leaves only after the checks, so the run that completed is compared and counted too.
        if (ended)
            break;
    }
    // Both counts must be above zero: if no kill had come early enough, or no run had completed,
    // the loop would have tested just one of the two states.
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(whole, 0);
}

TEST_F(CarriedBalances, AFailedWriteChangesNoBalance)
{
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    latePosting(QStringLiteral("00303"), 20);
    latePosting(QStringLiteral("00304"), 5);
    const QStringList before = dump(ArchiveDefs::AccountArchive);
    FaultyDisk disk;
    // A first clean run counts the writes, which sets how many failures to try below.
    disk.countWrites();
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    const int writes = disk.writesCounted();
    const QStringList taken = dump(ArchiveDefs::AccountArchive);
    // If taking the balances changed nothing, a failed run could not be told from a good one.
    ASSERT_NE(taken, before);
    int failed = 0;
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(n);
        // Back to the balances before: the late postings not yet taken.
        for (const QString& code : {QStringLiteral("00303"), QStringLiteral("00304"), QStringLiteral("00301"), QStringLiteral("00302")}) {
            AccountRecord a = account(code);
            a.OpeningBalance = code == QStringLiteral("00303") ? 130 : code == QStringLiteral("00304") ? 150 : 180;
            a.ClosingBalance = a.OpeningBalance + a.ProgressiveDebit - a.ProgressiveCredit;
            ASSERT_EQ(VmxPut(AccountArchive.Handle, code, a, WriteMode::Write), 0);
        }
        ASSERT_EQ(dump(ArchiveDefs::AccountArchive), before);
        boxes.shown.clear();
        disk.failWrite(n, SQLITE_FULL);
        const OpeningBalancesOutcome outcome = TakeOpeningBalancesFromPreviousYear().outcome;
        // Disarmed at once, so that the dumps and the next restoring writes do not meet the
        // failure.
        disk.failWrite(0, SQLITE_OK);
        // A failed write need not fail the run, but a run that reports Updated must have taken all
        // the balances.
        if (outcome == OpeningBalancesOutcome::Updated) {
            EXPECT_EQ(dump(ArchiveDefs::AccountArchive), taken);
            continue;
        }
        ++failed;
        EXPECT_EQ(outcome, OpeningBalancesOutcome::Failed);
        EXPECT_EQ(dump(ArchiveDefs::AccountArchive), before);
        EXPECT_LE(boxes.shown.size(), 2u);
    }
    // Without at least one reported failure, each pass would have left through the continue and
    // the checks for an unchanged chart would never have run.
    EXPECT_GT(failed, 0);
}

} // namespace
