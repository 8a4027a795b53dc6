// The index rebuild of the shared year of books (200,000 journal lines, the three VAT registers,
// a chart of 1,000 accounts) with the company's and the common archives, as the index rebuild
// window runs it: each archive's map and indexes, then the chart copied through "temppc" and put
// in place. Against raw SQLite doing the same work on a copy of the same files in the same run,
// with the same durability: for each records file the quick check, the read of every record with
// its keys and REINDEX in one transaction; for the chart a fresh file with the chart's tables,
// every record read in key order and inserted row by row, both counted, made durable and renamed
// into place. With a damaged index page in the journal, both sides copy its records row by row
// (no page transfer) into a fresh file whose indexes are then built, check that file whole and
// rename it into place. The sides take turns for several rounds; the ratios printed are the
// medians of the rounds' ratios.
#include "BookYear.h"
#include "MedianReporter.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "maintenance/ChartRepair.h"
#include "maintenance/IndexRebuild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Rounds = 5;

BookYear& books()
{
    return RunBookYear(QStringLiteral("index-rebuild"));
}

QString booksFolder()
{
    return QDir(books().folder()).absolutePath() + u'/';
}

// The archives of the run, in its order, as names without the data folder.
QStringList archiveNames()
{
    const QString saved = DataPath;
    DataPath = booksFolder();
    QStringList names;
    for (const RebuiltArchive& r : ArchivesRebuilt())
        if (archive_files::dataExists(ArchiveFullName(r.archive)))
            names << archive_files::canonicalName(ArchiveFullName(r.archive)).mid(DataPath.size());
    DataPath = saved;
    return names;
}

int copies = 0;

// A copy of the books' archive files in a folder this run has not opened yet, which becomes the
// data folder; the journal's first secondary index spoilt when `damaged`.
QString freshCopy(bool damaged)
{
    const QString folder = booksFolder() + QStringLiteral("round%1/").arg(++copies);
    QDir().mkpath(folder);
    for (const QFileInfo& f : QDir(booksFolder()).entryInfoList({QStringLiteral("*.IS?")}, QDir::Files))
        QFile::copy(f.absoluteFilePath(), folder + f.fileName());
    DataPath = folder;
    if (damaged) {
        const QString journal = archive_files::filePath(ArchiveFullName(ArchiveDefs::JournalArchive), archive_files::DataExt);
        sqlite3* db = nullptr;
        sqlite3_open_v2(journal.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        int pageSize = 4096, root = 0;
        sqlite3_prepare_v2(db, "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM sqlite_master WHERE name GLOB 'ix*'", -1, &s,
                           nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) {
            pageSize = sqlite3_column_int(s, 0);
            root = sqlite3_column_int(s, 1);
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        QFile file(journal);
        file.open(QIODevice::ReadWrite);
        file.seek(qint64(root - 1) * pageSize);
        file.write(QByteArray(1, char(0x55)));
    }
    return folder;
}

void removeCopy(const QString& folder)
{
    QDir(folder).removeRecursively();
}

void engine(benchmark::State& state, bool damaged)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshCopy(damaged);
        state.ResumeTiming();
        const int errors = RebuildAllIndexes(EngineRepairCalls(), [](const QString&) {}, [](const QString&, int) {});
        CopyChartThroughTemporaryArchive();
        state.PauseTiming();
        if (errors != 0 || archive_files::dataExists(DataPath + QStringLiteral("temppc")))
            state.SkipWithError("the rebuild failed");
        removeCopy(folder);
        state.ResumeTiming();
    }
}

// Raw SQLite ---------------------------------------------------------------------------------------

void exec(sqlite3* db, const QByteArray& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        std::fprintf(stderr, "raw: %s\n", error);
    sqlite3_free(error);
}

sqlite3* open(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA mmap_size=0; PRAGMA cache_size=-16384");
    return db;
}

