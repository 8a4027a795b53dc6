// The copy of the current company's chart into another company's year, and of its custom balance
// schemes: what is copied and cleared, the refusals, the target's "conto" locked from its check to
// its rewrite, and a failure, a kill or another copy of the program numbering accounts meanwhile
// never leaving a target half copied or two accounts under one code.
#include "accounts/NewAccount.h"
#include "company/CompanyChoice.h"
#include "company/FreshInstallation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/ArchiveFiles.h"
#include "maintenance/ChartCopy.h"
#include "support/FaultyDisk.h"
#include "support/KilledCopies.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

namespace {

const QString Year = QStringLiteral("2011");
const QString Target = QStringLiteral("AC");

struct SourceAccount {
    const char* code;
    const char* level;
    const char* name;
};

// The current company's accounts beyond the fixed ones: one of every type, the agent last.
constexpr SourceAccount SourceAccounts[] = {
    {"00051", "m", "Mastro Società"},      {"00052", "cc", "Conto Forlì"},     {"00053", "s", "Sottoconto Cantù"},
    {"00054", "c", "Cliente Perù"},        {"00055", "f", "Fornitore Città"},  {"00056", "ag", "Agente Già"},
};

// "Azienda di prova" (AB) chosen for 2011 with the accounts above and "conto" at 56; "AC" of 2011
// as a new company leaves it, with only its fixed accounts and "conto" at 50.
class ChartCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallCompaniesOfFreshDataDirectory(Year);
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), Year));
        for (const SourceAccount& source : SourceAccounts) {
            AccountRecord account;
            account.Name = QString::fromUtf8(source.name);
            account.Level = QLatin1String(source.level);
            account.Address = QStringLiteral("Via Roma 1");
            account.OpeningBalance = 100.5;
            account.ProgressiveDebit = 20;
            account.ProgressiveCredit = 5.25;
            account.ClosingBalance = 115.25;
            account.Reserved36 = 3;
            account.Reserved37 = QStringLiteral("x");
            account.Reserved44 = 1.5;
            account.Reserved45 = 2.5;
            ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(source.code), account, WriteMode::Write), 0);
        }
        // The current company's own record of a fixed account never replaces the target's.
        AccountRecord vat = read(AccountArchive.Handle, QStringLiteral("00012"));
        vat.Name = QStringLiteral("Iva vendite rinominata");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00012"), vat, WriteMode::Write), 0);
        ASSERT_TRUE(setConto(CounterArchive.Handle, 56));
    }

    static QString targetArchive(const ArchiveDefinition& archive) { return ArchiveFullName(archive, Target, Year); }

    static AccountRecord read(ArchiveHandle chart, const QString& code)
    {
        QString indexKey, primaryKey;
        AccountRecord account;
        EXPECT_EQ(VmxGet(chart, 0, ReadMode::Equal, code, indexKey, primaryKey, account), 0) << code.toStdString();
        return account;
    }

    static bool setConto(ArchiveHandle counters, int value)
    {
        QString indexKey, primaryKey;
        CounterRecord counter;
        if (VmxGet(counters, 0, ReadMode::Equal, QStringLiteral("conto"), indexKey, primaryKey, counter) != 0)
            return false;
        counter.Value = value;
        return VmxPut(counters, QStringLiteral("conto"), counter, WriteMode::Replace) == 0;
    }

    // The target's chart and counters as the dump tool prints them.
    static QStringList targetDump()
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(targetArchive(ArchiveDefs::AccountArchive), lines), 0);
        EXPECT_EQ(archive_dump::dump(targetArchive(ArchiveDefs::CounterArchive), lines), 0);
        return lines;
    }

    // The target's accounts by code, with their names.
    static std::map<QString, QString> targetAccounts()
    {
        std::map<QString, QString> accounts;
        ArchiveHandle chart = 0;
        EXPECT_EQ(VmxOpen(targetArchive(ArchiveDefs::AccountArchive), 0, 3, chart), 0);
        AccountRecord account;
        VmxScan(chart, 0, QString(), account, [&](const QString& code) {
            accounts[code] = account.Name;
            return true;
        });
        VmxClose(chart);
        return accounts;
    }

    static int targetConto()
    {
        ArchiveHandle counters = 0;
        EXPECT_EQ(VmxOpen(targetArchive(ArchiveDefs::CounterArchive), 0, 3, counters), 0);
        QString indexKey, primaryKey;
        CounterRecord counter;
        const int status = VmxGet(counters, 0, ReadMode::Equal, QStringLiteral("conto"), indexKey, primaryKey, counter);
        VmxClose(counters);
        return status == 0 ? counter.Value : -1;
    }

    // True when no other copy of the program holds the lock of the target's "conto": asked from
    // another process, as the handles of one process share their locks.
    static bool targetContoFree()
    {
        return CopyEndedWell(StartCopy([] {
            ArchiveHandle counters = 0;
            if (VmxOpen(targetArchive(ArchiveDefs::CounterArchive), 0, 3, counters) != 0)
                return false;
            return VmxLock(counters, QStringLiteral("conto")) == 0;
        }));
    }

    // The target as a new company has it: no account above the fixed ones, "conto" at 50.
    static void freshTarget()
    {
        ArchiveHandle chart = 0, counters = 0;
        ASSERT_EQ(VmxOpen(targetArchive(ArchiveDefs::AccountArchive), 0, 3, chart), 0);
        for (const auto& [code, name] : targetAccounts())
            if (code.toInt() > 50) {
                ASSERT_EQ(VmxDelete(chart, code), 0);
            }
        VmxClose(chart);
        ASSERT_EQ(VmxOpen(targetArchive(ArchiveDefs::CounterArchive), 0, 3, counters), 0);
        ASSERT_TRUE(setConto(counters, 50));
        VmxClose(counters);
    }

    static ChartCopyChoice choice(bool customers = true, bool suppliers = true)
    {
        return {.targetCode = Target, .year = Year, .chart = true, .customers = customers, .suppliers = suppliers};
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
};

