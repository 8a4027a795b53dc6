// The transfer of open items over a previous year of 200,000 journal lines: entries of two lines,
// one on a customer or supplier and one on a sottoconto, each pair under one open-item reference;
// 50,000 references get an invoice and a payment, 20,000 of which leave a balance, so 40,000
// lines are carried. Against raw SQLite doing the same work: reading the same rows in the order
// of the references, summing each reference's party lines, reading each carried line again by
// its key and inserting it under the next journal number into a table with the journal's key and
// indexes, with the counter, in one transaction with the same durability (rollback journal,
// synchronous FULL). Prints the engine's time divided by raw SQLite's.
#include "MedianReporter.h"
#include "RawJournalTable.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "yearend/OpenItemsTransfer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Four lines belong to each of the 50,000 references: the invoice's party line and counter-line,
// then the payment's.
constexpr int Lines = 200'000;
constexpr int References = 50'000;  // each: an invoice and a payment, each a party line and its counter-line
// The references numbered below this stay open; lineOf makes their payments fall short.
constexpr int OpenReferences = 20'000;
constexpr int Parties = 2'000;
// An open reference carries two lines, the party line of its invoice and that of its payment. The
// counter-lines stay behind.
constexpr int Carried = 2 * OpenReferences;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-transfer-XXXXXX"));
    return dir;
}

QString code(int number)
{
    return QStringLiteral("%1").arg(number, 5, 10, QChar(u'0'));
}

// Line i: entries of two lines; entry e belongs to reference e / 2 (its invoice, then its payment).
JournalLineRecord lineOf(int i)
{
    JournalLineRecord line;
    const int entry = i / 2;
    const int reference = entry / 2;
    const bool payment = entry % 2 == 1;
    const bool party = i % 2 == 0;
    const QString party_code = code(100 + reference % Parties);
    // Month and day cycle independently, and the day never exceeds 28, so the date exists in every
    // month. Entry 11 gives 20111212.
    line.RegistrationDate = QStringLiteral("2011%1%2").arg(1 + entry % 12, 2, 10, QChar(u'0')).arg(1 + entry % 28, 2, 10, QChar(u'0'));
    line.DocumentNumber = QStringLiteral("%1").arg(reference % 1000000, 6, 10, QChar(u'0'));
    line.DocumentDate = line.RegistrationDate;
    // Parties have codes 00100 to 02099 and counter-accounts 05000 to 05099, so the two ranges
    // cannot meet.
    line.AccountCode = party ? party_code : code(5000 + entry % 100);
    const double amount = 100 + reference % 997;
    // An open reference's payment leaves ten euros unpaid.
    const double paid = reference < OpenReferences ? amount - 10 : amount;
    // An invoice debits the party and credits the counter-account, and a payment does the reverse.
    // For reference 0 the party gets a debit of 100 and a credit of 90, leaving 10; for reference
    // 20,000 both are 160, leaving nothing.
    const double value = payment ? paid : amount;
    (party != payment ? line.Debit : line.Credit) = value;
    line.EntryNumber = QString::number(entry * 2 + 1);
    line.Description = QStringLiteral("Movimento numero %1").arg(entry);
    // Built from the party's code even on the counter-line, and with a fixed date instead of the
    // line's own, so that all four lines share one reference. The document number keeps references
    // of the same party apart.
    line.OpenItemReference = party_code + QStringLiteral("20110101") + line.DocumentNumber;
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
    line.EntryKind = QStringLiteral("mg");
    return line;
}

QString key(int number)
{
    // Eight digits with leading zeros, so that keys sort as text in number order.
    return QStringLiteral("%1").arg(number, 8, 10, QChar(u'0'));
}

// --- the engine ---

void create(const ArchiveDefinition& archive, const QString& year)
{
    CreateArchive(ArchiveFullName(archive, CompanyCode, year), archive);
}

