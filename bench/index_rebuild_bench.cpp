// The index rebuild of a journal of 200,000 lines, sound and with a damaged index page, against raw
// SQLite doing the same work on a copy of the same file: the quick check, the read of every record
// with its keys and REINDEX for a sound file; for a damaged one the quick check and a copy of every
// record, row by row (no page transfer), keys and all, into a fresh file with its indexes. The journal is written once through
// the engine into a folder in memory.
#include "JournalFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

using namespace journal_file;

// Spoils the first page of the secondary index "ix1" of the records file at `path`.
void spoilIndex(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    int pageSize = 4096, root = 0;
    sqlite3_prepare_v2(db, "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM sqlite_master WHERE name = 'ix1'", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) {
        pageSize = sqlite3_column_int(s, 0);
        root = sqlite3_column_int(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.seek(qint64(root - 1) * pageSize);
    file.write(QByteArray(1, char(0x55)));
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        std::fprintf(stderr, "raw: %s\n", error);
    sqlite3_free(error);
}

// Reads every row of `query` to its end.
void drain(sqlite3* db, const char* query)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, query, -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_blob(s, 1));
    sqlite3_finalize(s);
}

void rebuild(benchmark::State& state, bool damaged)
{
    Journal& j = journal();
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = j.freshCopy();
        if (damaged)
            spoilIndex(j.file(j.copies, ".ISD"));
        state.ResumeTiming();
        QString text;
        int a = 0, b = 0;
        if (VTRebuild(copy + QStringLiteral(".isd"), text, 0, a, b) != 0 || text != QStringLiteral("-EOF-,"))
            state.SkipWithError("rebuild failed");
        state.PauseTiming();
        j.removeCopy();
        state.ResumeTiming();
    }
}

void rawRebuild(benchmark::State& state, bool damaged)
{
    Journal& j = journal();
    for (auto _ : state) {
        state.PauseTiming();
        j.freshCopy();
        const QString path = j.file(j.copies, ".ISD");
        if (damaged)
            spoilIndex(path);
        const QString fresh = path + QStringLiteral(".fresh");
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
        drain(db, "PRAGMA quick_check(1)");
        if (!damaged) {
            exec(db, "BEGIN IMMEDIATE");
            drain(db, "SELECT rowid, * FROM records");
            exec(db, "REINDEX; COMMIT");
        } else {
            exec(db, ("ATTACH '" + fresh.toUtf8() + "' AS fresh").constData());
            drain(db, "SELECT sql FROM sqlite_master");
            QByteArray sql = "BEGIN; CREATE TABLE fresh.records AS SELECT * FROM main.records NOT INDEXED WHERE 0;"
                             "INSERT INTO fresh.records SELECT * FROM main.records NOT INDEXED WHERE pk IS NOT NULL;"
                             "CREATE UNIQUE INDEX fresh.pk ON records(pk);";
            sqlite3_stmt* keys = nullptr;
            sqlite3_prepare_v2(db, "SELECT substr(name, 2) FROM pragma_table_info('records') WHERE name GLOB 'k*'", -1, &keys, nullptr);
            while (sqlite3_step(keys) == SQLITE_ROW) {
                const QByteArray n(reinterpret_cast<const char*>(sqlite3_column_text(keys, 0)));
                sql += "CREATE INDEX fresh.i" + n + " ON records(k" + n + ", s" + n + ");";
            }
            sqlite3_finalize(keys);
            exec(db, (sql + "COMMIT").constData());
            exec(db, "DETACH fresh");
        }
        sqlite3_close(db);
        state.PauseTiming();
        QFile::remove(fresh);
        j.removeCopy();
        state.ResumeTiming();
    }
}

void RebuildSound(benchmark::State& state) { rebuild(state, false); }
void RawRebuildSound(benchmark::State& state) { rawRebuild(state, false); }
void RebuildDamagedIndex(benchmark::State& state) { rebuild(state, true); }
void RawRebuildDamagedIndex(benchmark::State& state) { rawRebuild(state, true); }

} // namespace

BENCHMARK(RebuildSound)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawRebuildSound)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RebuildDamagedIndex)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawRebuildDamagedIndex)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