TEST_F(ChartCopy, CopiesTheChosenAccountsWithTheirBalancesCleared)
{
    const std::map<QString, QString> fixed = targetAccounts();
    ASSERT_EQ(targetConto(), 50);
    struct Case {
        bool customers, suppliers;
        int sourceConto;
        std::set<QString> copied;
        int conto;
    };
    const Case cases[] = {
        {true, true, 56, {"00051", "00052", "00053", "00054", "00055"}, 56},
        {false, true, 56, {"00051", "00052", "00053", "00055"}, 56},
        {true, false, 56, {"00051", "00052", "00053", "00054"}, 56},
        {false, false, 56, {"00051", "00052", "00053"}, 56},
        // A counter behind the chart's codes: later accounts still come above every copied one.
        {true, true, 52, {"00051", "00052", "00053", "00054", "00055"}, 55},
        {false, false, 40, {"00051", "00052", "00053"}, 53},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "customers " << c.customers << ", suppliers " << c.suppliers << ", conto " << c.sourceConto);
        freshTarget();
        ASSERT_TRUE(setConto(CounterArchive.Handle, c.sourceConto));
        int copying = 0;
        EXPECT_EQ(CopyChartToCompany(choice(c.customers, c.suppliers), [&] { ++copying; }), ChartCopyOutcome::Copied);
        EXPECT_EQ(copying, 1);
        EXPECT_TRUE(messages.shown.empty());

        std::map<QString, QString> expected = fixed;
        for (const SourceAccount& source : SourceAccounts)
            if (c.copied.count(QLatin1String(source.code)))
                expected[QLatin1String(source.code)] = QString::fromUtf8(source.name);
        EXPECT_EQ(targetAccounts(), expected);
        EXPECT_EQ(targetConto(), c.conto);
        EXPECT_TRUE(targetContoFree());

        ArchiveHandle chart = 0;
        ASSERT_EQ(VmxOpen(targetArchive(ArchiveDefs::AccountArchive), 0, 3, chart), 0);
        for (const QString& code : c.copied) {
            const AccountRecord account = read(chart, code);
            EXPECT_EQ(account.Address, QStringLiteral("Via Roma 1")) << code.toStdString();
            EXPECT_EQ(account.OpeningBalance, 0);
            EXPECT_EQ(account.ProgressiveDebit, 0);
            EXPECT_EQ(account.ProgressiveCredit, 0);
            EXPECT_EQ(account.ClosingBalance, 0);
            EXPECT_EQ(account.Reserved36, 0);
            EXPECT_TRUE(account.Reserved37.isEmpty());
            EXPECT_EQ(account.Reserved44, 0);
            EXPECT_EQ(account.Reserved45, 0);
        }
        EXPECT_EQ(read(chart, QStringLiteral("00012")).Name, fixed.at(QStringLiteral("00012")));
        // The copied accounts are found by name in the target too.
        QString indexKey, code;
        AccountRecord byName;
        EXPECT_EQ(VmxGet(chart, 1, ReadMode::Equal, QStringLiteral("Mastro Società"), indexKey, code, byName), 0);
        EXPECT_EQ(code, QStringLiteral("00051"));
        VmxClose(chart);
    }
    // The current company's books are only read.
    EXPECT_EQ(read(AccountArchive.Handle, QStringLiteral("00053")).ClosingBalance, 115.25);
}

