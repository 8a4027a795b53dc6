// The new year and the register counters among copies of the program that post meanwhile.
#include "YearEndFixture.h"

#include "core/counters/Counters.h"
#include "core/money/Money.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "support/WorkerProcess.h"
#include "yearend/NewYear.h"
#include "yearend/OpenItemsTransfer.h"
#include "yearend/OpeningBalances.h"
#include "yearend/RegisterCounters.h"

#include <QFile>
#include <QThread>

#include <map>


namespace {

// The tests share one shape: the books are set up, the copies started, the year-end work done in
// this process while they run, and each copy waited for before the final comparisons, so no line
// or counter still moves while it is read.
class YearEndCopies : public YearEndFixture {};

constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232, 458, 460, 462, 461, 463};

// Four-line entries on "Conto 00101" ... "Conto 00104", posted one after the other.
bool postEntries(int copy, int count)
{
    // Each copy opens the accounts and counters for itself. The false returned here or after a
    // refused posting is the copy's result, which the test asks for with CopyEndedWell.
    if (!OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}))
        return false;
    for (int i = 0; i < count; ++i) {
        // Neither amount is ever zero: copy 0 starts with 1.00 and 0.01, and copy 3 ends with 4.39
        // and 2.74. The test of the new year counts on this, because a line of zero would leave
        // the balances equal at two neighbouring keys.
        const Money first = Money::fromCents(100 * (copy + 1) + i), second = Money::fromCents(7 * i + 1);
        EntryDraft draft;
        draft.registrationDate = QStringLiteral("15/03/2011");
        draft.documentDate = draft.registrationDate;
        draft.description = QStringLiteral("Prova");
        // Each entry balances in two pairs, 00101 against 00103 and 00102 against 00104. For copy
        // 1 at i = 2 the pairs are 2.02 and 0.15, so both sides total 2.17. The first two accounts
        // are only debited and the last two only credited.
        draft.lines = {{QStringLiteral("Conto 00101"), {}, first, {}},
                       {QStringLiteral("Conto 00102"), {}, second, {}},
                       {QStringLiteral("Conto 00103"), {}, {}, first},
                       {QStringLiteral("Conto 00104"), {}, {}, second}};
        draft.rows = GenericEntryRows(draft.lines);
        if (!PostJournalEntry(draft, Positions))
            return false;
    }
    return true;
}

