// Postings to account balances per second: one posting updates a customer, its mastro and its conto,
// each read, added to and rewritten under its record lock, committed and flushed. Against raw
// SQLite doing the same three read-add-write updates on a table with one column per member of the
// account record and the same indexes, each update in its own committed transaction with the same
// synchronous setting, the same folder sync as VmxFlush and the same kind of lock (an
// open-file-description lock on a lock file). Prints the engine's time per posting divided by raw
// SQLite's.
#include "core/RunValues.h"
#include "core/isam/Isam.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "MedianReporter.h"
#include "RecordLockByte.h"
#include "core/posting/AccountPosting.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const Codes[] = {"00100", "00001", "00005"};  // the customer, its mastro, its conto

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-postings-XXXXXX"));
    return dir;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

// --- the engine: the chart of accounts of a company and year ---

void EnginePostings(benchmark::State& state)
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(2000 + int(state.range(0)));
    const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
    CreateArchive(name, ArchiveDefs::AccountArchive);
    VmxOpen(name, 0, 3, AccountArchive.Handle);
    for (const char* code : Codes) {
        AccountRecord& a = AccountArchive.Write;
        a.clear();
        a.Name = QStringLiteral("Conto %1").arg(QLatin1String(code));
        a.MastroCode = QStringLiteral("00001");
        a.ContoCode = QStringLiteral("00005");
        a.Level = QStringLiteral("c");
        a.SortKey = QStringLiteral("0000100005") + QLatin1String(code);
        a.TypeTaggedName = u'c' + a.Name;
        a.GroupTaggedName = QStringLiteral("cf") + a.Name;
        VmxPut(AccountArchive.Handle, QLatin1String(code), a, WriteMode::Write);
    }
    const QString account = QStringLiteral("00100");
    for (auto _ : state) {
        if (!PostAmountsToAccountProgressives(account, 1.00, 0))
            state.SkipWithError("a posting failed");
    }
    // After a posting the read buffer holds the conto, which every posting raised by 1.
    if (AccountArchive.Read.ProgressiveDebit != double(state.iterations()))
        state.SkipWithError("a posting failed");
    state.SetItemsProcessed(state.iterations());
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite: one column per member of the account record ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* update = nullptr;
    int lockFd = -1;
    QByteArray folder;

    explicit Raw(const QString& path)
    {
        folder = QFileInfo(path).absolutePath().toLocal8Bit();
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        // Members in record order: m1 to m62, arrays as one text each; the indexes of the chart.
        QByteArray create = "CREATE TABLE accounts(pk TEXT NOT NULL UNIQUE";
        const FieldSpec spec = *FieldSpec::parse(QLatin1String(AccountRecord::Spec));
        for (int m = 1; m <= spec.memberCount(); ++m) {
            const FieldType type = spec.member(m).type;
            const bool number = !spec.member(m).isArray && type != FieldType::Text;
            create += ", m" + QByteArray::number(m) + (number ? " REAL NOT NULL DEFAULT 0" : " TEXT NOT NULL DEFAULT ''");
        }
        create += ");";
        for (int m : spec.indexMembers())
            create += "CREATE INDEX ix" + QByteArray::number(m) + " ON accounts(m" + QByteArray::number(m) + ");";
        sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr);
        for (const char* code : Codes) {
            const QByteArray insert = QByteArray("INSERT INTO accounts(pk, m1, m6, m7, m17, m18, m58, m59) VALUES('") + code
                + "', 'Conto " + code + "', '00001', 'c', '00005', '0000100005" + code + "', 'cConto " + code
                + "', 'cfConto " + code + "')";
            sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(db, "SELECT * FROM accounts WHERE pk = ?1", -1, &read, nullptr);
        sqlite3_prepare_v2(db, "UPDATE accounts SET m10 = ?2, m11 = ?3, m12 = ?4 WHERE pk = ?1", -1, &update, nullptr);
        lockFd = ::open((path + QStringLiteral(".lock")).toLocal8Bit().constData(), O_RDWR | O_CREAT, 0644);
    }
    ~Raw()
    {
        sqlite3_finalize(read);
        sqlite3_finalize(update);
        sqlite3_close(db);
        ::close(lockFd);
    }

    void lock(int at, short type) { LockRecordByte(lockFd, at, type); }

    // Locks, reads the whole row, adds, rewrites the balances, commits, syncs the folder, unlocks.
    bool post(int record, double debit, double credit)
    {
        lock(record + 1, F_WRLCK);
        const char* code = Codes[record];
        sqlite3_bind_text(read, 1, code, -1, SQLITE_STATIC);
        bool ok = sqlite3_step(read) == SQLITE_ROW;
        double opening = 0, progressiveDebit = 0, progressiveCredit = 0;
        if (ok) {
            for (int col = 0; col < sqlite3_column_count(read); ++col)
                sqlite3_column_text(read, col);
            opening = sqlite3_column_double(read, 9);
            progressiveDebit = sqlite3_column_double(read, 10) + debit;
            progressiveCredit = sqlite3_column_double(read, 11) + credit;
        }
        sqlite3_reset(read);
        if (ok) {
            sqlite3_bind_text(update, 1, code, -1, SQLITE_STATIC);
            sqlite3_bind_double(update, 2, progressiveDebit);
            sqlite3_bind_double(update, 3, progressiveCredit);
            sqlite3_bind_double(update, 4, opening + progressiveDebit - progressiveCredit);
            ok = sqlite3_step(update) == SQLITE_DONE;
            sqlite3_reset(update);
            syncFolder(folder);
        }
        lock(record + 1, F_UNLCK);
        return ok;
    }
};

void RawPostings(benchmark::State& state)
{
    Raw raw(disk().path() + QStringLiteral("/raw%1.db").arg(state.range(0)));
    for (auto _ : state) {
        for (int record = 0; record < 3; ++record) {
            if (!raw.post(record, 1.00, 0))
                state.SkipWithError("posting failed");
        }
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The two sides take turns, so that other work on the shared disk weighs on both alike.
    constexpr int Rounds = 5;
    for (int round = 1; round <= Rounds; ++round) {
        benchmark::RegisterBenchmark("EnginePostings", EnginePostings)->Arg(round)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RawPostings", RawPostings)->Arg(round)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EnginePostings"), raw = reporter.median("RawPostings");
    if (engine > 0 && raw > 0)
        std::printf("\npostings per second (medians): engine %.0f, raw SQLite %.0f; engine time / raw SQLite time %.2f\n",
                    1e6 / engine, 1e6 / raw, engine / raw);
    benchmark::Shutdown();
    return 0;
}