// A year that cannot receive a chart: the message, and the target exactly as it was.
TEST_F(ChartCopy, RefusedCopiesChangeNothing)
{
    struct Case {
        const char* code;
        const char* year;
        int targetConto;
        ChartCopyOutcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"AC", "2011", 51, ChartCopyOutcome::TargetHasAccounts, "Operazione non effettuabile"},
        {"AC", "2011", 400, ChartCopyOutcome::TargetHasAccounts, "Operazione non effettuabile"},
        {"AC", "2012", 50, ChartCopyOutcome::YearMissing, "Archivi non presenti"},
        {"", "2011", 50, ChartCopyOutcome::YearMissing, "Archivi non presenti"},
        {"ZZ", "2011", 50, ChartCopyOutcome::YearMissing, "Archivi non presenti"},
        {"AC", "", 50, ChartCopyOutcome::YearMissing, "Archivi non presenti"},
        // Typed texts never reach a file name.
        {"AC", "../2011", 50, ChartCopyOutcome::YearMissing, "Archivi non presenti"},
        {"../2011AC", "", 50, ChartCopyOutcome::YearMissing, "Archivi non presenti"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.year << " conto " << c.targetConto);
        ArchiveHandle counters = 0;
        ASSERT_EQ(VmxOpen(targetArchive(ArchiveDefs::CounterArchive), 0, 3, counters), 0);
        ASSERT_TRUE(setConto(counters, c.targetConto));
        VmxClose(counters);
        const QStringList before = targetDump();
        const QStringList files = QDir(DataPath).entryList(QDir::Files);
        messages.shown.clear();
        ChartCopyChoice asked = choice();
        asked.targetCode = QString::fromLatin1(c.code);
        asked.year = QString::fromLatin1(c.year);
        bool copying = false;
        EXPECT_EQ(CopyChartToCompany(asked, [&] { copying = true; }), c.outcome);
        EXPECT_FALSE(copying);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        EXPECT_EQ(targetDump(), before);
        EXPECT_EQ(QDir(DataPath).entryList(QDir::Files), files);
        EXPECT_TRUE(targetContoFree());
    }
}

// From the check of "conto" to its rewrite no other copy of the program can take its lock, so none
// numbers an account there meanwhile.
TEST_F(ChartCopy, TheTargetCounterStaysLockedWhileTheChartIsCopied)
{
    bool lockedMeanwhile = false;
    EXPECT_EQ(CopyChartToCompany(choice(), [&] { lockedMeanwhile = !targetContoFree(); }), ChartCopyOutcome::Copied);
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_TRUE(targetContoFree());
}