// Prepares both years on the first call and, on every call, opens the shared handles that
// undoTransfer and EngineTransfer use. The old journal's existence stands for the whole
// preparation.
void openBooks()
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    // The current year is the one that receives the items. Names asked for without a year mean
    // 2012, and the old year is always passed explicitly.
    CurrentYear = QStringLiteral("2012");
    const QString oldJournal = ArchiveFullName(ArchiveDefs::JournalArchive, CompanyCode, QStringLiteral("2011"));
    if (!archive_files::exists(oldJournal)) {
        // Both years get the same six archives, but only the old journal receives lines; the new
        // one starts empty.
        for (const QString& year : {QStringLiteral("2011"), QStringLiteral("2012")}) {
            for (const ArchiveDefinition* archive : {&ArchiveDefs::YearStatusArchive, &ArchiveDefs::CounterArchive,
                                                     &ArchiveDefs::JournalArchive, &ArchiveDefs::CustomerRemittanceSchedule,
                                                     &ArchiveDefs::SupplierSchedule, &ArchiveDefs::AccountArchive})
                create(*archive, year);
        }
        ArchiveHandle journal = 0, chart = 0, status = 0;
        VmxOpen(oldJournal, 0, 3, journal);
        // Only the new year's chart is filled. The old year's is created and left without
        // accounts.
        VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, chart);
        VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, status);
        VmxBeginWork();
        for (int i = 0; i < Lines; ++i)
            VmxPut(journal, key(i + 1), lineOf(i), WriteMode::Write);
        // One record serves for all accounts, since only the name and the level differ between
        // them.
        AccountRecord account;
        for (int p = 0; p < Parties; ++p) {
            account.Name = QStringLiteral("Cliente ") + code(100 + p);
            // Customers and suppliers alternate, so both kinds appear among the carried lines.
            account.Level = p % 2 == 0 ? QStringLiteral("c") : QStringLiteral("f");
            VmxPut(chart, code(100 + p), account, WriteMode::Write);
        }
        account.Level = QStringLiteral("s");
        for (int s = 0; s < 100; ++s) {
            account.Name = QStringLiteral("Sottoconto ") + code(5000 + s);
            VmxPut(chart, code(5000 + s), account, WriteMode::Write);
        }
        VmxPut(status, QStringLiteral("1"), YearStatusRecord{}, WriteMode::Write);
        VmxCommitWork();
        VmxClose(journal);
        VmxClose(chart);
        VmxClose(status);
        // The old year's status record is written through a handle of its own, after the unit of
        // work above has been committed.
        ArchiveHandle oldStatus = 0;
        VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive, CompanyCode, QStringLiteral("2011")), 0, 3, oldStatus);
        VmxPut(oldStatus, QStringLiteral("1"), YearStatusRecord{}, WriteMode::Write);
        VmxClose(oldStatus);
    }
    // These three stay open on the shared handles until EngineTransfer closes them at its end.
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, YearStatusArchive.Handle);
    // The damage check of the first open in a run is paid here, not by the first transfer.
    ArchiveHandle checked = 0;
    VmxOpen(oldJournal, 0, 3, checked);
    VmxClose(checked);
}

// The new year as before the transfer: empty journal, counters at 0, the transfer not made.
void undoTransfer()
{
    VmxBeginWork();
    VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), YearStatusRecord{}, WriteMode::Write);
    CounterRecord zero;
    // With the counters back at 0, the next transfer numbers its lines from 1 again, which is what
    // the deletion below counts on.
    for (const char* counter : {"mc", "scaclird", "scafornrd"})
        VmxPut(CounterArchive.Handle, QLatin1String(counter), zero, WriteMode::Write);
    VmxCommitWork();
    ArchiveHandle journal = 0;
    VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal);
    VmxBeginWork();
    // The transferred lines hold exactly the keys 00000001 to 00040000, so they can be deleted
    // without searching. Before the first transfer the journal is empty and there is nothing to
    // remove.
    for (int i = 1; i <= Carried; ++i)
        VmxDelete(journal, key(i));
    VmxCommitWork();
    VmxClose(journal);
}

