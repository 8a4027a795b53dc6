// Four-line journal entries per second, each posted the way the entry windows post: under the
// posting lock on "mc", four journal lines numbered by "mc", each posted to the balances of its
// account, mastro and conto under their record locks, and four typed rows numbered by "dati".
//
// - Units: each entry in one unit of work of the archive engine (one commit over the counters,
//   the journal, the typed rows and the chart).
// - Raw SQLite: the same reads and writes on plain tables, one column per member and the same
//   indexes, in one transaction over the same four files (attached to one connection, so the
//   commit is atomic across them too), with the same durability (rollback journal, synchronous
//   FULL) and the same locks (open-file-description locks on a lock file: "mc" for the entry,
//   each account record until the commit). Also with synchronous NORMAL, to show what full
//   durability costs.
// - Write by write: the engine without a unit, as before units existed: every write commits and
//   is flushed on its own.
// - Journal engine: PostJournalEntry, the posting every entry window calls: the same writes, and
//   before them the accounts found by name, the journal and typed rows opened for the posting
//   and closed after it. Against raw SQLite that also finds the accounts by name first.
// The sides take turns in many short rounds, so that the other work on a shared disk weighs on all
// alike; prints entries per second for each (medians) and the medians of the round-by-round ratios.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "MedianReporter.h"
#include "PostingChart.h"
#include "RawPostingFiles.h"
#include "support/SamplePosting.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-units-XXXXXX"));
    return dir;
}

// --- the engine: a company year of its own for each run ---

bool setUpCompanyYear(int year)
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(year);
    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive}) {
        if (CreateArchive(ArchiveFullName(def), def) != 0)
            return false;
    }
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, EntryRowArchive.Handle);
    if (!PutPostingChart())
        return false;
    for (const char* counter : {"mc", "dati"}) {
        CounterArchive.Write.Value = 0;
        if (VmxPut(CounterArchive.Handle, QLatin1String(counter), CounterArchive.Write, WriteMode::Write) != 0)
            return false;
    }
    return true;
}

void closeCompanyYear()
{
    for (ArchiveHandle* h : {&AccountArchive.Handle, &CounterArchive.Handle, &JournalArchive.Handle, &EntryRowArchive.Handle})
        VmxClose(*h);
}

void EngineEntries(benchmark::State& state, std::int32_t (*post)(const std::vector<SampleLine>&), int yearBase)
{
    if (!setUpCompanyYear(yearBase + int(state.range(0)))) {
        state.SkipWithError("cannot make the archives");
        return;
    }
    // Each side posts one entry before the timing: the first entry of a company year opens the
    // units' connection and prepares its statements, once in a run of the program.
    if (post(FourLineEntry()) == 0)
        state.SkipWithError("a posting failed");
    for (auto _ : state) {
        if (post(FourLineEntry()) == 0)
            state.SkipWithError("a posting failed");
    }
    state.SetItemsProcessed(state.iterations());
    closeCompanyYear();
}

void Units(benchmark::State& state)
{
    EngineEntries(state, PostSampleEntry, 2000);
}

void WriteByWrite(benchmark::State& state)
{
    EngineEntries(state, PostSampleEntryWriteByWrite, 2100);
}

std::int32_t PostThroughJournalEngine(const std::vector<SampleLine>& lines)
{
    static constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232};
    EntryDraft entry;
    entry.registrationDate = QStringLiteral("15/01/2011");
    entry.documentDate = entry.registrationDate;
    entry.description = QStringLiteral("Registrazione di prova");
    for (const SampleLine& line : lines)
        entry.lines.push_back({QStringLiteral("Conto ") + line.account, {}, Money::fromDouble(line.debit), Money::fromDouble(line.credit)});
    entry.rows = GenericEntryRows(entry.lines);
    const auto posted = PostJournalEntry(entry, Positions);
    return posted ? posted->entryNumber.toInt() : 0;
}

void JournalEngine(benchmark::State& state)
{
    EngineEntries(state, PostThroughJournalEngine, 2200);
}

// --- raw SQLite: four files on one connection ---

class Raw : RawPostingFiles {
public:
    Raw(const QString& folder, int run, const char* synchronous)
        : RawPostingFiles(folder + QStringLiteral("/raw%1").arg(run), {"mc", "tt", "pc"}, synchronous, {"mc", "dati"})
    {
        // The journal line's sixteen members and the indexes of members 1, 8, 10, 11 and 12.
        exec("CREATE TABLE mc.lines(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 REAL, m7 REAL, m8 TEXT,"
             " m9 TEXT, m10 TEXT, m11 TEXT, m12 TEXT, m13 TEXT, m14 TEXT, m15 INTEGER, m16 TEXT)");
        for (const char* m : {"m1", "m8", "m10", "m11", "m12"})
            exec(QByteArray("CREATE INDEX mc.ix") + m + " ON lines(" + m + ")");
        exec("CREATE TABLE tt.rows(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT)");
        exec("CREATE INDEX tt.ix1 ON rows(m1)");
        table("pc.accounts", AccountRecord::Spec);
        for (const auto& row : PostingChart) {
            exec(QByteArray("INSERT INTO pc.accounts(pk, m1, m6, m7, m17) VALUES('") + row[0] + "', 'Conto " + row[0] + "', '" + row[1]
                 + "', 's', '" + row[2] + "')");
        }
        prepare(insertLine, "INSERT INTO mc.lines(pk, m1, m5, m6, m7, m8, m9, m13, m15) VALUES(?1, '20110115', ?2, ?3, ?4, ?5, "
                            "'Registrazione di prova', 'mg', 0)");
        prepare(numberLine, "UPDATE mc.lines SET m8 = ?2 WHERE pk = ?1");
        prepare(findAccount, "SELECT pk FROM pc.accounts WHERE m1 = ?1 ORDER BY m1, pk LIMIT 1");
        prepare(insertRow, "INSERT INTO tt.rows(pk, m1, m2, m3, m4, m5) VALUES(?1, ?2, ?3, 'Riga di prova', ?4, ?5)");
        prepareBalancePostings();
    }