// A write failing anywhere in the copy stops it, is reported, and leaves the target's chart and
// "conto" as they were, unlocked; the copy then goes through.
TEST_F(ChartCopy, AFailedWriteLeavesTheTargetAsItWas)
{
    const QStringList before = targetDump();
    FaultyDisk disk;
    int writes = 0;
    {
        disk.countWrites();
        ASSERT_EQ(CopyChartToCompany(choice()), ChartCopyOutcome::Copied);
        writes = disk.writesCounted();
        freshTarget();
        ASSERT_EQ(targetDump(), before);
    }
    ASSERT_GT(writes, 2);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(testing::Message() << "fault " << code << " at write " << n << " of " << writes);
            messages.shown.clear();
            disk.failWrite(n, code);
            const ChartCopyOutcome outcome = CopyChartToCompany(choice());
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(outcome, ChartCopyOutcome::Failed);
            EXPECT_FALSE(messages.shown.empty());
            EXPECT_EQ(targetDump(), before);
            EXPECT_TRUE(targetContoFree());
        }
    }
    EXPECT_EQ(CopyChartToCompany(choice()), ChartCopyOutcome::Copied);
    EXPECT_EQ(targetConto(), 56);
}

// A copy of the program killed at each write of the copy in turn leaves the target as it was.
TEST_F(ChartCopy, ACopyKilledMidwayLeavesTheTargetAsItWas)
{
    const QString data = QDir::cleanPath(DataPath);
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) {
            return StartWorkerProcess(QStringLiteral("chart-copy-worker"), {QFile::encodeName(data), QByteArray::number(step)});
        },
        [] { return targetDump(); });
    EXPECT_GT(rolledBack, 1);
    EXPECT_EQ(targetAccounts().count(QStringLiteral("00055")), 1u);
    EXPECT_EQ(targetConto(), 56);
    EXPECT_TRUE(targetContoFree());
}

bool openChart(const QString& company)
{
    CompanyCode = company;
    CurrentYear = Year;
    return VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) == 0;
}

// One copy of the program copies the chart into "AC" while three others create mastri there: the
// chart arrives whole before every new mastro or not at all, and no two accounts share a code.
TEST_F(ChartCopy, CopiesNumberingAccountsMeanwhileNeverTakeACopiedCode)
{
    constexpr int Creators = 3, Created = 10;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        freshTarget();
        const int failed = RunInCopies(1 + Creators, [](int copy) {
            if (copy == 0)
                return openChart(QStringLiteral("AB")) && CopyChartToCompany(choice()) != ChartCopyOutcome::Failed;
            if (!openChart(Target))
                return false;
            for (int i = 0; i < Created; ++i) {
                NewAccountInput input;
                input.level = ChartLevel::Mastro;
                input.description = QStringLiteral("Mastro %1-%2").arg(copy).arg(i);
                if (!SaveNewAccount(input).saved)
                    return false;
            }
            return true;
        });
        EXPECT_EQ(failed, 0);
        const std::map<QString, QString> accounts = targetAccounts();
        std::set<QString> names;
        int highest = 0;
        for (const auto& [code, name] : accounts) {
            EXPECT_TRUE(names.insert(name).second) << name.toStdString();
            highest = std::max(highest, code.toInt());
        }
        int createdFound = 0;
        for (int copy = 1; copy <= Creators; ++copy)
            for (int i = 0; i < Created; ++i)
                createdFound += names.count(QStringLiteral("Mastro %1-%2").arg(copy).arg(i));
        EXPECT_EQ(createdFound, Creators * Created);
        const bool chartCopied = accounts.count(QStringLiteral("00051")) && accounts.at(QStringLiteral("00051")) == QStringLiteral("Mastro Società");
        for (const SourceAccount& source : SourceAccounts) {
            if (QLatin1String(source.level) == QLatin1String("ag"))
                continue;
            const auto found = accounts.find(QLatin1String(source.code));
            const bool copied = found != accounts.end() && found->second == QString::fromUtf8(source.name);
            EXPECT_EQ(copied, chartCopied) << source.code;
        }
        EXPECT_EQ(targetConto(), highest);
    }
}