// Reads every row of `query` to its end; the rows read.
qint64 drain(sqlite3* db, const QByteArray& query)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, query.constData(), -1, &s, nullptr);
    qint64 rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_blob(s, 1));
        ++rows;
    }
    sqlite3_finalize(s);
    return rows;
}

bool quickCheck(sqlite3* db)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s, nullptr);
    const bool ok = sqlite3_step(s) == SQLITE_ROW && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok") == 0;
    sqlite3_finalize(s);
    return ok;
}

QList<QByteArray> column(sqlite3* db, const QByteArray& query)
{
    QList<QByteArray> out;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, query.constData(), -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return out;
}

// The columns of the records table after pk and data: each secondary key and its sequence.
QByteArray keyColumns(sqlite3* db)
{
    QByteArray cols;
    for (const QByteArray& name : column(db, "SELECT name FROM pragma_table_info('records') WHERE cid > 1"))
        cols += ", " + name;
    return cols;
}

void syncFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
}

// Makes `fresh` a records file with the tables of `from` (indexes left for later when `withIndexes`
// is off) and the same definition rows; the indexes' statements are returned.
QList<QByteArray> makeLike(sqlite3* from, sqlite3* fresh, bool withIndexes)
{
    const QList<QByteArray> tables = column(from, "SELECT sql FROM sqlite_master WHERE type = 'table'");
    const QList<QByteArray> indexes = column(from, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    exec(fresh, "BEGIN IMMEDIATE");
    for (const QByteArray& sql : tables)
        exec(fresh, sql);
    if (withIndexes)
        for (const QByteArray& sql : indexes)
            exec(fresh, sql);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(from, "SELECT name, value FROM meta", -1, &read, nullptr);
    sqlite3_prepare_v2(fresh, "INSERT INTO meta(name, value) VALUES(?1, ?2)", -1, &write, nullptr);
    while (sqlite3_step(read) == SQLITE_ROW) {
        sqlite3_bind_value(write, 1, sqlite3_column_value(read, 0));
        sqlite3_bind_value(write, 2, sqlite3_column_value(read, 1));
        sqlite3_step(write);
        sqlite3_reset(write);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return withIndexes ? QList<QByteArray>{} : indexes;
}

// Copies the rows of `from`'s records table read by `query` one by one into `fresh`; the rows copied.
qint64 copyRows(sqlite3* from, sqlite3* fresh, const QByteArray& query)
{
    const QByteArray cols = "pk, data" + keyColumns(from);
    QByteArray places = "?1";
    for (int i = 2; i <= cols.count(',') + 1; ++i)
        places += ", ?" + QByteArray::number(i);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* write = nullptr;
    sqlite3_prepare_v2(from, "SELECT " + cols + " FROM records " + query, -1, &read, nullptr);
    sqlite3_prepare_v2(fresh, "INSERT INTO records(" + cols + ") VALUES(" + places + ")", -1, &write, nullptr);
    qint64 copied = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(read); ++i)
            sqlite3_bind_value(write, i + 1, sqlite3_column_value(read, i));
        if (sqlite3_step(write) == SQLITE_DONE)
            ++copied;
        sqlite3_reset(write);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(write);
    return copied;
}

void rawRebuild(const QString& path)
{
    sqlite3* db = open(path);
    drain(db, "SELECT name, value FROM meta");
    if (quickCheck(db)) {
        exec(db, "BEGIN IMMEDIATE");
        drain(db, "SELECT rowid, data" + keyColumns(db) + " FROM records");
        exec(db, "REINDEX; COMMIT");
        sqlite3_close(db);
        return;
    }
    const QString freshPath = path + QStringLiteral(".fresh");
    sqlite3* fresh = open(freshPath);
    const QList<QByteArray> indexes = makeLike(db, fresh, false);
    copyRows(db, fresh, "NOT INDEXED ORDER BY rowid");
    for (const QByteArray& sql : indexes)
        exec(fresh, sql);
    exec(fresh, "COMMIT");
    if (!quickCheck(fresh))
        std::fprintf(stderr, "raw: the fresh file is damaged\n");
    sqlite3_close(fresh);
    sqlite3_close(db);
    const QString kept = path + QStringLiteral(".kept");
    QFile::rename(path, kept);
    QFile::rename(freshPath, path);
    syncFile(QFileInfo(path).absolutePath());
    QFile::remove(kept);
}

void rawChartCopy(const QString& folder)
{
    const QString chart = archive_files::filePath(ArchiveFullName(ArchiveDefs::AccountArchive), archive_files::DataExt);
    const QString copy = folder + QStringLiteral("TEMPPC.ISD");
    QFile::remove(copy);
    sqlite3* fresh = open(copy);
    sqlite3* db = open(chart);
    makeLike(db, fresh, true);
    exec(fresh, "COMMIT");
    const qint64 inChart = drain(db, "SELECT pk, data FROM records ORDER BY pk");
    exec(fresh, "BEGIN IMMEDIATE");
    const qint64 copied = copyRows(db, fresh, "ORDER BY pk");
    exec(fresh, "COMMIT");
    if (copied != inChart || drain(fresh, "SELECT pk, data FROM records ORDER BY pk") != inChart)
        std::fprintf(stderr, "raw: the chart copy is short\n");
    sqlite3_close(db);
    sqlite3_close(fresh);
    syncFile(copy);
    QFile::rename(copy, chart);
    syncFile(folder);
}

void raw(benchmark::State& state, bool damaged)
{
    const QStringList names = archiveNames();
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = freshCopy(damaged);
        state.ResumeTiming();
        for (const QString& name : names)
            rawRebuild(folder + name + QStringLiteral(".ISD"));
        rawChartCopy(folder);
        state.PauseTiming();
        removeCopy(folder);
        state.ResumeTiming();
    }
}