    bool post(const std::vector<SampleLine>& lines, bool byName = false)
    {
        lock(0, F_WRLCK);  // "mc"
        std::vector<int> locked;
        bool ok = exec("BEGIN");
        for (std::size_t i = 0; byName && i < lines.size(); ++i) {
            const QByteArray name = "Conto " + lines[i].account.toUtf8();
            sqlite3_bind_text(findAccount.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(findAccount.s) == SQLITE_ROW && lines[i].account.toUtf8() == reinterpret_cast<const char*>(sqlite3_column_text(findAccount.s, 0));
            sqlite3_reset(findAccount.s);
        }
        QByteArray entry;
        for (const SampleLine& line : lines) {
            const int value = next("mc");
            const QByteArray key = QByteArray::number(value).rightJustified(8, '0');
            ok = ok && value > 0 && run(insertLine, [&](sqlite3_stmt* s) {
                text(s, 1, key);
                text(s, 2, line.account.toUtf8());
                sqlite3_bind_double(s, 3, line.debit);
                sqlite3_bind_double(s, 4, line.credit);
                text(s, 5, entry);
            });
            if (entry.isEmpty()) {
                entry = QByteArray::number(value);
                ok = ok && run(numberLine, [&](sqlite3_stmt* s) {
                    text(s, 1, key);
                    text(s, 2, entry);
                });
            }
            ok = ok && balances().post(line.account.toUtf8(), line.debit, line.credit, locked);
        }
        for (const SampleLine& line : lines) {
            const int value = next("dati");
            ok = ok && value > 0 && run(insertRow, [&](sqlite3_stmt* s) {
                text(s, 1, " " + QByteArray::number(value));
                text(s, 2, entry);
                text(s, 3, "Conto " + line.account.toUtf8());
                text(s, 4, QByteArray::number(line.debit, 'f', 2));
                text(s, 5, QByteArray::number(line.credit, 'f', 2));
            });
        }
        ok = ok && exec("COMMIT");
        for (int at : locked)
            lock(at, F_UNLCK);
        lock(0, F_UNLCK);
        return ok;
    }

private:
    RawStatement insertLine, numberLine, findAccount, insertRow;
};

void RawEntries(benchmark::State& state, const char* synchronous, int runBase, bool byName = false)
{
    Raw raw(disk().path(), runBase + int(state.range(0)), synchronous);
    if (!raw.post(FourLineEntry(), byName))
        state.SkipWithError("a posting failed");
    for (auto _ : state) {
        if (!raw.post(FourLineEntry(), byName))
            state.SkipWithError("a posting failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void RawSQLite(benchmark::State& state)
{
    RawEntries(state, "FULL", 0);
}

void RawSQLiteNormal(benchmark::State& state)
{
    RawEntries(state, "NORMAL", 100);
}

void RawSQLiteByName(benchmark::State& state)
{
    RawEntries(state, "FULL", 200, true);
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 30;
    constexpr int EntriesPerRound = 20;
    for (int round = 1; round <= Rounds; ++round) {
        using Side = void (*)(benchmark::State&);
        const std::pair<const char*, Side> sides[] = {
            {"Units", Units}, {"RawSQLite", RawSQLite}, {"RawSQLiteNormal", RawSQLiteNormal}, {"WriteByWrite", WriteByWrite},
            {"JournalEngine", JournalEngine}, {"RawSQLiteByName", RawSQLiteByName}};
        for (const auto& [name, side] : sides)
            benchmark::RegisterBenchmark(name, side)->Arg(round)->Iterations(EntriesPerRound)->UseRealTime()->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double units = reporter.median("Units"), raw = reporter.median("RawSQLite");
    const double normal = reporter.median("RawSQLiteNormal"), byWrite = reporter.median("WriteByWrite");
    if (units > 0 && raw > 0 && normal > 0 && byWrite > 0) {
        std::printf("\nfour-line entries per second (medians): units %.0f, raw SQLite %.0f, raw SQLite with synchronous NORMAL "
                    "%.0f, write by write %.0f\n",
                    1e6 / units, 1e6 / raw, 1e6 / normal, 1e6 / byWrite);
        std::printf("units time / raw SQLite time %.2f; write-by-write time / units time %.2f; raw FULL time / raw NORMAL time %.2f "
                    "(medians of the rounds' ratios)\n",
                    reporter.medianRatio("Units", "RawSQLite"), reporter.medianRatio("WriteByWrite", "Units"),
                    reporter.medianRatio("RawSQLite", "RawSQLiteNormal"));
    }
    const double journal = reporter.median("JournalEngine"), byName = reporter.median("RawSQLiteByName");
    if (journal > 0 && byName > 0)
        std::printf("journal engine %.0f entries per second, raw SQLite finding the accounts by name %.0f; engine time / raw time "
                    "%.2f (median of the rounds' ratios)\n",
                    1e6 / journal, 1e6 / byName, reporter.medianRatio("JournalEngine", "RawSQLiteByName"));
    benchmark::Shutdown();
    return 0;
}
