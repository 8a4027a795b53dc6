// "Aggiorna dati" on a sheet listing the 5,000 account names of a 5,000-account chart: every name
// looked up in the chart's name index and its balance written beside it, formatted. Against the
// same 5,000 lookups made directly through the archive layer, keeping the balances in a plain
// array. The two sides take turns in rounds; prints the median ratio of their times.
#include "MedianReporter.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "core/sheet/SheetCommands.h"
#include "core/sheet/SheetModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

// Sizes the chart, the sheet and the plain array alike, so both sides do the same number of
// lookups.
constexpr int Accounts = 5000;

// Pads the number to five digits, so 42 gives "Conto di prova numero 00042". The chart, the sheet
// and the direct lookups all take their names from here, which is what lets an exact-match lookup
// find each one.
QString accountName(int i)
{
    return QStringLiteral("Conto di prova numero %1").arg(i, 5, 10, QLatin1Char('0'));
}

// The chart, made once for the whole run.
void openChart()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-balances-XXXXXX"));
    // Both sides call this at the start of every run; a non-zero handle means the chart is already
    // made and open, so only the first call builds it.
    if (AccountArchive.Handle)
        return;
    DataPath = dir.path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2026");
    const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
    CreateArchive(name, ArchiveDefs::AccountArchive);
    VmxOpen(name, 0, 3, AccountArchive.Handle);
    for (int i = 1; i <= Accounts; ++i) {
        AccountRecord& a = AccountArchive.Write;
        // Write is one record reused for every account, so it is cleared before the members of the
        // next account are set.
        a.clear();
        a.Name = accountName(i);
        a.Level = QStringLiteral("s");
        a.OpeningBalance = i * 10.25;
        a.ProgressiveDebit = i * 3.5;
        // Account 100, for example, opens at 1025.00, adds 350.00 of debit and closes at 1375.00.
        a.ClosingBalance = a.OpeningBalance + a.ProgressiveDebit;
        VmxPut(AccountArchive.Handle, QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), a, WriteMode::Write);
    }
}

void RefreshSheetBalances(benchmark::State& state)
{
    openChart();
    for (auto _ : state) {
        // The sheet is made anew with the clock stopped, so each iteration starts with names in
        // column 1 and no balances left by the one before.
        state.PauseTiming();
        sheet::SheetModel sheet;
        for (int i = 1; i <= Accounts; ++i)
            sheet.setCellText(i, 1, accountName(i));
        state.ResumeTiming();
        sheet::WriteAccountBalances(sheet);
        benchmark::DoNotOptimize(sheet.cellText(Accounts, 2));
    }
}

void DirectLookups(benchmark::State& state)
{
    openChart();
    std::vector<QString> names;
    for (int i = 1; i <= Accounts; ++i)
        names.push_back(accountName(i));
    for (auto _ : state) {
        // The array starts at zero, so a name that is not found leaves 0 in its place. Slot i
        // belongs to account i + 1.
        std::vector<double> balances(Accounts);
        QString indexKey, code;
        for (int i = 0; i < Accounts; ++i)
            if (VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, names[std::size_t(i)], indexKey, code,
                       AccountArchive.Read) == 0)
                balances[std::size_t(i)] = AccountArchive.Read.ClosingBalance;
        benchmark::DoNotOptimize(balances.data());
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 5;
    // Benchmarks run in the order they are registered, so each round puts one run of either side
    // next to the other. The round number only tells the runs apart; neither function reads it.
    for (int round = 1; round <= Rounds; ++round) {
        benchmark::RegisterBenchmark("RefreshSheetBalances", RefreshSheetBalances)->Arg(round)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("DirectLookups", DirectLookups)->Arg(round)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double sheet = reporter.median("RefreshSheetBalances"), direct = reporter.median("DirectLookups");
    if (sheet > 0 && direct > 0)
        std::printf("\n\"Aggiorna dati\" on %d names (medians): %.1f ms, direct lookups %.1f ms; ratio %.2f (round by round %.2f)\n",
                    Accounts, sheet, direct, sheet / direct, reporter.medianRatio("RefreshSheetBalances", "DirectLookups"));
    // The handle stays zero when no benchmark ran, for instance under a filter that matches none.
    if (AccountArchive.Handle)
        VmxClose(AccountArchive.Handle);
    benchmark::Shutdown();
    return 0;
}
