// The journal view filled for a whole year of 200,000 journal lines (all kinds, each line's account
// name from a chart of 2,000 accounts), as the window fills it: the rows of the range in the order
// of the registration-date index, each with its members and its account's name, each account read
// once per fill. Against raw SQLite reading the same rows in the same order from a table with one
// column per member and the same index, with the same look-ups (each account read by code once per
// fill), into the same texts.
// Prints the engine's time divided by raw SQLite's.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "journal/JournalListRows.h"
#include "MedianReporter.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Four lines to an entry make 50,000 entries. The divisions by 4 in lineOf and in the row checks
// rely on Lines being a multiple of 4.
constexpr int Lines = 200'000;
constexpr int Accounts = 2'000;
const char* const Kinds[] = {"mg", "fv", "fa", "if", "pf", "co"};

// The directory is made at the first call and removed when the program ends, so the files of both
// sides outlive a single round and are built only once.
QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-journal-view-XXXXXX"));
    return dir;
}

QString accountCode(int i)
{
    // Codes run from 00100 to 02099 and wrap after the last account: i = 2001 gives 00101. The
    // padding makes text order equal number order.
    return QStringLiteral("%1").arg(100 + i % Accounts, 5, 10, QChar(u'0'));
}

// Line i (from 0): four lines an entry, the entries spread over the year's days.
JournalLineRecord lineOf(int i)
{
    JournalLineRecord line;
    const int entry = i / 4;
    // Integer division spreads the entries evenly over the days: entry 0 falls on day 0, and the
    // last, 49,999, on 49,999 * 365 / 50,000 = 364, which is 31 December. The product stays near
    // 18 million, well within an int.
    const int day = entry * 365 / (Lines / 4);
    const QDate date = QDate(2011, 1, 1).addDays(day);
    line.RegistrationDate = date.toString(QStringLiteral("yyyyMMdd"));
    line.DocumentNumber = QStringLiteral("%1").arg(entry % 100000, 6, 10, QChar(u'0'));
    line.DocumentDate = line.RegistrationDate;
    // The four lines of an entry take four neighbouring accounts, and the next entry starts seven
    // further on. Entry 1 uses 00107 to 00110.
    line.AccountCode = accountCode(entry * 7 + i % 4);
    (i % 2 == 0 ? line.Debit : line.Credit) = 100 + i % 997;
    // This is the number, from 1, of the entry's first line: entry 0 gives 1, entry 1 gives 5. It
    // is never 0, a value that Raw::fill uses to mean no entry yet.
    line.EntryNumber = QString::number(entry * 4 + 1);
    line.Description = QStringLiteral("Movimento numero %1").arg(entry);
    line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    // Date first, then document number: this text is the m12 by which the raw side sorts, so the
    // four lines of an entry share it and stay together.
    line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
    line.EntryKind = QLatin1String(Kinds[entry % 6]);
    return line;
}

QString accountName(int i)
{
    return QStringLiteral("Conto numero %1").arg(i);
}

// --- the engine ---

