// The closing and opening entries: one entry per run against a transit account, whole or absent,
// made once.
#include "YearEndFixture.h"

#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "support/WorkerProcess.h"
#include "yearend/BalanceRebuild.h"
#include "yearend/ClosingEntries.h"

#include <QFile>

#include <gmock/gmock.h>
#include <poll.h>
#include <sqlite3.h>

namespace {

// The fields of a journal line that differ between the lines of an entry; lines() checks the
// others as it reads. Equality covers every member, and the amounts are compared exactly.
struct ClosingLine {
    QString key, account;
    double debit, credit;
    QString entry, description, reference, kind;
    bool operator==(const ClosingLine&) const = default;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ClosingLine. A failure then shows a line as 00000021 00403 0/150 #21, followed by the texts and
// the kind.
void PrintTo(const ClosingLine& l, std::ostream* os)
{
    *os << l.key.toStdString() << ' ' << l.account.toStdString() << ' ' << l.debit << '/' << l.credit << " #"
        << l.entry.toStdString() << " '" << l.description.toStdString() << "' '" << l.reference.toStdString() << "' "
        << l.kind.toStdString();
}

// The rebuild needs a progress to report to; these tests do not look at it.
struct Progress : RebuildProgress {
    void setMaximum(double) override {}
    void lineRead(int) override {}
};

// Each test starts from the same chart and counter, posts through run(), and reads the result back
// with lines(), balance() and the year status. written() takes the state that a refused or failed
// run must leave alone, and undo() restores the start so that one test can run the same closing
// several times.
class ClosingEntries : public YearEndFixture {
protected:
    ClosingEntries()
    {
        putChart();
        // With the last line number at 20, the first line written is 21, which is also the number
        // of its entry.
        putCounter(QStringLiteral("mc"), 20);
    }

    // Mastro and conto of each nature; "Ricavi" 150,00, "Spese" -80,00, an amount zero at four
    // decimals; "Cassa" opening 500,00 moved to 520,00, "Debiti" opening -300,00; a mastro and a
    // conto with balances of their own; the two transit accounts.
    static void putChart()
    {
        const QString me = QStringLiteral("00401"), ce = QStringLiteral("00402");
        const QString mp = QStringLiteral("00411"), cp = QStringLiteral("00412");
        // The last three figures are opening, debit and credit. The conto and mastro carry the sum
        // of their accounts: 150 - 80 = 70 here, and 500 - 300 = 200 opening with 20 debit on the
        // balance-sheet side.
        putAccount(me, QStringLiteral("Economico"), QStringLiteral("m"), QStringLiteral("e"), me, QString(), 0, 70, 0);
        putAccount(ce, QStringLiteral("Gestione"), QStringLiteral("cc"), QStringLiteral("e"), me, ce, 0, 70, 0);
        putAccount(QStringLiteral("00403"), QStringLiteral("Ricavi"), QStringLiteral("s"), QStringLiteral("e"), me, ce, 0, 150, 0);
        putAccount(QStringLiteral("00404"), QStringLiteral("Spese"), QStringLiteral("s"), QStringLiteral("e"), me, ce, 0, 0, 80);
        putAccount(QStringLiteral("00405"), QStringLiteral("Arrotondamenti"), QStringLiteral("s"), QStringLiteral("e"), me, ce, 0,
                   0.00004, 0);
        // Starts at zero, and so is not among the accounts to close, though it has the nature
        // being closed.
        putAccount(QStringLiteral("00408"), QStringLiteral("Transito chiusure"), QStringLiteral("s"), QStringLiteral("e"), me, ce);
        putAccount(mp, QStringLiteral("Patrimoniale"), QStringLiteral("m"), QStringLiteral("p"), mp, QString(), 200, 20, 0);
        putAccount(cp, QStringLiteral("Disponibilità"), QStringLiteral("cc"), QStringLiteral("p"), mp, cp, 200, 20, 0);
        putAccount(QStringLiteral("00406"), QStringLiteral("Cassa"), QStringLiteral("s"), QStringLiteral("p"), mp, cp, 500, 20, 0);
        putAccount(QStringLiteral("00407"), QStringLiteral("Debiti"), QStringLiteral("s"), QStringLiteral("p"), mp, cp, -300);
        putAccount(QStringLiteral("00409"), QStringLiteral("Bilancio transito"), QStringLiteral("s"), QStringLiteral("p"), mp, cp);
    }

