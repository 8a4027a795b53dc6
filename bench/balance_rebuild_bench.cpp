// The rebuild of the chart's progressives over a year of 200,000 journal lines (four-line entries
// on 2,000 sottoconti below 40 conti and 10 mastri, an opening entry among them), every account's
// figures wrong before each run so that every account is rewritten. Against raw SQLite doing the
// same work: reading the same rows of the year by the registration-date index, summing them per
// account (the opening entry's first lines left out) and on to each account's mastro and conto,
// and rewriting the same accounts, in one transaction with the same durability (rollback journal,
// synchronous FULL). Prints the engine's time divided by raw SQLite's.
#include "BalanceBooks.h"
#include "MedianReporter.h"
#include "RawJournalTable.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "yearend/BalanceRebuild.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int Lines = 200'000;
constexpr int Sottoconti = 2'000;
constexpr int Conti = 40;
constexpr int Mastri = 10;
constexpr int OpeningLines = 200;  // the first lines: the opening entry, in pairs

// The folder is made under the working directory on the first call and removed, with the files of
// both sides, when the program ends. It outlasts the rounds, so the books are written once and
// later rounds open the same files.
QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-rebuild-XXXXXX"));
    return dir;
}

using balance_books::code;

// Mastri 00001-00010, conti 00011-00050, sottoconti from 00100.
struct Account {
    // A mastro is its own mastro, and a conto is its own conto, so the roll-up has to allow for an
    // account that is its own parent.
    QString code, mastro, conto;
    double opening = 0;
};

std::vector<Account> chart()
{
    std::vector<Account> accounts;
    for (int m = 1; m <= Mastri; ++m)
        accounts.push_back({code(m), code(m), QString(), 0});
    for (int c = 0; c < Conti; ++c)
        accounts.push_back({code(11 + c), code(1 + c % Mastri), code(11 + c), 0});
    // The mastro is worked out from the conto's number, so a sottoconto and its conto agree on it:
    // s = 57 gives code 00157, conto 00028 (57 % 40 = 17) and mastro 00008 (17 % 10 = 7), the
    // mastro that conto 00028 got above.
    for (int s = 0; s < Sottoconti; ++s)
        accounts.push_back({code(100 + s), code(1 + (s % Conti) % Mastri), code(11 + s % Conti), (s % 7) * 10.5});
    return accounts;
}

JournalLineRecord lineOf(int i)
{
    JournalLineRecord line;
    const bool opening = i < OpeningLines;
    const int entry = opening ? 0 : (i - OpeningLines) / 4;
    // The entries are spread evenly from 2 January in rising order. The last, 49,949, falls 49,949
    // * 363 / 49,950 = 362 days later, on 30 December, so no line leaves 2011.
    const QDate date = opening ? QDate(2011, 1, 1) : QDate(2011, 1, 2).addDays(entry * 363 / ((Lines - OpeningLines) / 4));
    line.RegistrationDate = date.toString(QStringLiteral("yyyyMMdd"));
    line.DocumentNumber = QStringLiteral("%1").arg(entry % 100000, 6, 10, QChar(u'0'));
    line.DocumentDate = line.RegistrationDate;
    // The opening entry puts each pair of lines on one account, 00100 to 00199. Later entries take
    // four accounts in a row, starting seven further on each time: entry 1 is on 00107 to 00110.
    // As 7 and 2,000 share no factor, every sottoconto is reached.
    line.AccountCode = code(100 + (opening ? i / 2 : entry * 7 + i % 4) % Sottoconti);
    (i % 2 == 0 ? line.Debit : line.Credit) = 100 + (i % 997) * 0.01;
    line.EntryNumber = QString::number(opening ? 1 : OpeningLines + entry * 4 + 1);
    line.Description = QStringLiteral("Movimento numero %1").arg(entry);
    line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
    // The parts have fixed widths and the date runs year, month, day, so these keys sorted as text
    // are in order of account and then date.
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
    line.EntryKind = opening ? QStringLiteral("ap") : QStringLiteral("mg");
    return line;
}

// --- the engine ---

void openBooks()
{
    const auto putAccounts = [] {
        for (const Account& a : chart()) {
            AccountRecord& r = AccountArchive.Write;
            // The write record is one global buffer. Without the clearing, a member not set here
            // would keep what an earlier write left in it.
            r.clear();
            r.Name = QStringLiteral("Conto ") + a.code;
            r.MastroCode = a.mastro;
            r.ContoCode = a.conto;
            r.OpeningBalance = a.opening;
            VmxPut(AccountArchive.Handle, a.code, r, WriteMode::Write);
        }
    };
    // The result tells whether this call made the books, and so whether the counters have to be
    // made as well.
    const bool made = OpenBalanceBooks(disk().path(), Lines, putAccounts, lineOf);
    const QString counters = ArchiveFullName(ArchiveDefs::CounterArchive);
    if (made) {
        CreateArchive(counters, ArchiveDefs::CounterArchive);
        VmxOpen(counters, 0, 3, CounterArchive.Handle);
        CounterArchive.Write.Value = Lines;
        VmxPut(CounterArchive.Handle, QStringLiteral("mc"), CounterArchive.Write, WriteMode::Write);
        VmxClose(CounterArchive.Handle);
    }
    // Opened in every round, whether or not the archive was just made; EngineRebuild closes it
    // again.
    VmxOpen(counters, 0, 3, CounterArchive.Handle);
}