void EngineSound(benchmark::State& state) { engine(state, false); }
void RawSound(benchmark::State& state) { raw(state, false); }
void EngineDamaged(benchmark::State& state) { engine(state, true); }
void RawDamaged(benchmark::State& state) { raw(state, true); }

void registerRound(const char* name, void (*fn)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    books().use();
    // Nothing keeps the archives open while they are rebuilt; the archives the run rebuilds that
    // the books lack are made empty, as a company in use has them (the diary aside).
    for (ArchiveHandle* h : {&AccountArchive.Handle, &CounterArchive.Handle})
        if (*h)
            VmxClose(*h);
    for (const RebuiltArchive& r : ArchivesRebuilt())
        if (&r.archive != &ArchiveDefs::DiaryArchive && !archive_files::dataExists(ArchiveFullName(r.archive)))
            CreateArchive(ArchiveFullName(r.archive), r.archive);
    std::printf("archives rebuilt: %s\n", archiveNames().join(QStringLiteral(", ")).toUtf8().constData());
    for (int round = 0; round < Rounds; ++round) {
        // The sides take turns, the first in turn from round to round.
        if (round % 2 == 0) {
            registerRound("Sound/engine", EngineSound);
            registerRound("Sound/raw", RawSound);
            registerRound("DamagedIndex/engine", EngineDamaged);
            registerRound("DamagedIndex/raw", RawDamaged);
        } else {
            registerRound("Sound/raw", RawSound);
            registerRound("Sound/engine", EngineSound);
            registerRound("DamagedIndex/raw", RawDamaged);
            registerRound("DamagedIndex/engine", EngineDamaged);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-14s %8s %10s %10s %8s\n", "", "lines", "engine ms", "raw ms", "ratio");
    for (const char* what : {"Sound", "DamagedIndex"}) {
        const std::string e = std::string(what) + "/engine", r = std::string(what) + "/raw";
        std::printf("%-14s %8d %10.1f %10.1f %8.2f\n", what, BookYear::Lines, reporter.median(e), reporter.median(r),
                    reporter.medianRatio(e, r));
    }
    benchmark::Shutdown();
    return 0;
}
