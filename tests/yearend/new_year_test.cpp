// The creation of the following year: its archives whole or absent, the chart carried with its
// balances, the counters the new year starts from.
#include "YearEndFixture.h"

#include "company/CompanyChoice.h"

#include "core/dates/Today.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/ArchiveFiles.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "yearend/NewYear.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <csignal>
#include <sys/wait.h>

namespace {

class NewYear : public YearEndFixture {};

const QString Next = QStringLiteral("2012");

bool yearArchivesPresent(const QString& year)
{
    for (const ArchiveDefinition& archive : YearArchiveSet) {
        if (archive_files::exists(ArchiveFullName(archive, CompanyCode, year)))
            return true;
    }
    return false;
}

TEST_F(NewYear, CarriesTheChartByNatureWhateverTheLevel)
{
    const struct Case {
        const char* code;
        const char* level;
        const char* nature;
        double opening, debit, credit;
        double carried;
    } cases[] = {
        {"00301", "m", "p", 100, 50, 20, 130},
        {"00302", "cc", "p", 100, 50, 20, 130},
        {"00303", "s", "p", 100, 50, 20, 130},
        {"00304", "c", "p", 100, 50, 20, 130},
        {"00305", "f", "p", -100, 0, 20, -120},
        {"00306", "ag", "p", 0, 0, 10, -10},
        {"00307", "s", "e", 0, 500, 120, 0},
        {"00308", "c", "E", 0, 500, 120, 380},  // only a lower-case "e" drops the balance
        {"00309", "s", "p", 10.123456, 0, 0, 10.1235},
        {"00310", "s", "p", 0.00005, 0, 0, 0},  // halves to the even digit
        {"00311", "s", "p", 0.00015, 0, 0, 0.0002},
    };
    for (const Case& c : cases) {
        AccountRecord account;
        account.Name = QStringLiteral("Conto ") + QLatin1String(c.code);
        account.Level = QLatin1String(c.level);
        account.Nature = QLatin1String(c.nature);
        account.OpeningBalance = c.opening;
        account.ProgressiveDebit = c.debit;
        account.ProgressiveCredit = c.credit;
        account.ClosingBalance = c.opening + c.debit - c.credit;
        account.Telephone = QStringLiteral("0543 123456");
        account.Reserved36 = 7;
        account.Reserved44 = 44.5;
        account.Reserved45 = 45.5;
        account.SchemeWorkAmount = 3;
        account.Reserved60[0] = QStringLiteral("zero");
        account.Reserved60[1] = QStringLiteral("uno");
        account.Reserved62[30] = QStringLiteral("trenta");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(c.code), account, WriteMode::Write), 0);
    }
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    EXPECT_EQ(CurrentYear, QStringLiteral("2011"));  // the program stays on the current year
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const AccountRecord carried = account(QLatin1String(c.code), Next);
        EXPECT_EQ(carried.OpeningBalance, c.carried);
        EXPECT_EQ(carried.ClosingBalance, c.carried);
        EXPECT_EQ(carried.ProgressiveDebit, 0);
        EXPECT_EQ(carried.ProgressiveCredit, 0);
        EXPECT_EQ(carried.Nature, QLatin1String(c.nature));
        EXPECT_EQ(carried.Telephone, QStringLiteral("0543 123456"));
        EXPECT_EQ(carried.Reserved36, 0);
        EXPECT_EQ(carried.Reserved44, 0);
        EXPECT_EQ(carried.Reserved45, 44.5);
        EXPECT_EQ(carried.SchemeWorkAmount, 3);
        EXPECT_EQ(carried.Reserved60[0], QString());
        EXPECT_EQ(carried.Reserved60[1], QStringLiteral("uno"));
        EXPECT_EQ(carried.Reserved62[30], QStringLiteral("trenta"));
    }
    // Every account of the year, the fixed ones included, and nothing more.
    EXPECT_EQ(dump(ArchiveDefs::AccountArchive, Next).size(), dump(ArchiveDefs::AccountArchive).size());
}

