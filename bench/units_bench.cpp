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
#include "RawBalancePostings.h"
#include "RecordLockByte.h"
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

// Code, mastro, conto of each account of the chart.
const char* const Chart[][3] = {
    {"00001", "00001", ""},      {"00002", "00002", ""},      {"00010", "00001", "00010"}, {"00020", "00002", "00020"},
    {"00101", "00001", "00010"}, {"00102", "00001", "00010"}, {"00103", "00002", "00020"}, {"00104", "00002", "00020"},
};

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
    for (const auto& row : Chart) {
        AccountRecord& a = AccountArchive.Write;
        a.clear();
        a.Name = QStringLiteral("Conto %1").arg(QLatin1String(row[0]));
        a.MastroCode = QLatin1String(row[1]);
        a.ContoCode = QLatin1String(row[2]);
        a.Level = QStringLiteral("s");
        a.SortKey = a.MastroCode + a.ContoCode + QLatin1String(row[0]);
        a.TypeTaggedName = u's' + a.Name;
        a.GroupTaggedName = QStringLiteral("sg") + a.Name;
        if (VmxPut(AccountArchive.Handle, QLatin1String(row[0]), a, WriteMode::Write) != 0)
            return false;
    }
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

struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

class Raw {
public:
    Raw(const QString& folder, int run, const char* synchronous)
    {
        const QString base = folder + QStringLiteral("/raw%1").arg(run);
        sqlite3_open_v2((base + QStringLiteral("pr.db")).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        exec("PRAGMA journal_mode=DELETE");
        for (const char* file : {"mc", "tt", "pc"})
            exec("ATTACH '" + (base + QLatin1String(file) + QStringLiteral(".db")).toUtf8() + "' AS " + file);
        for (const char* schema : {"main", "mc", "tt", "pc"})
            exec(QByteArray("PRAGMA ") + schema + ".synchronous=" + synchronous + "; PRAGMA " + schema + ".journal_mode=DELETE");
        exec("CREATE TABLE main.counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '')");
        exec("INSERT INTO main.counters(name, value) VALUES('mc', 0), ('dati', 0)");
        // The journal line's sixteen members and the indexes of members 1, 8, 10, 11 and 12.
        exec("CREATE TABLE mc.lines(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 REAL, m7 REAL, m8 TEXT,"
             " m9 TEXT, m10 TEXT, m11 TEXT, m12 TEXT, m13 TEXT, m14 TEXT, m15 INTEGER, m16 TEXT)");
        for (const char* m : {"m1", "m8", "m10", "m11", "m12"})
            exec(QByteArray("CREATE INDEX mc.ix") + m + " ON lines(" + m + ")");
        exec("CREATE TABLE tt.rows(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT)");
        exec("CREATE INDEX tt.ix1 ON rows(m1)");
        QByteArray accounts = "CREATE TABLE pc.accounts(pk TEXT PRIMARY KEY";
        const FieldSpec spec = *FieldSpec::parse(QLatin1String(AccountRecord::Spec));
        for (int m = 1; m <= spec.memberCount(); ++m) {
            const bool number = !spec.member(m).isArray && spec.member(m).type != FieldType::Text;
            accounts += ", m" + QByteArray::number(m) + (number ? " REAL NOT NULL DEFAULT 0" : " TEXT NOT NULL DEFAULT ''");
        }
        exec(accounts + ")");
        for (int m : spec.indexMembers())
            exec("CREATE INDEX pc.ix" + QByteArray::number(m) + " ON accounts(m" + QByteArray::number(m) + ")");
        for (const auto& row : Chart) {
            exec(QByteArray("INSERT INTO pc.accounts(pk, m1, m6, m7, m17) VALUES('") + row[0] + "', 'Conto " + row[0] + "', '" + row[1]
                 + "', 's', '" + row[2] + "')");
        }
        prepare(readCounter, "SELECT value FROM main.counters WHERE name = ?1");
        prepare(writeCounter, "UPDATE main.counters SET value = ?2 WHERE name = ?1");
        prepare(insertLine, "INSERT INTO mc.lines(pk, m1, m5, m6, m7, m8, m9, m13, m15) VALUES(?1, '20110115', ?2, ?3, ?4, ?5, "
                            "'Registrazione di prova', 'mg', 0)");
        prepare(numberLine, "UPDATE mc.lines SET m8 = ?2 WHERE pk = ?1");
        prepare(findAccount, "SELECT pk FROM pc.accounts WHERE m1 = ?1 ORDER BY m1, pk LIMIT 1");
        prepare(insertRow, "INSERT INTO tt.rows(pk, m1, m2, m3, m4, m5) VALUES(?1, ?2, ?3, 'Riga di prova', ?4, ?5)");
        lockFd = ::open((base + QStringLiteral(".lock")).toUtf8().constData(), O_RDWR | O_CREAT, 0644);
        m_balances = std::make_unique<RawBalancePostings>(db, lockFd);
    }
    ~Raw()
    {
        m_balances.reset();
        for (Statement* st : {&readCounter, &writeCounter, &insertLine, &numberLine, &findAccount, &insertRow}) {
            sqlite3_finalize(st->s);
            st->s = nullptr;
        }
        sqlite3_close(db);
        ::close(lockFd);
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
            ok = ok && m_balances->post(line.account.toUtf8(), line.debit, line.credit, locked);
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
    bool exec(const QByteArray& sql) { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    void prepare(Statement& st, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st.s, nullptr); }

    static void text(sqlite3_stmt* s, int at, const QByteArray& value)
    {
        sqlite3_bind_text(s, at, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    }

    // Binds the values and runs the statement to its end.
    template <class Bind> bool run(Statement& st, Bind bind)
    {
        bind(st.s);
        const int rc = sqlite3_step(st.s);
        sqlite3_reset(st.s);
        sqlite3_clear_bindings(st.s);
        return rc == SQLITE_DONE;
    }

    int next(const char* counter)
    {
        sqlite3_bind_text(readCounter.s, 1, counter, -1, SQLITE_STATIC);
        const int value = sqlite3_step(readCounter.s) == SQLITE_ROW ? sqlite3_column_int(readCounter.s, 0) + 1 : 0;
        sqlite3_reset(readCounter.s);
        if (value == 0)
            return 0;
        sqlite3_bind_text(writeCounter.s, 1, counter, -1, SQLITE_STATIC);
        sqlite3_bind_int(writeCounter.s, 2, value);
        const bool written = sqlite3_step(writeCounter.s) == SQLITE_DONE;
        sqlite3_reset(writeCounter.s);
        return written ? value : 0;
    }

    void lock(int at, short type) { LockRecordByte(lockFd, at, type); }

    sqlite3* db = nullptr;
    int lockFd = -1;
    std::unique_ptr<RawBalancePostings> m_balances;
    Statement readCounter, writeCounter, insertLine, numberLine, findAccount, insertRow;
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