    // The date is fixed, so the keys and references expected below contain 20110102. An empty
    // number becomes 000000 in the reference.
    static ClosingResult run(ClosingKind kind, const char* transit, const char* number = "")
    {
        return PostClosingEntry({kind, QStringLiteral("02/01/2011"), QLatin1String(number), QString::fromUtf8(transit)});
    }

    // Reads the whole journal in key order. The checks inside hold for lines of a run only, so
    // call this before adding a line of another date.
    static std::vector<ClosingLine> lines()
    {
        std::vector<ClosingLine> all;
        ArchiveHandle journal = 0;
        // EXPECT and not ASSERT, because the function returns a value and ASSERT can only be used
        // where the return type is void.
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        JournalLineRecord l;
        QString indexKey, key;
        while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, l) == 0) {
            EXPECT_EQ(l.RegistrationDate, QStringLiteral("20110102"));
            EXPECT_EQ(l.DocumentDate, QStringLiteral("20110102"));
            // For example 0040320110102 for a line on 00403.
            EXPECT_EQ(l.AccountCardKey, l.AccountCode + QStringLiteral("20110102"));
            EXPECT_EQ(l.JournalBookKey, QStringLiteral("20110102") + l.DocumentNumber);
            EXPECT_TRUE(l.VatProtocol.isEmpty() && l.VatRegister.isEmpty() && l.Reserved16.isEmpty() && l.Origin == 0);
            all.push_back({key, l.AccountCode, l.Debit, l.Credit, l.EntryNumber, l.Description, l.OpenItemReference, l.EntryKind});
        }
        VmxClose(journal);
        return all;
    }

    static double balance(const char* code) { return account(QLatin1String(code)).ClosingBalance; }

    // What a run writes.
    static QStringList written()
    {
        // Lines, line counter, done mark and balances in one list, so a single comparison shows
        // whether a run changed one of them without the others.
        return dumps({&ArchiveDefs::JournalArchive, &ArchiveDefs::CounterArchive, &ArchiveDefs::YearStatusArchive,
                      &ArchiveDefs::AccountArchive});
    }

    // The blank year status takes away the done marks, without which the next run would answer
    // AlreadyDone. Putting the chart again also restores the transit accounts to which some tests
    // give balances.
    static void undo()
    {
        putYearStatus(YearStatusRecord{});
        removeAll(ArchiveDefs::JournalArchive);
        putChart();
        putCounter(QStringLiteral("mc"), 20);
    }
};

TEST_F(ClosingEntries, IncomeStatementClosesEachBalanceAgainstTheTransitOnce)
{
    const ClosingResult result = run(ClosingKind::IncomeStatement, "Transito chiusure", "42");
    ASSERT_EQ(result.outcome, ClosingOutcome::Posted);
    EXPECT_EQ(result.posted.entryNumber, QStringLiteral("21"));
    // Transit code 00408, the date 20110102, then the document number 42 filled to six digits.
    const QString ref = QStringLiteral("0040820110102000042");
    // A balance is closed on the opposite side: 150 is credited to Ricavi, and -80 is debited to
    // Spese as 80. Each such line is followed by its mirror on the transit, which carries the name
    // of the closed account and the reference.
    EXPECT_THAT(lines(), ::testing::ElementsAre(
                             ClosingLine{"00000021", "00403", 0, 150, "21", "Chiusura a profitti e perdite", "", "ce"},
                             ClosingLine{"00000022", "00408", 150, 0, "21", "Ricavi", ref, "ce"},
                             ClosingLine{"00000023", "00404", 80, 0, "21", "Chiusura a profitti e perdite", "", "ce"},
                             ClosingLine{"00000024", "00408", 0, 80, "21", "Spese", ref, "ce"}));
    EXPECT_EQ(balance("00403"), 0);
    EXPECT_EQ(balance("00404"), 0);
    // 150 debit less 80 credit. This balance arises during the run and is not closed in turn,
    // since the transit was at zero when the run began.
    EXPECT_EQ(balance("00408"), 70);
    EXPECT_EQ(balance("00405"), 0.00004);  // zero at four decimals: untouched
    EXPECT_EQ(balance("00401"), 70);       // the mastro's own balance is not closed; the pairs cancel on it
    EXPECT_EQ(balance("00406"), 520);      // another nature
    // 20 plus the four lines.
    EXPECT_EQ(counter(QStringLiteral("mc")), 24);
    EXPECT_EQ(yearStatus().IncomeAccountsClosed, QStringLiteral("n"));
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).first().split(u'|').at(2).trimmed(), QStringLiteral("000042"));

    // Taken after the first run, so that the refused second one can be shown to add no line and
    // move no balance.
    const QStringList after = written();
    EXPECT_EQ(run(ClosingKind::IncomeStatement, "Transito chiusure").outcome, ClosingOutcome::AlreadyDone);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, QStringLiteral("Operazione già effettuata"));
    EXPECT_EQ(written(), after);
}