TEST_F(NewYear, StartsItsCountersFromTheCurrentYearsWhereTheyGoOn)
{
    putCounter(QStringLiteral("conto"), 250);
    putCounter(QStringLiteral("ba"), 12);
    ASSERT_EQ(VmxDelete(CounterArchive.Handle, QStringLiteral("is")), ArchiveStatus::NotFound);  // a new company has none
    putCounter(QStringLiteral("destinaz"), 3, QStringLiteral("testo"));
    putCounter(QStringLiteral("magaz"), 1);
    putCounter(QStringLiteral("mc"), 5000);
    putCounter(QStringLiteral("giornale"), 41, QStringLiteral("20111231"));
    putCounter(QStringLiteral("prot2"), 77);
    putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("12"));
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);

    const std::map<QString, int> expected = {{"conto", 450}, {"ba", 1012}, {"is", 1000}, {"destinaz", 3},
                                             {"magaz", 1},   {"mc", 0},     {"giornale", 0}, {"prot2", 0},
                                             {"paggiorn", 0}, {"mra", 0},  {"liqiva", 0}};
    for (const auto& [name, value] : expected) {
        QString text;
        EXPECT_EQ(counter(name, Next, &text), value) << name.toStdString();
        EXPECT_EQ(text, QString()) << name.toStdString();
    }
    EXPECT_EQ(counter(QStringLiteral("codpag"), Next), -1);
    EXPECT_EQ(dump(ArchiveDefs::CounterArchive, Next).size(), 75);

    // A second new year from the new one carries "is" on as well.
    choose(Next);
    putCounter(QStringLiteral("is"), 1005);
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    EXPECT_EQ(counter(QStringLiteral("is"), QStringLiteral("2013")), 2005);
    EXPECT_EQ(counter(QStringLiteral("conto"), QStringLiteral("2013")), 650);
}

// A year this version makes starts with no month settled for good, whether the year before was
// settled by this version or, without the counter, by an earlier one: a February balance typed by
// hand in it closes no month, as it would in an earlier version's books.
TEST_F(NewYear, StartsWithNoMonthSettled)
{
    putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("12"));
    for (const QString& year : {Next, QStringLiteral("2013")}) {
        SCOPED_TRACE(year.toStdString());
        ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
        choose(year);
        QString text = QStringLiteral("none");
        EXPECT_EQ(counter(QStringLiteral("liqiva"), year, &text), 0);
        EXPECT_EQ(text, QString());
        ArchiveHandle balances = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, balances), 0);
        VatBalanceRecord record;
        record.period(2) = 150;
        ASSERT_EQ(VmxPut(balances, QStringLiteral("1"), record, WriteMode::Write), 0);
        VmxClose(balances);
        FixToday(QDate(year.toInt(), 12, 16));
        EXPECT_TRUE(VatMonthOpen(VatRegisterKind::Sales, QStringLiteral("1"), QStringLiteral("02")));
        EXPECT_EQ(LastMonthSettledForGood(), 0);
        FixToday(QDate());
        // The next year comes from books as an earlier version leaves them: a balance, no counter.
        ASSERT_EQ(VmxDelete(CounterArchive.Handle, QStringLiteral("liqiva")), ArchiveStatus::Ok);
    }
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
}

