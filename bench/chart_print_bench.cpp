// The print of the chart of accounts by mastro on a chart of 50,000 accounts: both passes over the
// sort key and the page layout into the print control (no rendering), against raw SQLite reading
// the same rows in the same order twice from a table with the printed members as columns and an
// index on the sort key, and laying out the same lines into the same pages. Before the rounds the
// two documents are checked line by line. Prints the print's time divided by raw SQLite's,
// measured apart and in turns.
#include "accounts/ChartPrint.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/print/ReportPreview.h"
#include "KeepingPreview.h"
#include "RawChartPrint.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int Mastri = 100;             // half of each nature
constexpr int ContiPerMastro = 10;
constexpr int SottocontiPerConto = 49;  // 100 + 1,000 + 49,000 = 50,100 accounts

QString code(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

// Calls `visit` for every account of the chart with its code.
template <class Visit>
void forEachAccount(Visit visit)
{
    // Codes run on without gaps: mastro 00051, conto 00052, its sottoconti 00053 to 00101, conto
    // 00102, and the next mastro 501 codes later at 00552. The last of the 50,100 accounts is
    // 50150, still five digits.
    int next = 51;
    // One record serves all accounts, so a visitor has to take what it needs during the call.
    AccountRecord a;
    for (int m = 0; m < Mastri; ++m) {
        const QString mastro = code(next++);
        const QString nature = m % 2 ? QStringLiteral("e") : QStringLiteral("p");
        const auto fill = [&](const QString& own, const QString& level, const QString& conto, const QString& sortKey) {
            a.clear();
            a.Name = QStringLiteral("Conto %1 %2").arg(level, own);
            a.MastroCode = mastro;
            a.ContoCode = conto;
            a.Level = level;
            a.Nature = nature;
            // The factors are whole quarters, which a double holds exactly, so the closing balance
            // comes out without rounding and both sides store the same figures.
            a.OpeningBalance = (own.toInt() % 997) * 13.25;
            a.ProgressiveDebit = (own.toInt() % 89) * 1000.5;
            a.ProgressiveCredit = (own.toInt() % 61) * 751.25;
            a.ClosingBalance = a.OpeningBalance + a.ProgressiveDebit - a.ProgressiveCredit;
            a.SortKey = sortKey;
            a.TypeTaggedName = (level == QLatin1String("s") ? u's' : u'x') + a.Name;
            a.GroupTaggedName = QStringLiteral("ss") + a.Name;
            visit(own, a);
        };
        // Zeros fill the places of the missing codes. No account has the code 00000, so in text
        // order a mastro comes before its conti, and a conto before its sottoconti.
        fill(mastro, QStringLiteral("m"), QString(), mastro + QStringLiteral("0000000000"));
        for (int c = 0; c < ContiPerMastro; ++c) {
            const QString conto = code(next++);
            fill(conto, QStringLiteral("cc"), conto, mastro + conto + QStringLiteral("00000"));
            for (int s = 0; s < SottocontiPerConto; ++s) {
                const QString own = code(next++);
                fill(own, QStringLiteral("s"), conto, mastro + conto + own);
            }
        }
    }
}

struct Chart {
    // The files go to shared memory where that folder can be made, and to the working directory
    // otherwise. Both folders disappear with the Chart at the end of the program.
    QTemporaryDir memory{QStringLiteral("/dev/shm/bench-chart-XXXXXX")};
    QTemporaryDir disk{QDir::currentPath() + QStringLiteral("/bench-chart-XXXXXX")};
    QString rawPath;

    Chart()
    {
        // The program's global settings come first, because the archive's name and the path of the
        // raw database are made after them.
        DataPath = (memory.isValid() ? memory.path() : disk.path()) + u'/';
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2026");
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
        CreateArchive(name, ArchiveDefs::AccountArchive);
        VmxOpen(name, 0, 3, AccountArchive.Handle);
        // Both stores are filled by the same forEachAccount, so they hold the same accounts in the
        // same order of insertion.
        forEachAccount([](const QString& own, const AccountRecord& a) {
            VmxPut(AccountArchive.Handle, own, a, WriteMode::Insert);
        });

        rawPath = DataPath + QStringLiteral("raw.db");
        sqlite3* db = nullptr;
        sqlite3_open(rawPath.toUtf8().constData(), &db);
        // The script ends with BEGIN, so that all the rows go in as one transaction, committed
        // below.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE;"
                         "CREATE TABLE accounts(pk TEXT NOT NULL UNIQUE, name TEXT, mastro TEXT, level TEXT, nature TEXT,"
                         " opening REAL, debit REAL, credit REAL, balance REAL, sortkey TEXT);"
                         "CREATE INDEX ix_sortkey ON accounts(sortkey); BEGIN;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)", -1, &insert, nullptr);
        forEachAccount([&](const QString& own, const AccountRecord& a) {
            // Counts on through both loops and the sort key. The values therefore have to follow
            // the order of the table's columns.
            int column = 0;
            for (const QString& text : {own, a.Name, a.MastroCode, a.Level, a.Nature}) {
                const QByteArray bytes = text.toUtf8();
                sqlite3_bind_text(insert, ++column, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            }
            for (double amount : {a.OpeningBalance, a.ProgressiveDebit, a.ProgressiveCredit, a.ClosingBalance})
                sqlite3_bind_double(insert, ++column, amount);
            const QByteArray sortKey = a.SortKey.toUtf8();
            sqlite3_bind_text(insert, ++column, sortKey.constData(), int(sortKey.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        });
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Chart& chart()
{
    // Built on the first call and then shared. main calls this before any benchmark runs, so the
    // building is in no measured time.
    static Chart c;
    return c;
}

void PrintByMastro(benchmark::State& state)
{
    chart();
    for (auto _ : state) {
        // sameDocuments has cleared the presenter by now, so the preview goes to nobody and the
        // time is that of reading and laying out.
        PrintChartOfAccounts({.byMastro = true, .preview = true});
    }
}

// The engine's part of the print: both passes reading the printed members of every account.
void EngineTwoScans(benchmark::State& state)
{
    chart();
    // The eight members that the raw table also has as columns: name, mastro, level, nature and
    // the four amounts.
    static constexpr int printed[] = {1, 6, 7, 8, 9, 10, 11, 12};
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            // The sort keys are strings of 15 digits, so starting from "0" leaves none out. The
            // callback does nothing with a row, which leaves the reading alone to be timed.
            VmxScan(AccountArchive.Handle, 18, QStringLiteral("0"), AccountArchive.Read, [](const QString&) { return true; }, printed);
        }
    }
}
BENCHMARK(EngineTwoScans)->MinWarmUpTime(0.5)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void RawFileTwoScans(benchmark::State& state)
{
    sqlite3* db = nullptr;
    // Opens the engine's own data file as a plain SQLite database, read-only. The rows are stepped
    // through without being decoded, which gives a floor for the engine's scans.
    sqlite3_open_v2(archive_files::filePath(ArchiveFullName(ArchiveDefs::AccountArchive), archive_files::DataExt).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, "SELECT pk, data FROM records ORDER BY k18, s18", -1, &scan, nullptr);
    for (auto _ : state) {
        int rows = 0;
        std::size_t bytes = 0;
        for (int pass = 0; pass < 2; ++pass) {
            while (sqlite3_step(scan) == SQLITE_ROW) {
                bytes += sqlite3_column_bytes(scan, 1) + sqlite3_column_bytes(scan, 0);
                ++rows;
            }
            // Rewinds the statement, so that the second pass reads everything again.
            sqlite3_reset(scan);
        }
        benchmark::DoNotOptimize(bytes);
        // Two passes over 100 * (1 + 10 * (1 + 49)) = 50,100 accounts make 100,200 rows.
        if (rows != 2 * Mastri * (1 + ContiPerMastro * (1 + SottocontiPerConto)))
            state.SkipWithError("scan incomplete");
    }
    sqlite3_finalize(scan);
    sqlite3_close(db);
}
BENCHMARK(RawFileTwoScans)->MinWarmUpTime(0.5)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Raw SQLite laying out the same print from its own file.
class RawPrint {
public:
    RawPrint()
    {
        // Going through chart() makes sure that the file has been written before it is opened.
        sqlite3_open_v2(chart().rawPath.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        m_print = std::make_unique<RawChartPrint>(m_db);
    }
    ~RawPrint()
    {
        // The print works on this connection, so it has to go before the connection is closed.
        // Left to the member's own destruction it would go afterwards.
        m_print.reset();
        sqlite3_close(m_db);
    }

    // False when a pass missed rows.
    bool print() { return m_print->print() == 2 * Mastri * (1 + ContiPerMastro * (1 + SottocontiPerConto)); }

private:
    sqlite3* m_db = nullptr;
    std::unique_ptr<RawChartPrint> m_print;
};

void RawPrintByMastro(benchmark::State& state)
{
    // Opened outside the loop, so that neither opening nor preparing is timed.
    RawPrint raw;
    for (auto _ : state) {
        if (!raw.print())
            state.SkipWithError("scan incomplete");
    }
}

// Both sides lay out the same document.
bool sameDocuments()
{
    KeepingPreview keeping;
    keeping.keep = true;
    SetPreviewPresenter(&keeping);
    PrintChartOfAccounts({.byMastro = true, .preview = true});
    // Moving the lines out leaves the presenter's list empty for the raw print, which delivers its
    // document to the same presenter.
    const std::vector<QString> engine = std::move(keeping.lines);
    RawPrint raw;
    raw.print();
    // Cleared before keeping goes out of scope, and so that the benchmarks do not pay for keeping
    // lines.
    SetPreviewPresenter(nullptr);
    return SameDocument("the chart print", engine, keeping.lines);
}

// The print and the raw scans one after the other in each round, so that a machine busy with
// other work slows both alike: the ratio of their total times.
double PrintToRawRatio = 0;

void PrintAgainstRaw(benchmark::State& state)
{
    chart();
    RawPrint raw;
    using Clock = std::chrono::steady_clock;
    Clock::duration print{}, scans{};
    for (auto _ : state) {
        const auto start = Clock::now();
        PrintChartOfAccounts({.byMastro = true, .preview = true});
        // One reading of the clock ends the print and starts the raw side, so no time falls
        // between the two.
        const auto printed = Clock::now();
        if (!raw.print())
            state.SkipWithError("scan incomplete");
        const auto end = Clock::now();
        print += printed - start;
        scans += end - printed;
        // With manual time the reported figure is that of the print alone; the raw side appears in
        // the counter raw_ms.
        state.SetIterationTime(std::chrono::duration<double>(printed - start).count());
    }
    // Dividing the totals, not averaging the ratios of single rounds, gives longer rounds more
    // weight.
    PrintToRawRatio = double(print.count()) / double(scans.count());
    state.counters["raw_ms"] = benchmark::Counter(std::chrono::duration<double, std::milli>(scans).count() / double(state.iterations()));
    state.counters["ratio"] = PrintToRawRatio;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            times[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

// The warm-up runs are not counted, so first-time reads into the caches stay out of the result.
BENCHMARK(PrintByMastro)->MinWarmUpTime(0.5)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawPrintByMastro)->MinWarmUpTime(0.5)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PrintAgainstRaw)->MinWarmUpTime(0.5)->MinTime(5)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv)
{
    // A platform named by the user is kept, otherwise nothing is shown on a screen. Qt reads the
    // variable when the application is constructed, so it is set before that.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    chart();
    // If the two sides print different pages, their times say nothing about each other, so the
    // program stops with an error.
    if (!sameDocuments())
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Either entry may be missing when a filter was given on the command line.
    const auto print = reporter.times.find("PrintByMastro"), raw = reporter.times.find("RawPrintByMastro");
    if (print != reporter.times.end() && raw != reporter.times.end() && raw->second > 0)
        std::printf("\nprint by mastro / raw SQLite laying out the same pages, measured apart: %.2f\n", print->second / raw->second);
    if (PrintToRawRatio > 0)
        std::printf("print by mastro / raw SQLite laying out the same pages, in turns: %.2f\n", PrintToRawRatio);
    benchmark::Shutdown();
    return 0;
}