TEST_F(ClosingEntries, RefusalsWriteNothing)
{
    // Kept for the comparison at the end, which proves that written() does notice a change of
    // balances.
    const QStringList before = written();
    EXPECT_EQ(run(ClosingKind::IncomeStatement, "Nessuno").outcome, ClosingOutcome::BadTransit);
    EXPECT_EQ(run(ClosingKind::IncomeStatement, "Gestione").outcome, ClosingOutcome::BadTransit);  // a conto
    EXPECT_EQ(run(ClosingKind::IncomeStatement, "").outcome, ClosingOutcome::BadTransit);
    // Put again without amounts, Ricavi and Spese are at zero. Arrotondamenti keeps its 0.00004,
    // which counts as zero at four decimals, so no account is left to close.
    for (const char* code : {"00403", "00404"})
        putAccount(QLatin1String(code), QLatin1String(code), QStringLiteral("s"), QStringLiteral("e"), QStringLiteral("00401"),
                   QStringLiteral("00402"));
    // A new snapshot is needed because the test itself has just changed the chart.
    const QStringList zero = written();
    EXPECT_EQ(run(ClosingKind::IncomeStatement, "Transito chiusure").outcome, ClosingOutcome::NothingToClose);
    EXPECT_EQ(written(), zero);
    EXPECT_NE(before, zero);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ClosingEntries, BalanceSheetClosingAndTheTransitInItsOwnList)
{
    // The transit's own balance is in the list; at its turn it holds what the earlier pairs gave it.
    putAccount(QStringLiteral("00409"), QStringLiteral("Bilancio transito"), QStringLiteral("s"), QStringLiteral("p"),
               QStringLiteral("00411"), QStringLiteral("00412"), 10);
    // In name order the transit comes first, so its own pair closes 10 against itself and leaves
    // the balance as it was. After Cassa and Debiti the lines bring it to 10 + 520 - 300 = 230.
    ASSERT_EQ(run(ClosingKind::BalanceSheet, "Bilancio transito").outcome, ClosingOutcome::Posted);
    const QString ref = QStringLiteral("0040920110102000000");
    EXPECT_THAT(lines(), ::testing::ElementsAre(ClosingLine{"00000021", "00409", 0, 10, "21", "Chiusura conto", "", "cp"},
                                                ClosingLine{"00000022", "00409", 10, 0, "21", "Bilancio transito", ref, "cp"},
                                                ClosingLine{"00000023", "00406", 0, 520, "21", "Chiusura conto", "", "cp"},
                                                ClosingLine{"00000024", "00409", 520, 0, "21", "Cassa", ref, "cp"},
                                                ClosingLine{"00000025", "00407", 300, 0, "21", "Chiusura conto", "", "cp"},
                                                ClosingLine{"00000026", "00409", 0, 300, "21", "Debiti", ref, "cp"}));
    EXPECT_EQ(balance("00406"), 0);
    EXPECT_EQ(balance("00407"), 0);
    // Each closing has its own mark: this one leaves the income statement still to be closed.
    EXPECT_EQ(yearStatus().BalanceAccountsClosed, QStringLiteral("n"));
    EXPECT_TRUE(yearStatus().IncomeAccountsClosed.isEmpty());
}

// The transit met last in name order holds, at its turn, its balance and what the pairs before
// gave it; a balance the run brought to zero gets no lines.
TEST_F(ClosingEntries, TheTransitAtItsTurnCountsTheLinesBeforeIt)
{
    // Ricavi and Spese leave 150 - 80 = 70 on the transit before its turn. Starting from 70 it
    // then holds 140 and gets a pair for that amount; starting from -70 it holds zero and gets
    // none.
    struct Case {
        double transitBalance;
        std::vector<ClosingLine> ownPair;
    } const cases[] = {
        {70, {ClosingLine{"00000025", "00408", 0, 140, "21", "Chiusura a profitti e perdite", "", "ce"},
              ClosingLine{"00000026", "00408", 140, 0, "21", "Transito chiusure", "0040820110102000000", "ce"}}},
        {-70, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transitBalance);
        // The done mark of the previous case would otherwise stop this one.
        undo();
        putAccount(QStringLiteral("00408"), QStringLiteral("Transito chiusure"), QStringLiteral("s"), QStringLiteral("e"),
                   QStringLiteral("00401"), QStringLiteral("00402"), c.transitBalance);
        ASSERT_EQ(run(ClosingKind::IncomeStatement, "Transito chiusure").outcome, ClosingOutcome::Posted);
        const std::vector<ClosingLine> all = lines();
        // Must be an ASSERT: with fewer than four lines, begin() + 4 below would run past the end.
        ASSERT_EQ(all.size(), 4 + c.ownPair.size());
        EXPECT_EQ(std::vector<ClosingLine>(all.begin() + 4, all.end()), c.ownPair);
        // The transit's own pair debits and credits the same account, so it does not alter the
        // result: 140 in the first case, 0 in the second.
        EXPECT_EQ(balance("00408"), c.transitBalance + 70);
    }
}