TEST_F(NewYear, StartsBlankWithTheMostUsedAccounts)
{
    VatBalanceRecord credit;
    credit.PreviousYearCredit = 321;
    ArchiveHandle vat = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, vat), 0);
    ASSERT_EQ(VmxPut(vat, QStringLiteral("1"), credit, WriteMode::Write), 0);
    VmxClose(vat);
    ArchiveHandle frequent = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::FrequentAccountsArchive), 0, 3, frequent), 0);
    FrequentAccountRecord used;
    used.useCount = 17;
    ASSERT_EQ(VmxPut(frequent, QStringLiteral("00303"), used, WriteMode::Write), 0);
    VmxClose(frequent);
    YearStatusRecord done;
    done.IncomeAccountsClosed = done.OpeningEntryMade = done.OpenItemsTransferred = QStringLiteral("n");
    putYearStatus(done);
    putLine(1, QStringLiteral("20110105"), QStringLiteral("00011"), 10, 0);

    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    const YearStatusRecord blank = yearStatus(Next);
    EXPECT_EQ(blank.IncomeAccountsClosed + blank.BalanceAccountsClosed + blank.OpeningEntryMade
                  + blank.OpenItemsTransferred + blank.Reserved5 + blank.OpeningEntryDate,
              QString());
    EXPECT_EQ(dump(ArchiveDefs::FrequentAccountsArchive, Next), dump(ArchiveDefs::FrequentAccountsArchive));
    EXPECT_EQ(dump(ArchiveDefs::VatBalanceArchive, Next).size(), 1);
    EXPECT_FALSE(dump(ArchiveDefs::VatBalanceArchive, Next).front().contains(QStringLiteral("321")));
    for (const ArchiveDefinition* empty : {&ArchiveDefs::JournalArchive, &ArchiveDefs::SalesVatRegister,
                                           &ArchiveDefs::CustomerRemittanceSchedule, &ArchiveDefs::BudgetArchive,
                                           &ArchiveDefs::WithholdingTaxArchive, &ArchiveDefs::EntryRowArchive})
        EXPECT_TRUE(dump(*empty, Next).isEmpty()) << empty->Prefix;
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("nuovo-anno-*")}, QDir::Dirs).isEmpty());
}

TEST_F(NewYear, IsMadeOnceAndNeverOverAnArchiveOfThatYear)
{
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    const QStringList chart = dump(ArchiveDefs::AccountArchive, Next);
    EXPECT_EQ(CreateFollowingYear().outcome, NewYearOutcome::YearExists);
    EXPECT_EQ(dump(ArchiveDefs::AccountArchive, Next), chart);

    // 2013's journal, say restored by hand, without its year status: kept as it is.
    choose(Next);
    const QString journal = ArchiveFullName(ArchiveDefs::JournalArchive, CompanyCode, QStringLiteral("2013"));
    ASSERT_EQ(CreateArchive(journal, ArchiveDefs::JournalArchive), 0);
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(journal, 0, 3, handle), 0);
    JournalLineRecord line;
    line.Description = QStringLiteral("da conservare");
    ASSERT_EQ(VmxPut(handle, EightDigitKey(1), line, WriteMode::Write), 0);
    VmxClose(handle);
    const NewYearResult refused = CreateFollowingYear();
    EXPECT_EQ(refused.outcome, NewYearOutcome::ArchivesInTheWay);
    EXPECT_EQ(refused.archiveInTheWay, QStringLiteral("2013ABmc"));
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive, QStringLiteral("2013")).size(), 1);
    EXPECT_FALSE(archive_files::exists(ArchiveFullName(ArchiveDefs::YearStatusArchive, CompanyCode, QStringLiteral("2013"))));
}

TEST_F(NewYear, AFailedWriteLeavesNoYearAndANewRunSucceeds)
{
    putAccount(QStringLiteral("00303"), QStringLiteral("Cassa"), QStringLiteral("s"), QStringLiteral("p"),
               QStringLiteral("00001"), QStringLiteral("00010"), 5);
    FaultyDisk disk;
    disk.countWrites();
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    const int writes = disk.writesCounted();
    ASSERT_GT(writes, 10);
    int failed = 0;
    for (int n = 1; n <= writes; n += std::max(1, writes / 40)) {
        SCOPED_TRACE(n);
        for (const ArchiveDefinition& archive : YearArchiveSet)
            VmxKill(ArchiveFullName(archive, CompanyCode, Next));
        boxes.shown.clear();
        disk.failWrite(n, SQLITE_FULL);
        const NewYearResult result = CreateFollowingYear();
        disk.failWrite(0, SQLITE_FULL);
        if (result.outcome == NewYearOutcome::Created)
            continue;  // the write failed was one the creation does not need (a lock file's, say)
        ++failed;
        EXPECT_EQ(result.outcome, NewYearOutcome::Failed);
        EXPECT_FALSE(yearArchivesPresent(Next));
        EXPECT_LE(boxes.shown.size(), 2u);  // one report: its box, and the fixed box of a full disk
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("nuovo-anno-*")}, QDir::Dirs).isEmpty());
        ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
        EXPECT_EQ(account(QStringLiteral("00303"), Next).OpeningBalance, 5);
    }
    EXPECT_GT(failed, 0);
}

