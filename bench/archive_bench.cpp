// The archive engine against raw SQLite doing the same work with the same durability on the same
// disk: appends with a flush after each, lookups by primary key and by secondary index, and a full
// scan of a secondary index. Prints, for each, the engine's time divided by raw SQLite's.
#include "core/isam/Isam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <map>
#include <random>
#include <unistd.h>

namespace {

constexpr int Appends = 10000;
constexpr int Lookups = 10000;
// The scans count up to this number and the lookups draw their records below it, so the archives
// must hold exactly this many.
constexpr int ScanRecords = 100000;

// A journal-line-like record: eight-digit key, an indexed account, a date, a description, amounts.
struct Line : RecordOf<Line> {
    // One entry for each member, in the order that members() lists them; the two must change
    // together.
    static constexpr const char* Spec = "x5$,x8$,$,#,#";
    QString Account;
    QString Date;
    QString Description;
    double Debit = 0;
    double Credit = 0;
    static constexpr auto members() { return std::tuple{&Line::Account, &Line::Date, &Line::Description, &Line::Debit, &Line::Credit}; }
};

// Eight digits with leading zeros, so 42 becomes "00000042" and the text order of the keys is
// their number order.
QString keyOf(int i) { return QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')); }
// Accounts repeat, so the secondary index holds many equal keys.
QString accountOf(int i) { return QStringLiteral("%1").arg(51 + (i * 7919) % 997, 5, 10, QChar(u'0')); }

// Sets every member, so one Line can be reused from record to record. Record 13 gets the date
// 20260214 and a debit of 0.13; days stop at 28, so every month has them. The accounts run from
// 00051 to 01047, and in the scanned archives each is shared by about a hundred records.
void fill(Line& l, int i)
{
    l.Account = accountOf(i);
    l.Date = QStringLiteral("2026%1%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
    l.Description = QStringLiteral("Fattura n. %1 del cliente").arg(i);
    l.Debit = (i % 100000) / 100.0;
    l.Credit = 0;
}

// Syncing a folder makes the creation and deletion of names in it durable, which syncing the files
// themselves does not promise.
void syncFolder(const QString& folder)
{
    const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

// --- raw SQLite: one column per member, an index on the account (equal keys in rowid order) ---

struct Raw {
    // The object owns the connection and its four statements; the destructor releases them.
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* byKey = nullptr;
    sqlite3_stmt* byAccount = nullptr;
    sqlite3_stmt* scan = nullptr;
    // Kept for the append benchmark, which syncs this folder after each record.
    QString folder;

    explicit Raw(const QString& path, bool create)
    {
        folder = QFileInfo(path).absolutePath();
        // Without create the database must already exist, as the lookups and the scan expect.
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
        // A negative cache size counts KiB, so this allows 16 MiB of pages.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16384;", nullptr, nullptr, nullptr);
        // The table must exist before the statements below are prepared, since SQLite checks them
        // against the schema at that moment.
        if (create)
            sqlite3_exec(db, "CREATE TABLE lines(pk TEXT NOT NULL UNIQUE, account TEXT, date TEXT, description TEXT, debit REAL, credit REAL);"
                             "CREATE INDEX ix_account ON lines(account);", nullptr, nullptr, nullptr);
        // A key already present is left as it is, and the new row is dropped.
        sqlite3_prepare_v2(db, "INSERT INTO lines VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(pk) DO NOTHING", -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "SELECT pk, account, date, description, debit, credit FROM lines WHERE pk = ?1", -1, &byKey, nullptr);
        // Many rows share an account. Ordering by rowid and stopping at one gives the first
        // inserted, and the index already holds its equal keys in that order, so nothing is
        // sorted.
        sqlite3_prepare_v2(db, "SELECT pk, account, date, description, debit, credit FROM lines WHERE account = ?1 ORDER BY account, rowid LIMIT 1", -1, &byAccount, nullptr);
        // The index holds only the account and the rowid, so each row of the scan also costs a
        // visit to the table for the other columns.
        sqlite3_prepare_v2(db, "SELECT pk, account, date, description, debit, credit FROM lines ORDER BY account, rowid", -1, &scan, nullptr);
    }
    ~Raw()
    {
        // Statements go before the connection, which would otherwise refuse to close. Finalizing a
        // null statement does nothing.
        for (sqlite3_stmt* s : {insert, byKey, byAccount, scan})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // Copies the column into a QString, because SQLite's own buffer is good only until the next
    // step or reset.
    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }
    // The three SELECTs name their columns in the same order, so this one reader serves them all.
    static void readRow(sqlite3_stmt* s, QString& pk, Line& l)
    {
        pk = text(s, 0);
        l.Account = text(s, 1);
        l.Date = text(s, 2);
        l.Description = text(s, 3);
        l.Debit = sqlite3_column_double(s, 4);
        l.Credit = sqlite3_column_double(s, 5);
    }
    void put(const QString& key, const Line& l)
    {
        // These arrays must live until the step is done, since SQLITE_STATIC binds their bytes
        // without copying them.
        const QByteArray k = key.toUtf8(), a = l.Account.toUtf8(), d = l.Date.toUtf8(), t = l.Description.toUtf8();
        sqlite3_bind_text(insert, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, a.constData(), int(a.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, d.constData(), int(d.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, t.constData(), int(t.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 5, l.Debit);
        sqlite3_bind_double(insert, 6, l.Credit);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // Works with either lookup statement, each having one parameter. The row is read before the
    // reset, which ends access to its columns; on a miss pk and l keep what they held.
    bool get(sqlite3_stmt* s, const QString& key, QString& pk, Line& l)
    {
        const QByteArray k = key.toUtf8();
        sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(s) == SQLITE_ROW;
        if (found)
            readRow(s, pk, l);
        sqlite3_reset(s);
        return found;
    }
};

struct Folders {
    QTemporaryDir disk{QDir::currentPath() + QStringLiteral("/bench-archive-XXXXXX")};
    QString engineScan, rawScan;

    // The scanned archives are built on a memory file system (fsyncs there cost nothing) and
    // copied to the disk, where both are read.
    Folders()
    {
        QTemporaryDir memory(QStringLiteral("/dev/shm/bench-archive-XXXXXX"));
        // Without a usable memory file system the archives are built straight in the disk folder.
        // The copies below then find their targets in place and leave them alone, because
        // QFile::copy does not overwrite.
        const QString base = memory.isValid() ? memory.path() : disk.path();
        ArchiveHandle h = 0;
        VmxCreate(base + QStringLiteral("/scan"), 8, 0, 0, 0, QString::fromLatin1(Line::Spec));
        VmxOpen(base + QStringLiteral("/scan"), 0, 3, h);
        Line l;
        for (int i = 0; i < ScanRecords; ++i) {
            fill(l, i);
            VmxPut(h, keyOf(i), l, WriteMode::Insert);
        }
        // Closed before the copy, so that the files are taken with no open handle on them.
        VmxClose(h);
        {
            // The inner block closes the database before its file is copied.
            Raw raw(base + QStringLiteral("/rawscan.db"), true);
            // One transaction around all the inserts; otherwise each of the 100,000 would commit
            // on its own.
            sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 0; i < ScanRecords; ++i) {
                fill(l, i);
                raw.put(keyOf(i), l);
            }
            sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // The archive opened as "scan" lies in three files with upper-case names, and all three
        // have to travel together.
        for (const char* f : {"/SCAN.ISM", "/SCAN.ISD", "/SCAN.ISF", "/rawscan.db"})
            QFile::copy(base + QLatin1String(f), disk.path() + QLatin1String(f));
        engineScan = disk.path() + QStringLiteral("/scan");
        rawScan = disk.path() + QStringLiteral("/rawscan.db");
        syncFolder(disk.path());
    }
};

Folders& folders()
{
    // Made on the first call, which main places before the benchmarks, and removed with its files
    // when the program ends.
    static Folders f;
    return f;
}

void EngineAppendFlush(benchmark::State& state)
{
    const QString name = folders().disk.path() + QStringLiteral("/app%1").arg(state.iterations());
    for (auto _ : state) {
        // Only the appends and their flushes are timed; making, closing and deleting the archive
        // happen with the clock stopped.
        state.PauseTiming();
        ArchiveHandle h = 0;
        VmxCreate(name, 8, 0, 0, 0, QString::fromLatin1(Line::Spec));
        VmxOpen(name, 0, 3, h);
        Line l;
        state.ResumeTiming();
        for (int i = 0; i < Appends; ++i) {
            fill(l, i);
            // Zero means success for both calls. The flush after every record is what the raw side
            // matches with its commit and folder sync.
            if (VmxPut(h, keyOf(i), l, WriteMode::Insert) != 0 || VmxFlush(h) != 0)
                state.SkipWithError("write failed");
        }
        state.PauseTiming();
        VmxClose(h);
        VmxKill(name);
        state.ResumeTiming();
    }
}

void RawAppendFlush(benchmark::State& state)
{
    const QString path = folders().disk.path() + QStringLiteral("/rawapp.db");
    for (auto _ : state) {
        state.PauseTiming();
        // Clears a database left by an earlier run, whose rows would turn the inserts into ignored
        // duplicates.
        QFile::remove(path);
        // Held by pointer so that the connection can be closed while the clock is stopped and
        // before its file is removed.
        auto raw = std::make_unique<Raw>(path, true);
        Line l;
        state.ResumeTiming();
        for (int i = 0; i < Appends; ++i) {
            fill(l, i);
            raw->put(keyOf(i), l);
            // In this journal mode a commit is completed by deleting the journal. Until the folder
            // is synced a power cut could bring the journal back, and the last record would be
            // rolled back.
            syncFolder(raw->folder);
        }
        state.PauseTiming();
        raw.reset();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

std::vector<int> lookupOrder()
{
    std::vector<int> order(Lookups);
    // The fixed seed gives both sides, on both indexes, the same records in the same order. A
    // record may come up more than once.
    std::mt19937 random(42);
    for (int& i : order)
        i = int(random() % ScanRecords);
    return order;
}

// Index 0 looks records up by primary key and index 1 by account. Record 1 is sought as "00000001"
// in the first case and as "00991" in the second, where any record of that account counts as
// found.
void EngineLookup(benchmark::State& state, int index)
{
    ArchiveHandle h = 0;
    VmxOpen(folders().engineScan, 0, 3, h);
    const auto order = lookupOrder();
    Line l;
    QString indexKey, primaryKey;
    for (auto _ : state) {
        for (int i : order) {
            const QString key = index == 0 ? keyOf(i) : accountOf(i);
            if (VmxGet(h, index, ReadMode::Equal, key, indexKey, primaryKey, l) != 0)
                state.SkipWithError("lookup missed");
        }
    }
    VmxClose(h);
}

// Asks for the same keys as EngineLookup, choosing the prepared statement that matches the index.
void RawLookup(benchmark::State& state, int index)
{
    Raw raw(folders().rawScan, false);
    const auto order = lookupOrder();
    Line l;
    QString pk;
    for (auto _ : state) {
        for (int i : order) {
            if (!raw.get(index == 0 ? raw.byKey : raw.byAccount, index == 0 ? keyOf(i) : accountOf(i), pk, l))
                state.SkipWithError("lookup missed");
        }
    }
}

void EngineScan(benchmark::State& state)
{
    ArchiveHandle h = 0;
    VmxOpen(folders().engineScan, 0, 3, h);
    Line l;
    QString indexKey, primaryKey;
    for (auto _ : state) {
        int n = 0;
        // Goes back to the start of the account index, so every iteration reads it from the first
        // entry. The loop stops at the first non-zero result, and the count tells a full scan from
        // one cut short.
        VmxBOF(h, 1);
        while (VmxGet(h, 1, ReadMode::Next, QString(), indexKey, primaryKey, l) == 0)
            ++n;
        if (n != ScanRecords)
            state.SkipWithError("scan incomplete");
    }
    VmxClose(h);
}

void RawScan(benchmark::State& state)
{
    Raw raw(folders().rawScan, false);
    Line l;
    QString pk;
    for (auto _ : state) {
        int n = 0;
        while (sqlite3_step(raw.scan) == SQLITE_ROW) {
            // Decodes every column into the same Line the engine fills, so the raw side is not
            // spared that work.
            Raw::readRow(raw.scan, pk, l);
            ++n;
        }
        // Rewinds the statement for the next iteration.
        sqlite3_reset(raw.scan);
        if (n != ScanRecords)
            state.SkipWithError("scan incomplete");
    }
}

// Keeps every run's time per iteration to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The key is the name with its arguments but without settings such as the minimum time, so
        // it stays "EngineLookup/primary" as main looks it up. A later run under the same name
        // replaces the earlier time.
        for (const Run& r : runs)
            times[r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] = r.GetAdjustedRealTime();
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

// One iteration is already 10,000 appends, so the time shown is for all of them together.
BENCHMARK(EngineAppendFlush)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawAppendFlush)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// The warm-up runs go unmeasured and let the caches fill first. The word after the function
// becomes part of the benchmark's name, and the number is the index passed to it.
BENCHMARK_CAPTURE(EngineLookup, primary, 0)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RawLookup, primary, 0)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EngineLookup, secondary, 1)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RawLookup, secondary, 1)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EngineScan)->MinWarmUpTime(0.5)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawScan)->MinWarmUpTime(0.5)->MinTime(2)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Builds the scanned archives now, so that no benchmark's time includes it.
    folders();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the registered ones exactly, or the pair is left out of the table.
    const std::pair<const char*, const char*> pairs[] = {
        {"EngineAppendFlush", "RawAppendFlush"},
        {"EngineLookup/primary", "RawLookup/primary"},
        {"EngineLookup/secondary", "RawLookup/secondary"},
        {"EngineScan", "RawScan"},
    };
    std::printf("\nengine time / raw SQLite time\n");
    for (const auto& [engine, raw] : pairs) {
        const auto e = reporter.times.find(engine), r = reporter.times.find(raw);
        // A filter may have left out either side, so a ratio is printed only when both have a
        // time. Both are in milliseconds, so 1.50 means the engine took half as long again as raw
        // SQLite.
        if (e != reporter.times.end() && r != reporter.times.end() && r->second > 0)
            std::printf("  %-25s %.2f\n", engine, e->second / r->second);
    }
    benchmark::Shutdown();
    return 0;
}