TEST_F(ClosingEntries, OpeningEntryPostsOnlyTheTransitLinesAndTheRebuildAgrees)
{
    ASSERT_EQ(run(ClosingKind::Opening, "Bilancio transito").outcome, ClosingOutcome::Posted);
    const QString ref = QStringLiteral("0040920110102000000");
    // The amounts are the opening balances, 500 for Cassa and not its closing 520. The lines on
    // Cassa and Debiti are written to the journal but move no progressive; only those on 00409 do,
    // giving 300 - 500 = -200.
    EXPECT_THAT(lines(), ::testing::ElementsAre(ClosingLine{"00000021", "00406", 500, 0, "21", "Bilancio apertura", "", "ap"},
                                                ClosingLine{"00000022", "00409", 0, 500, "21", "Cassa", ref, "ap"},
                                                ClosingLine{"00000023", "00407", 0, 300, "21", "Bilancio apertura", "", "ap"},
                                                ClosingLine{"00000024", "00409", 300, 0, "21", "Debiti", ref, "ap"}));
    EXPECT_EQ(balance("00406"), 520);  // the opening balance counted once
    EXPECT_EQ(balance("00407"), -300);
    EXPECT_EQ(balance("00409"), -200);
    EXPECT_EQ(yearStatus().OpeningEntryMade, QStringLiteral("n"));
    EXPECT_EQ(yearStatus().OpeningEntryDate, QStringLiteral("20110102"));

    // The rebuild counts the transit lines and not the balance-sheet ones, nor an opening balance twice.
    putLine(30, QStringLiteral("20110103"), QStringLiteral("00406"), 20, 0);
    const auto figures = [] {
        std::vector<std::tuple<double, double, double>> all;
        for (const char* code : {"00406", "00407", "00409", "00411", "00412"}) {
            const AccountRecord a = account(QLatin1String(code));
            all.emplace_back(a.ProgressiveDebit, a.ProgressiveCredit, a.ClosingBalance);
        }
        return all;
    };
    const auto posted = figures();
    Progress progress;
    ASSERT_TRUE(RebuildAccountBalances(progress).done);
    EXPECT_EQ(figures(), posted);

    EXPECT_EQ(run(ClosingKind::Opening, "Bilancio transito").outcome, ClosingOutcome::AlreadyDone);
}

// A copy killed at each write in turn: the entry, the balances, "mc" and the mark all there or none.
TEST_F(ClosingEntries, ACopyKilledAnywhereLeavesAllOrNothing)
{
    for (const ClosingKind kind : {ClosingKind::IncomeStatement, ClosingKind::Opening}) {
        // Each kind gets the transit account of its own nature.
        const char* transit = kind == ClosingKind::Opening ? "Bilancio transito" : "Transito chiusure";
        // Has to come before the snapshot: the second kind would otherwise start from the books
        // the first one left.
        undo();
        const QStringList before = written();
        ASSERT_EQ(run(kind, transit).outcome, ClosingOutcome::Posted);
        const QStringList posted = written();
        CheckCopiesKilledAtEachWrite(
            before, posted, written, undo,
            [&] {
                // Tells the helper whether the copy's run ended well; the last function is the new
                // run, which must post.
                return PostClosingEntry({kind, QStringLiteral("02/01/2011"), QString(), QLatin1String(transit)}).outcome
                    == ClosingOutcome::Posted;
            },
            [&] { EXPECT_EQ(run(kind, transit).outcome, ClosingOutcome::Posted); });
    }
}

TEST_F(ClosingEntries, AFailedWriteLeavesNothingAndANewRunSucceeds)
{
    // The last function checks that the mark is still blank: a mark left by a failed run would
    // make the next one answer AlreadyDone, with the accounts still open.
    CheckEachFailedWrite(
        ClosingOutcome::Posted, ClosingOutcome::Failed, [] { return run(ClosingKind::BalanceSheet, "Bilancio transito").outcome; },
        written, undo, [] { return yearStatus().BalanceAccountsClosed.isEmpty(); });
}

} // namespace