// Every account's figures made wrong, in one unit.
void damageEngineChart(const std::vector<Account>& accounts)
{
    VmxBeginWork();
    QString indexKey, primaryKey;
    for (const Account& a : accounts) {
        VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, a.code, indexKey, primaryKey, AccountArchive.Read);
        // The record just read is copied first, so that the name, the parents and the opening
        // balance survive the replacement and only the three figures are wrong.
        AccountArchive.Write.assign(AccountArchive.Read);
        // No journal amount is below 100, so no account's right totals can be 1 and 2, and each
        // account has something to rewrite.
        AccountArchive.Write.ProgressiveDebit = 1;
        AccountArchive.Write.ProgressiveCredit = 2;
        AccountArchive.Write.ClosingBalance = 3;
        VmxPut(AccountArchive.Handle, a.code, AccountArchive.Write, WriteMode::Replace);
    }
    VmxCommitWork();
}

// Drops the progress calls, so that no display is measured with the rebuild.
struct NoProgress : RebuildProgress {
    void setMaximum(double) override {}
    void lineRead(int) override {}
};

void EngineRebuild(benchmark::State& state)
{
    openBooks();
    const std::vector<Account> accounts = chart();
    NoProgress progress;
    for (auto _ : state) {
        // Damaging the chart writes every account too, so it is kept out of the measured time.
        state.PauseTiming();
        damageEngineChart(accounts);
        state.ResumeTiming();
        const RebuiltBalances rebuilt = RebuildAccountBalances(progress);
        // The chart has 10 + 40 + 2,000 = 2,050 accounts. With fewer rewritten, the two sides
        // would not have done the same work.
        if (!rebuilt.done || rebuilt.accountsRewritten != int(accounts.size()))
            state.SkipWithError("the rebuild did not rewrite every account");
    }
    VmxClose(AccountArchive.Handle);
    VmxClose(CounterArchive.Handle);
}

// --- raw SQLite ---

struct Raw {
    // The connection and its statements are owned here. The statements are prepared once and reset
    // after use, so preparing them is not measured.
    sqlite3* db = nullptr;
    sqlite3_stmt* accounts = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* rewrite = nullptr;

