// Booking the depreciation of one year over 2,000 and 20,000 assets with ten-row plans, as the yearly run
// does it: one pass over the description index, then the whole run in one unit of work, each asset
// locked, read again and rewritten with the year's row marked. Against raw SQLite doing the same
// locked read and rewrite of each asset in one transaction, with the same durability (rollback
// journal, synchronous FULL), the same page cache and the same record locks (one byte of a lock file
// per asset, all given back once the transaction is committed). Each raw row is as long as the
// record the archive stores for the asset (a column of zeros makes up what the members as text
// leave short, about three quarters of it), so both sides rewrite the same pages; the raw side
// reads each column as its type stores it, as the engine decodes each member.
// Each iteration books the year and the next clears it, so both sides always find the work to do.
// Prints, for each number of assets, the medians of both sides' times over alternating rounds and the
// median of the rounds' ratios (engine / raw SQLite).
#include "assets/DepreciationRun.h"
#include "BenchAssets.h"
#include "MedianReporter.h"
#include "RecordLockByte.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Year = 2015;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-depreciation-run-XXXXXX"));
    return dir;
}

void makeAssets(int assets)
{
    CurrentYear = QStringLiteral("2015");
    // One company per number of assets.
    MakeBenchAssets(disk().path(), assets < 20000 ? QStringLiteral("AA") : QStringLiteral("AB"), assets);
}

void EngineRun(benchmark::State& state)
{
    makeAssets(int(state.range(0)));
    DepreciationRunRequest request;
    request.year = Year;
    bool booking = true;
    for (auto _ : state) {
        if (!MarkDepreciationYear(request, booking ? DepreciationRunKind::Booking : DepreciationRunKind::Cancellation))
            state.SkipWithError("the run failed");
        booking = !booking;
    }
}

// --- raw SQLite: one column per member of the asset record, the booked flags as their slots' text ---

QString rawPath(int assets)
{
    return disk().path() + QStringLiteral("/raw%1.db").arg(assets);
}

// Reads a column of a row as its type stores it, as the engine decodes each member of a record.
void readColumn(sqlite3_stmt* s, int col)
{
    switch (sqlite3_column_type(s, col)) {
    case SQLITE_FLOAT: sqlite3_column_double(s, col); break;
    case SQLITE_INTEGER: sqlite3_column_int64(s, col); break;
    case SQLITE_BLOB: sqlite3_column_blob(s, col); break;
    default: sqlite3_column_text(s, col); break;
    }
}

// The same run on the raw table: the description index read whole (the members the run looks at),
// the assets whose year's row is in the other state kept, then in one transaction each one locked,
// read again whole and rewritten.
bool rawRun(const QString& path, int lockFd, bool booking)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA mmap_size=0; PRAGMA cache_size=-16384;",
                 nullptr, nullptr, nullptr);
    const int row = Year - 2011;
    const QByteArray from = booking ? BenchSlotText("0", 0) : BenchSlotText("0", 0, row);
    const QByteArray to = booking ? BenchSlotText("0", 0, row) : BenchSlotText("0", 0);
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM assets ORDER BY m1", -1, &scan, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM assets WHERE pk = ?1", -1, &read, nullptr);
    sqlite3_prepare_v2(db, "UPDATE assets SET m27 = ?2 WHERE pk = ?1", -1, &write, nullptr);
    std::vector<QByteArray> keys;
    const int flagsColumn = 27;
    // The members the run's pass reads: the key, 1, 2, 3, 10, 13, 17, 25 and 27.
    const int scanned[] = {0, 1, 2, 3, 10, 13, 17, 25, 27};
    while (sqlite3_step(scan) == SQLITE_ROW) {
        for (const int col : scanned)
            readColumn(scan, col);
        if (QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(scan, flagsColumn))) == from)
            keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(scan, 0)));
    }
    bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QByteArray& key : keys) {
        LockRecordByte(lockFd, key.toInt(), F_WRLCK);
        sqlite3_bind_text(read, 1, key.constData(), -1, SQLITE_STATIC);
        if (sqlite3_step(read) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(read); ++col)
                readColumn(read, col);
        }
        sqlite3_reset(read);
        sqlite3_bind_text(write, 1, key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(write, 2, to.constData(), -1, SQLITE_STATIC);
        ok = sqlite3_step(write) == SQLITE_DONE && ok;
        sqlite3_reset(write);
    }
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    for (const QByteArray& key : keys)
        LockRecordByte(lockFd, key.toInt(), F_UNLCK);
    sqlite3_finalize(scan);
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    sqlite3_close(db);
    return ok && !keys.empty();
}

void RawRun(benchmark::State& state)
{
    const int assets = int(state.range(0));
    MakeRawBenchAssets(rawPath(assets), assets, true);
    const QString lockPath = rawPath(assets) + QStringLiteral(".locks");
    const int lockFd = ::open(lockPath.toUtf8().constData(), O_RDWR | O_CREAT, 0644);
    bool booking = true;
    for (auto _ : state) {
        if (!rawRun(rawPath(assets), lockFd, booking))
            state.SkipWithError("the raw run failed");
        booking = !booking;
    }
    ::close(lockFd);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 5;
    const int sizes[] = {2000, 20000};
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        for (int assets : sizes) {
            const std::string suffix = SizeSuffix(assets);
            benchmark::RegisterBenchmark(("Engine" + suffix).c_str(), EngineRun)->Arg(assets)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark(("Raw" + suffix).c_str(), RawRun)->Arg(assets)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int assets : sizes) {
        const std::string suffix = SizeSuffix(assets);
        const double engine = reporter.median("Engine" + suffix);
        const double raw = reporter.median("Raw" + suffix);
        if (engine > 0 && raw > 0)
            std::printf("%d assets, one year booked or cleared (medians of %d rounds): engine %.3f s, raw SQLite %.3f s; "
                        "engine / raw SQLite %.2f (median of the rounds' ratios %.2f)\n",
                        assets, Rounds, engine, raw, engine / raw, reporter.medianRatio("Engine" + suffix, "Raw" + suffix));
    }
    benchmark::Shutdown();
    return 0;
}