namespace {

// Derives from YearEndFixture directly, so the chart and counter of ClosingEntries are not set up
// here.
class ClosingEntriesCopies : public YearEndFixture {};

// Four copies post entries on "Conto 00101" ... "Conto 00104" while a fifth closes them: each
// account's closing line takes back exactly what the lines before it gave the account, and every
// progressive is the sum of the account's lines.
TEST_F(ClosingEntriesCopies, AClosingAmongCopiesThatPostClosesWhatTheLinesBeforeItGave)
{
    const QString mastro = QStringLiteral("00001"), conto = QStringLiteral("00005");
    for (const char* code : {"00101", "00102", "00103", "00104"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("s"),
                   QStringLiteral("e"), mastro, conto);
    // Nature "p" keeps the transit out of the list of an income statement closing, which takes the
    // accounts of nature "e".
    putAccount(QStringLiteral("00199"), QStringLiteral("Transito chiusure"), QStringLiteral("s"), QStringLiteral("p"), mastro,
               conto);
    constexpr int Copies = 4;
    std::vector<WorkerProcess> workers;
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"),
                                             {QFile::encodeName(dir.path()), QByteArray::number(copy), "30", "no-revisions"}));
    int posted = 0;
    // Counts the lines by which a copy reports a posted entry. It serves both while the copies run
    // and when their remaining output is read at the end.
    const auto count = [&](const QByteArray& line) {
        if (line.startsWith("P "))
            ++posted;
    };
    // Lets at least 8 entries in before the closing, so that it has balances to close. Each round
    // waits 50 ms at most, and 2000 rounds bound the wait at about 100 seconds if the copies post
    // too little.
    for (int wait = 0; posted < 8 && wait < 2000; ++wait) {
        std::vector<struct pollfd> outs;
        for (const WorkerProcess& w : workers)
            outs.push_back({w.out, POLLIN, 0});
        poll(outs.data(), nfds_t(outs.size()), 50);
        for (WorkerProcess& w : workers)
            ReadWorkerLines(w, count, false);
    }
    const ClosingResult result =
        PostClosingEntry({ClosingKind::IncomeStatement, QStringLiteral("31/12/2011"), QString(), QStringLiteral("Transito chiusure")});
    ASSERT_EQ(result.outcome, ClosingOutcome::Posted);
    // All copies must have ended before the journal is read: a line posted during the reading
    // could be in the progressives and not in the sums.
    for (WorkerProcess& w : workers) {
        const int end = FinishWorkerProcess(w, count);
        EXPECT_EQ(end, 0) << WorkerEndText(w, end);
    }

    std::map<QString, Money> before, debits, credits;
    std::map<QString, bool> closed;
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    QString indexKey, key;
    // Keys are line numbers, so reading in key order lets the map named before hold, at each line,
    // what the earlier lines gave the account.
    while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
        const Money debit = Money::fromDouble(line.Debit), credit = Money::fromDouble(line.Credit);
        debits[line.AccountCode] += debit;
        credits[line.AccountCode] += credit;
        // Lines on the transit mirror those of the closed accounts and so do not match its own
        // sum. For the others, 30 debited and 10 credited earlier make 20, and the closing line
        // must credit exactly 20.
        if (line.EntryKind == QLatin1String("ce") && line.AccountCode != QLatin1String("00199")) {
            EXPECT_EQ(credit - debit, before[line.AccountCode]) << key.toStdString();
            closed[line.AccountCode] = true;
        }
        // Added after the check, so that a closing line is not compared with a sum that already
        // includes it.
        before[line.AccountCode] += debit - credit;
    }
    VmxClose(journal);
    // The map holds each code once, so 4 means that every one of the accounts got a closing line.
    EXPECT_EQ(closed.size(), 4u);
    // An update lost between two copies would show here as a progressive that differs from the sum
    // of the lines. The transit is included, as the closing writes to it while the copies post.
    for (const char* code : {"00101", "00102", "00103", "00104", "00199"}) {
        const AccountRecord a = account(QLatin1String(code));
        EXPECT_EQ(Money::fromDouble(a.ProgressiveDebit), debits[QLatin1String(code)]) << code;
        EXPECT_EQ(Money::fromDouble(a.ProgressiveCredit), credits[QLatin1String(code)]) << code;
    }
}

} // namespace