    Raw()
    {
        const bool create = balance_books::OpenRawBooks(disk().path(), db);
        // SQLite keeps the synchronous setting per connection, not in the file, so it is set at
        // each opening and not just when the tables are made. The journal mode cannot be changed
        // inside a transaction, hence before BEGIN.
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (create) {
            sqlite3_exec(db, "CREATE TABLE accounts(pk TEXT PRIMARY KEY, m6 TEXT, m9 REAL, m10 REAL, m11 REAL, m12 REAL, m17 TEXT);",
                         nullptr, nullptr, nullptr);
            CreateRawJournalTable(db, 1);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            // The opening balance, ?3, fills both m9 and m12, since an account without movements
            // closes as it opened. The conto is the third text but the fourth parameter.
            sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2, ?3, 0, 0, ?3, ?4)", -1, &insert, nullptr);
            for (const Account& a : chart()) {
                const QByteArray texts[] = {a.code.toUtf8(), a.mastro.toUtf8(), a.conto.toUtf8()};
                sqlite3_bind_text(insert, 1, texts[0].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, texts[1].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 3, a.opening);
                sqlite3_bind_text(insert, 4, texts[2].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            InsertRawJournalLines(db, Lines, lineOf);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // Preparing fails when a table does not exist, so this comes after the creation above.
        sqlite3_prepare_v2(db, "SELECT pk, m6, m9, m10, m11, m12, m17 FROM accounts ORDER BY pk", -1, &accounts, nullptr);
        // The year is a range of text: "20110101" sorts after "2011" because it is longer, and
        // "20111231" sorts before "2012". A plain range on m1 can be answered from an index.
        sqlite3_prepare_v2(db, "SELECT pk, m5, m6, m7, m8, m13 FROM mc WHERE m1 >= '2011' AND m1 < '2012' ORDER BY m1, pk", -1, &lines,
                           nullptr);
        sqlite3_prepare_v2(db, "UPDATE accounts SET m10 = ?2, m11 = ?3, m12 = ?4 WHERE pk = ?1", -1, &rewrite, nullptr);
    }
    ~Raw()
    {
        // The statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        sqlite3_finalize(accounts);
        sqlite3_finalize(lines);
        sqlite3_finalize(rewrite);
        sqlite3_close(db);
    }

    void damage()
    {
        sqlite3_exec(db, "UPDATE accounts SET m10 = 1, m11 = 2, m12 = 3", nullptr, nullptr, nullptr);
    }

    // Returns a copy, because SQLite's pointer holds just until the statement is stepped or reset.
    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    // Works in four passes: all accounts into rows, the lines summed per account, those sums
    // carried to the parents, and the accounts that differ rewritten. Returns how many were
    // rewritten.
    int rebuild()
    {
        struct Row {
            QString code, mastro, conto;
            double opening, debit, credit, closing;
        };
        struct Totals {
            Money debit, credit;
        };
        // IMMEDIATE takes the write lock before the first read, so the reads and the updates see
        // one state of the file.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        std::vector<Row> rows;
        QHash<QString, std::size_t> byCode;
        while (sqlite3_step(accounts) == SQLITE_ROW) {
            // The map holds positions, not pointers, because rows moves its elements as it grows.
            // The position is taken before the row is added.
            byCode.insert(text(accounts, 0), rows.size());
            rows.push_back({text(accounts, 0), text(accounts, 1), text(accounts, 6), sqlite3_column_double(accounts, 2),
                            sqlite3_column_double(accounts, 3), sqlite3_column_double(accounts, 4), sqlite3_column_double(accounts, 5)});
        }
        sqlite3_reset(accounts);
        QHash<QString, Totals> own;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(lines, 5));
            // In an opening entry a line at an even distance from the entry number is skipped:
            // with entry number 1, rows 1, 3 and 5 are left out and rows 2, 4 and 6 count.
            if (std::strcmp(kind, "ap") == 0 && (sqlite3_column_int64(lines, 0) - sqlite3_column_int64(lines, 4)) % 2 == 0)
                continue;
            Totals& t = own[text(lines, 1)];
            t.debit += Money::fromDouble(sqlite3_column_double(lines, 2));
            t.credit += Money::fromDouble(sqlite3_column_double(lines, 3));
        }
        sqlite3_reset(lines);
        QHash<QString, Totals> sums;
        for (auto it = own.cbegin(); it != own.cend(); ++it) {
            // A code missing from the map would give position 0, the first account. The lines must
            // therefore use codes of the chart, and lineOf does, from 00100 to 02099.
            const Row& row = rows[byCode.value(it.key())];
            const auto add = [&](const QString& reached) {
                Totals& t = sums[reached];
                t.debit += it->debit;
                t.credit += it->credit;
            };
            add(row.code);
            // Each parent is reached once. A line on 00157 counts for 00157, 00008 and 00028;
            // without these tests an account that is its own parent would count its lines twice.
            if (row.mastro != row.code)
                add(row.mastro);
            if (row.conto != row.code && row.conto != row.mastro)
                add(row.conto);
        }
        int rewritten = 0;
        for (const Row& row : rows) {
            // An account that no line reached gets zero totals and is still compared.
            const Totals t = sums.value(row.code);
            const Money closing = Money::fromDouble(row.opening) + t.debit - t.credit;
            // Exact comparison works because a REAL column gives back the same double that was
            // stored. Run again without the damage, the rebuild would rewrite nothing.
            if (row.debit == t.debit.toDouble() && row.credit == t.credit.toDouble() && row.closing == closing.toDouble())
                continue;
            const QByteArray key = row.code.toUtf8();
            // SQLITE_STATIC means that SQLite does not copy the key, so it has to live until the
            // statement has been stepped.
            sqlite3_bind_text(rewrite, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_double(rewrite, 2, t.debit.toDouble());
            sqlite3_bind_double(rewrite, 3, t.credit.toDouble());
            sqlite3_bind_double(rewrite, 4, closing.toDouble());
            sqlite3_step(rewrite);
            sqlite3_reset(rewrite);
            ++rewritten;
        }
        // The commit belongs to the measured time, because the waiting for the disk that FULL asks
        // for falls here.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return rewritten;
    }
};

void RawRebuild(benchmark::State& state)
{
    Raw raw;
    const int accounts = int(chart().size());
    for (auto _ : state) {
        state.PauseTiming();
        raw.damage();
        state.ResumeTiming();
        if (raw.rebuild() != accounts)
            state.SkipWithError("not every account was rewritten");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each round registers both functions again under the same names, with one iteration each, so
    // every median is taken over five runs.
    constexpr int Rounds = 5;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        benchmark::RegisterBenchmark("EngineRebuild", EngineRebuild)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawRebuild", RawRebuild)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EngineRebuild"), raw = reporter.median("RawRebuild");
    // A side left out by a benchmark filter has no time to divide, so the line is printed for two
    // positive medians.
    if (engine > 0 && raw > 0)
        std::printf("Rebuild of %d lines (medians): engine %.0f ms, raw SQLite %.0f ms; engine / raw SQLite %.2f (round by round %.2f)\n",
                    Lines, engine, raw, engine / raw, reporter.medianRatio("EngineRebuild", "RawRebuild"));
    return 0;
}