// Four copies post while a fifth makes the new year: some line key K makes every balance carried
// the closing balance before the copies began plus the lines up to K, on each account they reach.
TEST_F(YearEndCopies, ANewYearMadeWhileCopiesPostCarriesTheBalancesUpToOneLine)
{
    const QString credits = QStringLiteral("00001"), debts = QStringLiteral("00002");
    const QString clients = QStringLiteral("00005"), suppliers = QStringLiteral("00006");
    // The names must be those postEntries writes in its lines, since an entry gives its accounts
    // by name. The parents 00001 and 00005 are reached by both accounts of this loop, 00002 and
    // 00006 by both of the next.
    for (const char* code : {"00101", "00102"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("s"),
                   QStringLiteral("p"), credits, clients, 10);
    for (const char* code : {"00103", "00104"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("s"),
                   QStringLiteral("p"), debts, suppliers, -10);
    const std::vector<QString> codes = {"00101", "00102", "00103", "00104", "00001", "00002", "00005", "00006"};
    // Taken before any copy starts. Read later, these balances would already hold some of the
    // lines that the walk through the journal adds again below.
    std::map<QString, Money> balance;
    for (const QString& code : codes)
        balance[code] = Money::fromDouble(account(code).ClosingBalance);

    std::vector<pid_t> copies;
    for (int copy = 0; copy < 4; ++copy)
        copies.push_back(StartCopy([copy] { return postEntries(copy, 40); }));
    // Some entries are in before the year is made.
    for (int looked = 0; looked < 1'000'000 && counter(QStringLiteral("mc")) < 16; ++looked)
        QThread::yieldCurrentThread();
    // The copies are still posting here. The wait above ends when "mc" reaches 16 or after a
    // million looks, so copies that die early fail the checks below instead of holding the test
    // for ever.
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    for (pid_t copy : copies)
        EXPECT_TRUE(CopyEndedWell(copy));

    std::map<QString, Money> carried;
    // What the new year received: the opening balances of 2012, to be found again among the
    // running balances of 2011.
    for (const QString& code : codes)
        carried[code] = Money::fromDouble(account(code, QStringLiteral("2012")).OpeningBalance);
    int matchingKeys = 0, lines = 0;
    // The maps are compared whole, so all eight accounts must agree at the same key. One account
    // carried a line later than the others gives no match at any key.
    const auto matches = [&] {
        if (balance == carried)
            ++matchingKeys;
    };
    // Counts the case of no line carried at all. Such a year would match here, and the last check
    // of the test then refuses it.
    matches();
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    QString indexKey, key;
    // The lines are added in the order of their keys, because "up to K" has a meaning only along
    // that order. Any result other than 0 ends the walk, and the count of lines below shows
    // whether it ended too early.
    while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
        ++lines;
        const AccountRecord posted = account(line.AccountCode);
        // A line moves its account and the two parents, each once even where two of the codes are
        // the same. A debit of 1.01 on 00101 adds 1.01 to 00101, 00001 and 00005.
        QStringList reached{line.AccountCode};
        for (const QString& parent : {posted.MastroCode, posted.ContoCode}) {
            if (!reached.contains(parent))
                reached << parent;
        }
        for (const QString& code : reached)
            balance[code] += Money::fromDouble(line.Debit) - Money::fromDouble(line.Credit);
        // Compared only after the account and its parents have all moved, so a state with half a
        // line is never taken for a match.
        matches();
    }
    VmxClose(journal);
    // Four lines by four copies by 40 entries, 640 in all.
    EXPECT_EQ(lines, 4 * 4 * 40);
    // No state can come back: every line moves its account by more than zero, and always in the
    // same direction for that account. Zero matches mean that the accounts were carried from
    // different moments.
    EXPECT_EQ(matchingKeys, 1);
    EXPECT_NE(carried[QStringLiteral("00101")], Money::fromDouble(10)) << "entries posted before the new year are carried";
}

// Four copies post in 2011 while the opening balances are taken from 2010 and its open items are
// carried: no key is given twice, and every account's progressives are the sums of its lines of
// 2011 (the carried lines, dated 2010, are written and not posted).
TEST_F(YearEndCopies, OpeningBalancesAndOpenItemsAmongCopiesThatPost)
{
    // The chosen company is left before its archives are removed. It is made again with 2010 as
    // its only year, so that 2011 comes from CreateFollowingYear and has a year before it.
    closeChosen();
    // The company made afresh from 2010.
    for (const ArchiveDefinition& archive : YearArchiveSet)
        ASSERT_EQ(VmxKill(ArchiveFullName(archive, QStringLiteral("AB"), QStringLiteral("2011"))), 0);
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        ASSERT_EQ(VmxKill(ArchiveFullName(archive, QStringLiteral("AB"), QString())), 0);
    ASSERT_TRUE(CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2010")));
    choose(QStringLiteral("2010"));
    const QString credits = QStringLiteral("00001"), debts = QStringLiteral("00002");
    const QString clients = QStringLiteral("00005"), suppliers = QStringLiteral("00006");
    for (const char* code : {"00101", "00102"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("c"),
                   QStringLiteral("p"), credits, clients, 10);
    for (const char* code : {"00103", "00104"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("f"),
                   QStringLiteral("p"), debts, suppliers, -10);
    for (int key = 1; key <= 30; ++key)
        putLine(key, QStringLiteral("20101215"), QStringLiteral("00101"), key, 0,
                QStringLiteral("00101") + QStringLiteral("20101215") + QStringLiteral("%1").arg(key, 6, 10, QChar(u'0')));
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    // The two year-end calls below work on the chosen year and the one before it, so 2011 has to
    // be chosen first.
    choose(QStringLiteral("2011"));

    constexpr int Copies = 4;
    std::vector<WorkerProcess> workers;
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"),
                                             {QFile::encodeName(dir.path()), QByteArray::number(copy), "30"}));
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    OpenItemsTransferCounts counts;
    ASSERT_EQ(TransferOpenItems(&counts), OpenItemsTransferOutcome::Transferred);
    EXPECT_EQ(counts.lines, 30);
    // Taken again after the transfer, with copies perhaps still posting. The opening balance of
    // 00101 is checked at the end, so a run that added to it instead of replacing it would be
    // seen.
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    const auto ignore = [](const QByteArray&) {};
    for (WorkerProcess& w : workers) {
        // Every worker has ended before the journal is read. Otherwise the sums and the
        // progressives would belong to different moments.
        const int end = FinishWorkerProcess(w, ignore);
        EXPECT_EQ(end, 0) << WorkerEndText(w, end);
    }
    // Each line once under its key, the entry numbers of the carried lines their own keys.
    std::map<QString, std::pair<Money, Money>> sums;
    int carried = 0;
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    QString indexKey, key;
    while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
        // The date tells the two kinds of line apart: carried lines keep their date of 2010, the
        // workers' lines are of 2011. Carried lines stay out of the sums because they move no
        // progressive.
        if (!line.RegistrationDate.startsWith(QStringLiteral("2011"))) {
            ++carried;
            // Compared as numbers, so leading zeros do not matter.
            EXPECT_EQ(line.EntryNumber.toInt(), key.toInt());
            continue;
        }
        const AccountRecord posted = account(line.AccountCode);
        QStringList reached{line.AccountCode};
        for (const QString& parent : {posted.MastroCode, posted.ContoCode}) {
            if (!reached.contains(parent))
                reached << parent;
        }
        // Debit and credit are summed apart, since the accounts keep a progressive for each and a
        // difference alone would hide equal errors on both sides.
        for (const QString& code : reached) {
            sums[code].first += Money::fromDouble(line.Debit);
            sums[code].second += Money::fromDouble(line.Credit);
        }
    }
    VmxClose(journal);
    // Had a carried line and a posted one been given the same key, one of them would be missing,
    // either from this count or from the sums compared below.
    EXPECT_EQ(carried, 30);
    for (const char* code : {"00101", "00102", "00103", "00104", "00001", "00002", "00005", "00006"}) {
        const AccountRecord a = account(QLatin1String(code));
        // An account that no line reached gets an empty pair from the map, so its progressives are
        // expected to be zero.
        EXPECT_EQ(Money::fromDouble(a.ProgressiveDebit), sums[QLatin1String(code)].first) << code;
        EXPECT_EQ(Money::fromDouble(a.ProgressiveCredit), sums[QLatin1String(code)].second) << code;
        // Compared as Money, not as the doubles of the record, so that binary rounding does not
        // count as a difference.
        EXPECT_EQ(Money::fromDouble(a.ClosingBalance),
                  Money::fromDouble(a.OpeningBalance) + Money::fromDouble(a.ProgressiveDebit) - Money::fromDouble(a.ProgressiveCredit))
            << code;
    }
    EXPECT_EQ(Money::fromDouble(account(QStringLiteral("00101")).OpeningBalance), Money::fromDouble(10));
}

// Four copies take 100 protocol numbers each of register 2 while a fifth changes "prot5" in the
// register counters: every number the copies took stays taken.
TEST_F(YearEndCopies, ChangingOneRegisterCounterLeavesTheOthersAsCopiesMoveThem)
{
    putCounter(QStringLiteral("prot2"), 0);
    putCounter(QStringLiteral("prot5"), 7);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 4; ++copy)
        copies.push_back(StartCopy([] {
            if (!OpenArchivesInSlots({ArchiveDefs::CounterArchive}))
                return false;
            for (int taken = 0; taken < 100; ++taken) {
                // The lock makes reading and advancing the counter one step. Without it two copies
                // could take the same number, and the total would stay below 400.
                if (!LockCounter(QStringLiteral("prot2")))
                    return false;
                const std::int32_t value = AdvanceCounter(QStringLiteral("prot2"), {1, 2});
                // Released before the value is looked at, so a copy that gives up on 0 does not
                // leave the counter locked for the others.
                UnlockCounter(QStringLiteral("prot2"));
                if (value == 0)
                    return false;
            }
            return true;
        }));
    // Read while the copies advance "prot2", so its value in here may be out of date at once.
    const RegisterCounterValues loaded = ReadRegisterCounters();
    // The change gives the name, the value loaded and the new one; protocol[4] is "prot5", as the
    // array starts from register 1. Only this counter is handed over: storing all the loaded
    // values would set "prot2" back to an older number.
    const RegisterCountersStored stored =
        StoreRegisterCounters({{QStringLiteral("prot5"), loaded.protocol[4], 9}});
    for (pid_t copy : copies)
        EXPECT_TRUE(CopyEndedWell(copy));
    EXPECT_TRUE(stored.stored);
    // Four copies by 100 numbers, starting from 0.
    EXPECT_EQ(counter(QStringLiteral("prot2")), 400);
    EXPECT_EQ(counter(QStringLiteral("prot5")), 9);
}

} // namespace