// The schemes: the target's replaced whole by the current company's, or, after a failure, kept.
class SchemeCopy : public ChartCopy {
protected:
    void SetUp() override
    {
        ChartCopy::SetUp();
        putRows(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("Nuovo"), 40);
        putRows(targetArchive(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("Vecchio"), 25);
    }

    static void putRows(const QString& archive, const QString& scheme, int rows)
    {
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(archive, 0, 3, handle), 0);
        for (int row = 1; row <= rows; ++row) {
            CustomBalanceSchemeRecord record;
            record.Description = scheme + QStringLiteral(" riga %1 àèì").arg(row);
            record.Items[1] = QStringLiteral("+00051");
            ASSERT_EQ(VmxPut(handle, QStringLiteral("%1").arg(row, 3, 10, QChar(u'0')) + scheme, record, WriteMode::Write), 0);
        }
        VmxClose(handle);
    }

    static QStringList schemes(const QString& archive)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(archive, lines), 0);
        return lines;
    }
    static QStringList sourceSchemes() { return schemes(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive)); }
    static QStringList targetSchemes() { return schemes(targetArchive(ArchiveDefs::CustomBalanceSchemeArchive)); }
};

TEST_F(SchemeCopy, TheTargetsSchemesAreReplacedWhole)
{
    EXPECT_NE(targetSchemes(), sourceSchemes());
    EXPECT_TRUE(CopySchemesToCompany(Target));
    EXPECT_EQ(targetSchemes(), sourceSchemes());
    EXPECT_TRUE(messages.shown.empty());

    // A target without a scheme archive gets one.
    ASSERT_EQ(VmxKill(targetArchive(ArchiveDefs::CustomBalanceSchemeArchive)), 0);
    EXPECT_TRUE(CopySchemesToCompany(Target));
    EXPECT_EQ(targetSchemes(), sourceSchemes());
    // Without schemes of its own the current company leaves the target's as they are.
    putRows(targetArchive(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("Altro"), 3);
    const QStringList target = targetSchemes();
    ASSERT_EQ(VmxKill(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive)), 0);
    EXPECT_TRUE(CopySchemesToCompany(Target));
    EXPECT_EQ(targetSchemes(), target);
}

TEST_F(SchemeCopy, AFailedWriteKeepsTheTargetsSchemes)
{
    const QStringList before = targetSchemes();
    FaultyDisk disk;
    disk.countWrites();
    ASSERT_TRUE(CopySchemesToCompany(Target));
    const int writes = disk.writesCounted();
    ASSERT_GT(writes, 2);
    putRows(targetArchive(ArchiveDefs::CustomBalanceSchemeArchive), QStringLiteral("Vecchio"), 25);
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(targetArchive(ArchiveDefs::CustomBalanceSchemeArchive), 0, 3, handle), 0);
    for (int row = 1; row <= 40; ++row)
        ASSERT_EQ(VmxDelete(handle, QStringLiteral("%1Nuovo").arg(row, 3, 10, QChar(u'0'))), 0);
    VmxClose(handle);
    ASSERT_EQ(targetSchemes(), before);
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE(testing::Message() << "write " << n << " of " << writes);
        messages.shown.clear();
        disk.failWrite(n, SQLITE_FULL);
        EXPECT_FALSE(CopySchemesToCompany(Target));
        disk.failWrite(0, SQLITE_OK);
        EXPECT_FALSE(messages.shown.empty());
        EXPECT_EQ(targetSchemes(), before);
    }
}

} // namespace