// A copy killed at its first write, then its second, and so on until it gets through (also between
// the moves into place): each time the year is absent or whole, and the next run makes it or finds it.
TEST_F(NewYear, ACopyKilledAnywhereLeavesTheYearAbsentOrWhole)
{
    putAccount(QStringLiteral("00303"), QStringLiteral("Cassa"), QStringLiteral("s"), QStringLiteral("p"),
               QStringLiteral("00001"), QStringLiteral("00010"), 5);
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    QStringList whole;
    for (const ArchiveDefinition& archive : YearArchiveSet)
        whole << dump(archive, Next);
    const auto removeYear = [] {
        for (const ArchiveDefinition& archive : YearArchiveSet)
            VmxKill(ArchiveFullName(archive, CompanyCode, Next));
    };
    removeYear();
    int absent = 0, made = 0;
    // Every third write: each stage of the creation is met many times over.
    for (int step = 1; step < 1000; step += 3) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        const bool ended = CopyEndedWell(StartCopy([&] {
            FaultyDisk disk;
            disk.killAt(step);
            return OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::YearStatusArchive})
                && CreateFollowingYear().outcome == NewYearOutcome::Created;
        }));
        if (archive_files::exists(ArchiveFullName(ArchiveDefs::YearStatusArchive, CompanyCode, Next))) {
            ++made;
        } else {
            ++absent;
            // What a dead copy moved into place before its year status goes with the next run.
            ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
        }
        QStringList now;
        for (const ArchiveDefinition& archive : YearArchiveSet)
            now << dump(archive, Next);
        EXPECT_EQ(now, whole);
        EXPECT_EQ(CreateFollowingYear().outcome, NewYearOutcome::YearExists);
        removeYear();
        if (ended)
            break;
    }
    EXPECT_GT(absent, 10);
    EXPECT_GT(made, 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("nuovo-anno-*")}, QDir::Dirs).isEmpty());
}

// A copy killed after any step of the creation (its note, each archive built aside, each moved
// into place, the end): the next start leaves no folder aside, and the year is whole when the
// creation had ended, else no file of it is left.
TEST_F(NewYear, TheNextStartClearsWhatAKilledCreationLeft)
{
    int steps = 0;
    ASSERT_EQ(CreateFollowingYear([&] { ++steps; }).outcome, NewYearOutcome::Created);
    ASSERT_EQ(steps, 1 + 15 + 15 + 1);
    QStringList whole;
    for (const ArchiveDefinition& archive : YearArchiveSet)
        whole << dump(archive, Next);
    const auto filesOfTheYear = [&] { return QDir(dir.path()).entryList({Next + CompanyCode + u'*'}, QDir::Files); };
    const auto removeYear = [] {
        for (const ArchiveDefinition& archive : YearArchiveSet)
            VmxKill(ArchiveFullName(archive, CompanyCode, Next));
    };
    removeYear();
    ASSERT_TRUE(filesOfTheYear().isEmpty());

    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE("killed after step " + std::to_string(killAt));
        const pid_t copy = StartCopy([&] {
            if (!OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::YearStatusArchive}))
                return false;
            int step = 0;
            CreateFollowingYear([&] {
                if (++step == killAt)
                    raise(SIGKILL);
            });
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_FALSE(QDir(dir.path()).entryList({QStringLiteral("nuovo-anno-*")}, QDir::Dirs).isEmpty());

        CleanUpInterruptedCreations();  // as the next start runs it
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("nuovo-anno-*")}, QDir::Dirs).isEmpty());
        if (killAt == steps) {
            QStringList now;
            for (const ArchiveDefinition& archive : YearArchiveSet)
                now << dump(archive, Next);
            EXPECT_EQ(now, whole);
            EXPECT_TRUE(CompanyYears(CompanyCode).contains(Next));
        } else {
            EXPECT_EQ(filesOfTheYear(), QStringList());
            EXPECT_FALSE(CompanyYears(CompanyCode).contains(Next));
        }
        removeYear();
    }
}

} // namespace
