/*
 * Posts debits and credits to an account and checks that the amounts also reach its two parents,
 * the mastro and the conto, with each closing balance equal to opening plus debit minus credit.
 * Each test starts from the same three records in a temporary data directory, posts through one
 * helper and reads the balances back from the archive with another. Both work on the global
 * AccountArchive, so its handle must be open on the chart under test; the tests with a full disk
 * and with several copies open it anew for that reason. Failures show in the returned value, in
 * LastArchiveStatus and in the recorded message boxes.
 */
#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/isam/UnitOfWork.h"
#include "core/posting/AccountPosting.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

struct Balances {
    double opening = 0, debit = 0, credit = 0, closing = 0;
    // Compares the doubles exactly, without a tolerance. A sum that is not rounded to the cent
    // would differ from the literal expected and fail.
    bool operator==(const Balances&) const = default;
};

// Lets a failed comparison print the four amounts instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Balances& b)
{
    return out << "{" << b.opening << ", " << b.debit << ", " << b.credit << ", " << b.closing << "}";
}

// Reads into a local record and leaves AccountArchive.Read alone, so a test can still see there
// which record the posting handled last.
Balances balances(const QString& code)
{
    AccountRecord account;
    QString indexKey, primaryKey;
    if (VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account) != 0)
        return {-1, -1, -1, -1};
    return {account.OpeningBalance, account.ProgressiveDebit, account.ProgressiveCredit, account.ClosingBalance};
}

bool post(const QString& account, double debit, double credit)
{
    return PostAmountsToAccountProgressives(account, debit, credit);
}

// A small chart: mastro "00001", its conto "00005" and the customer "00100" below them.
class Posting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last three arguments are opening, debit and credit. The closing balances are
        // therefore 460 for the mastro and the conto and 190 for the customer (30 + 200 - 40).
        ASSERT_TRUE(ChosenCompany::putAccount("00001", "m", "00001", "", 0, 500, 40));
        ASSERT_TRUE(ChosenCompany::putAccount("00005", "cc", "00001", "00005", 0, 500, 40));
        ASSERT_TRUE(ChosenCompany::putAccount("00100", "c", "00001", "00005", 30, 200, 40));
    }

    // Members are built in this order and destroyed in reverse, so the directory is there before
    // the chosen company and outlives it.
    TempDataDir dir;
    ChosenCompany chosen;
    ScriptedMessagePresenter boxes;
};