void openBooks()
{
    // The run values are set before the archive names are asked for, and on every call, even when
    // the archives already exist.
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    const QString chart = ArchiveFullName(ArchiveDefs::AccountArchive);
    const QString journal = ArchiveFullName(ArchiveDefs::JournalArchive);
    // The journal's file stands for the whole preparation: if it exists, the chart is taken as
    // filled too. Later rounds in the same directory therefore skip straight to the open at the
    // end.
    if (!QFile::exists(journal + QStringLiteral(".ISD"))) {
        CreateArchive(chart, ArchiveDefs::AccountArchive);
        CreateArchive(journal, ArchiveDefs::JournalArchive);
        VmxOpen(chart, 0, 3, AccountArchive.Handle);
        VmxOpen(journal, 0, 3, JournalArchive.Handle);
        // All 202,000 records go in as one unit of work.
        VmxBeginWork();
        for (int i = 0; i < Accounts; ++i) {
            AccountRecord& a = AccountArchive.Write;
            // The same shared record is reused for every account, so it is emptied first to keep
            // members of the previous one out.
            a.clear();
            a.Name = accountName(i);
            a.Level = QStringLiteral("s");
            VmxPut(AccountArchive.Handle, accountCode(i), a, WriteMode::Write);
        }
        // Keys are the line numbers from 1 padded to eight digits, 00000001 to 00200000, the same
        // keys the raw table gets.
        for (int i = 0; i < Lines; ++i)
            VmxPut(JournalArchive.Handle, QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')), lineOf(i), WriteMode::Write);
        VmxCommitWork();
        VmxClose(JournalArchive.Handle);
        VmxClose(AccountArchive.Handle);
    }
    // Only the chart is left open, on the shared handle. The caller has to close it, as the next
    // round opens it again.
    VmxOpen(chart, 0, 3, AccountArchive.Handle);
}

void EngineJournalView(benchmark::State& state)
{
    // Building and opening happen before the loop, so they are not part of the measured time.
    openBooks();
    for (auto _ : state) {
        const JournalListRows rows = ListJournalRange(QStringLiteral("20110101"), QStringLiteral("20111231"), QStringLiteral("tt"), 364);
        // 200,000 lines plus one separator for each of the 50,000 entries make 250,000 rows. The
        // name in the last row shows that the account look-ups worked as well.
        if (rows.size() != std::size_t(Lines + Lines / 4) || rows.back().accountName.isEmpty())
            state.SkipWithError("not every line was listed");
    }
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* account = nullptr;

    Raw()
    {
        const QString path = disk().path() + QStringLiteral("/raw.db");
        // This has to be asked before the open, which may create the file itself.
        const bool create = !QFile::exists(path);
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        // The synchronous setting belongs to the connection and not to the file, so it is set at
        // each open, not just when the tables are made.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        if (create) {
            // Column mN holds member N of the record. The index ix12 covers (m12, pk), exactly the
            // order the scan asks for, so SQLite can walk it without sorting.
            sqlite3_exec(db,
                         "CREATE TABLE accounts(pk TEXT PRIMARY KEY, m1 TEXT, m7 TEXT);"
                         "CREATE TABLE mc(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 REAL, m7 REAL,"
                         " m8 TEXT, m9 TEXT, m10 TEXT, m11 TEXT, m12 TEXT, m13 TEXT, m14 TEXT, m15 INTEGER, m16 TEXT);"
                         "CREATE INDEX ix12 ON mc(m12, pk);",
                         nullptr, nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2, 's')", -1, &insert, nullptr);
            for (int i = 0; i < Accounts; ++i) {
                const QByteArray code = accountCode(i).toUtf8(), name = accountName(i).toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, because the byte arrays die at the
                // end of each pass.
                sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                // A stepped statement must be reset before new values can be bound to it.
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            // The parameters skip the columns that stay constant: m4, m14 and m16 are empty and
            // m15 is 0. From ?5 to ?13 the parameter number equals the member number, so ?12 fills
            // m12 with the date and document number.
            sqlite3_prepare_v2(db, "INSERT INTO mc VALUES(?1,?2,?3,?4,'',?5,?6,?7,?8,?9,?10,?11,?12,?13,'',0,'')", -1, &insert, nullptr);
            for (int i = 0; i < Lines; ++i) {
                const JournalLineRecord l = lineOf(i);
                const QByteArray texts[] = {QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')).toUtf8(), l.RegistrationDate.toUtf8(),
                                            l.DocumentNumber.toUtf8(), l.DocumentDate.toUtf8(), l.AccountCode.toUtf8()};
                for (int t = 0; t < 5; ++t)
                    sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 6, l.Debit);
                sqlite3_bind_double(insert, 7, l.Credit);
                const QByteArray more[] = {l.EntryNumber.toUtf8(), l.Description.toUtf8(), l.OpenItemReference.toUtf8(),
                                           l.AccountCardKey.toUtf8(), l.JournalBookKey.toUtf8(), l.EntryKind.toUtf8()};
                for (int t = 0; t < 6; ++t)
                    sqlite3_bind_text(insert, t + 8, more[t].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // Prepared after the tables exist, since preparing fails on a missing table. There is no
        // upper bound here; fill stops by itself at the end of the range.
        sqlite3_prepare_v2(db, "SELECT * FROM mc WHERE m12 >= ?1 ORDER BY m12, pk", -1, &scan, nullptr);
        sqlite3_prepare_v2(db, "SELECT pk, m1 FROM accounts WHERE pk = ?1", -1, &account, nullptr);
    }
    ~Raw()
    {
        // The statements go before the connection, because sqlite3_close refuses to close while
        // any is still alive.
        sqlite3_finalize(scan);
        sqlite3_finalize(account);
        sqlite3_close(db);
    }

    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    // Walks the index from the first date, starts each entry with a separator row and completes
    // each line with its account. The bytes of `from` are bound without a copy, so they must live
    // until the scan is over.
    JournalListRows fill(const QByteArray& from, const QString& to)
    {
        JournalListRows rows;
        // No entry has the number 0, so the very first line also gets its separator.
        QString lastEntry = QStringLiteral("0");
        QHash<QByteArray, std::pair<QString, QString>> accounts;
        // One transaction spans the scan and all look-ups, so SQLite need not take and drop its
        // read lock for each account.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_bind_text(scan, 1, from.constData(), -1, SQLITE_STATIC);
        while (sqlite3_step(scan) == SQLITE_ROW) {
            JournalListRow row;
            row.registrationDate = text(scan, 1);
            // Dates as yyyyMMdd compare correctly as text, and m12 begins with the date, so the
            // first row past `to` means that all later ones are past it too.
            if (row.registrationDate > to)
                break;
            row.key = text(scan, 0);
            row.documentNumber = text(scan, 2);
            row.documentDate = text(scan, 3);
            row.protocol = text(scan, 4);
            // The code stays in UTF-8, as it serves both as the hash key and as the bound value.
            const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(scan, 5)), sqlite3_column_bytes(scan, 5));
            row.debit = sqlite3_column_double(scan, 6);
            row.credit = sqlite3_column_double(scan, 7);
            row.entryNumber = text(scan, 8);
            row.description = text(scan, 9);
            row.openItemReference = text(scan, 10);
            // Comparing with the previous line is enough because an entry's lines are adjacent in
            // this order. Lines numbered 1, 1, 1, 1, 5 give separators before the first and the
            // fifth.
            if (row.entryNumber != lastEntry) {
                JournalListRow separator;
                separator.separator = true;
                rows.push_back(separator);
                lastEntry = row.entryNumber;
            }
            auto found = accounts.constFind(code);
            // An account that isn't found is remembered as a pair of empty texts, so it too is
            // looked up once, and its lines show neither code nor name.
            if (found == accounts.cend()) {
                std::pair<QString, QString> named;
                sqlite3_bind_text(account, 1, code.constData(), int(code.size()), SQLITE_STATIC);
                if (sqlite3_step(account) == SQLITE_ROW)
                    named = {text(account, 0), text(account, 1)};
                // The reset comes after both texts have been copied into `named`, as it
                // invalidates the column pointers.
                sqlite3_reset(account);
                found = accounts.insert(code, named);
            }
            row.accountCode = found->first;
            row.accountName = found->second;
            rows.push_back(std::move(row));
        }
        // After the early break the scan is still in the middle of its rows. The reset ends it,
        // and without it the next fill could not bind a new start date.
        sqlite3_reset(scan);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return rows;
    }
};

void RawJournalView(benchmark::State& state)
{
    // Opening, and in the first round filling, the database stays outside the measured loop.
    Raw raw;
    for (auto _ : state) {
        const JournalListRows rows = raw.fill("20110101", QStringLiteral("20111231"));
        if (rows.size() != std::size_t(Lines + Lines / 4) || rows.back().accountName.isEmpty())
            state.SkipWithError("not every line was listed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each round registers both benchmarks again under the same names with one iteration each, so
    // the reporter has five times per side to take the median of.
    constexpr int Rounds = 5;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        benchmark::RegisterBenchmark("EngineJournalView", EngineJournalView)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawJournalView", RawJournalView)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EngineJournalView"), raw = reporter.median("RawJournalView");
    // Nothing is printed unless both sides have a positive time, which also keeps the division
    // from dividing by zero.
    if (engine > 0 && raw > 0)
        std::printf("Journal view of %d lines (medians): engine %.0f ms, raw SQLite %.0f ms; engine / raw SQLite %.2f\n", Lines, engine,
                    raw, engine / raw);
    return 0;
}