void EngineTransfer(benchmark::State& state)
{
    openBooks();
    for (auto _ : state) {
        // Putting the new year back costs tens of thousands of deletions, so it is kept off the
        // clock.
        state.PauseTiming();
        undoTransfer();
        state.ResumeTiming();
        OpenItemsTransferCounts counts;
        // Both the outcome and the count are checked, so a transfer that was refused or incomplete
        // is not reported as a fast one.
        if (TransferOpenItems(&counts) != OpenItemsTransferOutcome::Transferred || counts.lines != Carried)
            state.SkipWithError("the transfer did not carry every open line");
    }
    VmxClose(AccountArchive.Handle);
    VmxClose(CounterArchive.Handle);
    VmxClose(YearStatusArchive.Handle);
}

// --- raw SQLite ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* parties = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* byKey = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* counter = nullptr;

    Raw()
    {
        const QString path = disk().path() + QStringLiteral("/raw.db");
        // Asked before the open, which may create the file. Later rounds find the tables filled
        // and only prepare their statements.
        const bool fresh = !QFile::exists(path);
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (fresh) {
            CreateRawJournalTable(db, 10);
            // The new year's journal takes the lines under its key and with every index of the archive.
            CreateRawJournalTable(db, JournalIndexes, "newmc");
            sqlite3_exec(db, "CREATE TABLE accounts(pk TEXT PRIMARY KEY, m7 TEXT);"
                             "CREATE TABLE counters(pk TEXT PRIMARY KEY, v INTEGER);"
                             "INSERT INTO counters VALUES('mc', 0);",
                         nullptr, nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            InsertRawJournalLines(db, Lines, lineOf);
            sqlite3_stmt* account = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2)", -1, &account, nullptr);
            // One loop covers both ranges: p from 0 to 1,999 gives the parties from 00100, and p
            // from 2,000 to 2,099 gives 05000 to 05099.
            for (int p = 0; p < Parties + 100; ++p) {
                const QByteArray c = code(p < Parties ? 100 + p : 5000 + p - Parties).toUtf8();
                sqlite3_bind_text(account, 1, c.constData(), -1, SQLITE_TRANSIENT);
                // The levels match those of the engine's chart. String literals outlive the
                // statement, so they need no copy, unlike the code above.
                sqlite3_bind_text(account, 2, p >= Parties ? "s" : p % 2 == 0 ? "c" : "f", -1, SQLITE_STATIC);
                sqlite3_step(account);
                sqlite3_reset(account);
            }
            sqlite3_finalize(account);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(db, "SELECT pk, m7 FROM accounts", -1, &parties, nullptr);
        // The condition leaves out lines with an empty reference. The order puts the lines of one
        // reference next to each other, which the grouping in transfer depends on.
        sqlite3_prepare_v2(db, "SELECT pk, m5, m6, m7, m10 FROM mc WHERE m10 >= '0' ORDER BY m10, pk", -1, &scan, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM mc WHERE pk = ?1", -1, &byKey, nullptr);
        // Sixteen parameters for the key and the first fifteen members; the last column is always
        // empty.
        sqlite3_prepare_v2(db, "INSERT INTO newmc VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,'')", -1,
                           &insert, nullptr);
        // RETURNING hands back the raised counter from the same statement, so no separate read is
        // needed.
        sqlite3_prepare_v2(db, "UPDATE counters SET v = v + 1 WHERE pk = 'mc' RETURNING v", -1, &counter, nullptr);
    }
    ~Raw()
    {
        // All statements must be finalized before the close, which would otherwise fail.
        for (sqlite3_stmt* s : {parties, scan, byKey, insert, counter})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void undo()
    {
        // Both statements leave `mc` alone, so every round reads the same old journal. The counter
        // must return to 0 or the new keys would not start at 1.
        sqlite3_exec(db, "DELETE FROM newmc; UPDATE counters SET v = 0;", nullptr, nullptr, nullptr);
    }

    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    // Works in two passes: the first goes through the old journal by reference and collects the
    // keys of lines to carry, the second copies these lines one by one. Returns how many were
    // carried.
    int transfer()
    {
        // IMMEDIATE takes the write lock at the start, so the transaction doesn't have to turn
        // from reader into writer halfway.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // Holds for each account whether its lines count towards the balance. With all levels read
        // beforehand, the scan needs no look-up per line.
        QHash<QString, bool> party;
        while (sqlite3_step(parties) == SQLITE_ROW) {
            const QString level = text(parties, 1);
            party.insert(text(parties, 0), level == QLatin1String("c") || level == QLatin1String("f") || level == QLatin1String("ag"));
        }
        sqlite3_reset(parties);
        // `group` gathers the party lines of the reference being read, and they move to `carried`
        // only once its balance is known.
        std::vector<QString> carried, group;
        QString reference;
        FourDecimalAmount balance;
        // Ends a reference: its lines are kept if debits and credits differ, and then the sum and
        // the group start afresh. Reference 0 ends at 100 - 90 = 10 and gives two keys, while a
        // fully paid one ends at zero and gives none.
        const auto close = [&] {
            if (!balance.isZero())
                carried.insert(carried.end(), group.begin(), group.end());
            balance = {};
            group.clear();
        };
        while (sqlite3_step(scan) == SQLITE_ROW) {
            const QString ref = text(scan, 4);
            if (ref != reference) {
                // On the first row this closes an empty group with a zero balance, which does
                // nothing.
                close();
                reference = ref;
            }
            // Counter-lines must stay out of the sum: with them every entry would cancel itself
            // and no reference would look open. An account missing from the chart counts as no
            // party.
            if (party.value(text(scan, 1), false)) {
                balance += FourDecimalAmount::fromDouble(sqlite3_column_double(scan, 2))
                         - FourDecimalAmount::fromDouble(sqlite3_column_double(scan, 3));
                group.push_back(text(scan, 0));
            }
        }
        // No change of reference follows the last row, so the last group has to be closed here or
        // it would be lost.
        close();
        sqlite3_reset(scan);
        for (const QString& old : carried) {
            const QByteArray k = old.toUtf8();
            sqlite3_bind_text(byKey, 1, k.constData(), int(k.size()), SQLITE_STATIC);
            // The old line stays the current row of `byKey` until its reset at the end of the
            // pass, because the columns are bound straight from it.
            sqlite3_step(byKey);
            // One step is enough: SQLite makes the whole change in the first step and then returns
            // the row. The number is read before the reset, which discards that row.
            sqlite3_step(counter);
            const int number = sqlite3_column_int(counter, 0);
            sqlite3_reset(counter);
            // These two arrays are bound without a copy, so they have to live until the insert has
            // run. Number 7 gives the key 00000007 and the entry number 7.
            const QByteArray newKey = key(number).toUtf8(), entry = QByteArray::number(number);
            sqlite3_bind_text(insert, 1, newKey.constData(), int(newKey.size()), SQLITE_STATIC);
            for (int col = 1; col <= 15; ++col) {
                // Column n of the old row goes to parameter n + 1, as parameter 1 is the key.
                // Column 8, the entry number, is the exception: it takes the new number, so that
                // each carried line becomes an entry of its own.
                if (col == 8)
                    sqlite3_bind_text(insert, 9, entry.constData(), int(entry.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_value(insert, col + 1, sqlite3_column_value(byKey, col));
            }
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_reset(byKey);
        }
        // The commit lies inside the measured time, and with it the flushes to disk that
        // synchronous FULL demands.
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return int(carried.size());
    }
};

void RawTransfer(benchmark::State& state)
{
    Raw raw;
    for (auto _ : state) {
        // Emptying the new table is left out of the time, as on the engine's side.
        state.PauseTiming();
        raw.undo();
        state.ResumeTiming();
        if (raw.transfer() != Carried)
            state.SkipWithError("not every open line was carried");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Each round adds one run of a single iteration per side, so both medians are taken over five
    // transfers.
    constexpr int Rounds = 5;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        benchmark::RegisterBenchmark("EngineTransfer", EngineTransfer)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawTransfer", RawTransfer)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EngineTransfer"), raw = reporter.median("RawTransfer");
    // Without a positive time on both sides there is no meaningful quotient, so the line is left
    // out.
    if (engine > 0 && raw > 0)
        std::printf("Transfer of %d open lines out of %d (medians): engine %.0f ms, raw SQLite %.0f ms; engine / raw SQLite %.2f "
                    "(round by round %.2f)\n",
                    Carried, Lines, engine, raw, engine / raw, reporter.medianRatio("EngineTransfer", "RawTransfer"));
    return 0;
}