TEST_F(Posting, ADebitRaisesTheAccountAndBothParentsAndItsNegationRestoresThem)
{
    const Balances customer = balances("00100"), conto = balances("00005"), mastro = balances("00001");
    EXPECT_TRUE(post("00100", 100.00, 0));
    EXPECT_EQ(balances("00100"), (Balances{30, 300, 40, 290}));
    EXPECT_EQ(balances("00005"), (Balances{0, 600, 40, 560}));
    EXPECT_EQ(balances("00001"), (Balances{0, 600, 40, 560}));
    EXPECT_EQ(AccountArchive.Read.Name, "Conto 00005");  // the conto is the last record updated

    // The exact negation of the posting above, with the zero credit as a negative zero, which must
    // change nothing either.
    EXPECT_TRUE(post("00100", -100.00, -0.0));
    EXPECT_EQ(balances("00100"), customer);
    EXPECT_EQ(balances("00005"), conto);
    EXPECT_EQ(balances("00001"), mastro);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Posting, AmountsAreAddedToTheCentAndTheClosingBalanceFollowsBothSides)
{
    struct Case {
        double debit, credit;
        Balances customer;
    };
    // Each case posts on top of the previous one.
    const Case cases[] = {
        {0.1, 0.2, {30, 200.1, 40.2, 189.9}},
        {0, 0, {30, 200.1, 40.2, 189.9}},
        {1234.56, 0.44, {30, 1434.66, 40.64, 1424.02}},
        {-1434.66, -40.64, {30, 0, 0, 30}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(post("00100", c.debit, c.credit));
        EXPECT_EQ(balances("00100"), c.customer) << c.debit << " " << c.credit;
    }
    // The conto took the same four postings: its debit goes 500 + 0.1 + 1234.56 - 1434.66 = 300
    // and its credit 40 + 0.2 + 0.44 - 40.64 = 0.
    EXPECT_EQ(balances("00005"), (Balances{0, 300, 0, 300}));
}

TEST_F(Posting, AStaleClosingBalanceIsCorrectedByAnyPosting)
{
    AccountRecord stale;
    stale.Level = "c";
    stale.MastroCode = "00001";
    stale.ContoCode = "00005";
    stale.OpeningBalance = 10;
    stale.ProgressiveDebit = 5;
    // Does not fit the other amounts. Posting zero still rewrites the record, and the closing
    // balance is worked out afresh as 10 + 5 - 0 = 15 instead of being moved from 999.
    stale.ClosingBalance = 999;
    ASSERT_EQ(VmxPut(AccountArchive.Handle, "00100", stale, WriteMode::Write), 0);
    EXPECT_TRUE(post("00100", 0, 0));
    EXPECT_EQ(balances("00100"), (Balances{10, 5, 0, 15}));
    EXPECT_EQ(balances("00005"), (Balances{0, 500, 40, 460}));
}

// Outside a unit of work the records before the failure keep their amounts; the caller is told.
TEST_F(Posting, AMissingParentIsReportedAndEndsThePosting)
{
    // The mastro "00099" does not exist, the conto "00005" does. The account is posted first, then
    // the mastro, then the conto, so the conto stays untouched although it could have been posted.
    ASSERT_TRUE(ChosenCompany::putAccount("00200", "s", "00099", "00005"));
    EXPECT_FALSE(post("00200", 50, 0));
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::NotFound);
    EXPECT_EQ(balances("00200"), (Balances{0, 50, 0, 50}));
    EXPECT_EQ(balances("00099"), (Balances{-1, -1, -1, -1}));
    EXPECT_EQ(balances("00005"), (Balances{0, 500, 40, 460}));
    EXPECT_EQ(balances("00001"), (Balances{0, 500, 40, 460}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Errore:  1\rOperazione: lettura dati\rArchivio: piano conti\rPosizione:  13");
}

TEST_F(Posting, AMissingAccountMovesNothing)
{
    EXPECT_FALSE(post("00300", 50, 0));
    EXPECT_EQ(balances("00300"), (Balances{-1, -1, -1, -1}));
    EXPECT_EQ(balances("00005"), (Balances{0, 500, 40, 460}));
    EXPECT_EQ(balances("00001"), (Balances{0, 500, 40, 460}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The position in the message tells the step that failed: 10 is reading the account itself, 13
    // in the test above is reading its mastro.
    EXPECT_TRUE(boxes.shown[0].text.endsWith("Posizione:  10"));
}

// The caller learns of a rewrite that failed: the status is the rewrite's, not the unlock's after it.
TEST_F(Posting, AFailedRewriteReachesTheCaller)
{
    FaultyDisk disk;
    VmxClose(AccountArchive.Handle);  // the chart opened anew lies on the faulty disk
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle), 0);
    disk.setFull(true);
    EXPECT_FALSE(post("00100", 10, 0));
    // Lifted before the balances are read, so that the checks below look at the archive under
    // normal conditions.
    disk.setFull(false);
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::DiskFull);
    EXPECT_EQ(balances("00100"), (Balances{30, 200, 40, 190}));
    // Two boxes appear for this failure. Only the second is checked, the one that reports the
    // rewrite of the account.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Errore:  11\rOperazione: registrazione dati\rArchivio: piano conti\rPosizione:  11");
}

// Inside a unit of work a parent that cannot be read takes back what was posted to the account.
TEST_F(Posting, InAUnitAFailedParentLeavesAllThreeRecordsAsTheyWere)
{
    ASSERT_TRUE(ChosenCompany::putAccount("00200", "s", "00099", "00005"));
    const Balances account = balances("00200");
    // The posting's false makes the unit fail as well. The 50 already added to "00200" is undone,
    // while without a unit it would stay.
    EXPECT_FALSE(RunUnitOfWork({4, 1, 99}, [] { return post("00200", 50, 0); }));
    EXPECT_EQ(balances("00200"), account);
    EXPECT_EQ(balances("00005"), (Balances{0, 500, 40, 460}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.endsWith("Posizione:  13"));
}

// A parent naming the posted account itself gets the amounts once.
TEST_F(Posting, NoRecordIsPostedTwiceByOneCall)
{
    // The conto's record names "00005" as its own conto. Posted as account and again as parent it
    // would reach 520; 510 shows that the second time is skipped.
    EXPECT_TRUE(post("00005", 10, 0));
    EXPECT_EQ(balances("00005"), (Balances{0, 510, 40, 470}));
    EXPECT_EQ(balances("00001"), (Balances{0, 510, 40, 470}));
}

// Copies of the program posting to the same customer at once lose no amount.
TEST_F(Posting, ConcurrentPostingsLoseNothing)
{
    constexpr int Copies = 4;
    constexpr int PostingsEach = 250;
    // A copy answers false if it cannot open the chart, if a posting fails or if a message box was
    // shown. None of the copies may do so.
    const int failed = RunInCopies(Copies, [&](int) {
        // Everything a copy uses it opens itself.
        if (VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) != 0)
            return false;
        for (int i = 0; i < PostingsEach; ++i) {
            if (!post("00100", 1.00, 0))
                return false;
        }
        return boxes.shown.empty();
    });
    EXPECT_EQ(failed, 0);
    // 4 copies times 250 postings of 1.00 make 1000: the customer's debit goes from 200 to 1200,
    // that of each parent from 500 to 1500. Two copies rewriting from the same old balance would
    // leave less.
    EXPECT_EQ(balances("00100"), (Balances{30, 1200, 40, 1190}));
    EXPECT_EQ(balances("00005"), (Balances{0, 1500, 40, 1460}));
    EXPECT_EQ(balances("00001"), (Balances{0, 1500, 40, 1460}));
}

} // namespace
