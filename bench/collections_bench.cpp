// A collection as the collection window makes it, on a schedule of 200,000 open items of ten
// customers, 20,000 each: the customer's open items listed (the schedule's index on account and due
// date, each line laid out as the window shows it), then ten of them collected in one entry posted
// through the collection posting: under the posting lock on "mc" the eleven accounts found by name
// and the ten chosen items read again, then in one unit of work eleven journal lines (each posted
// to the balances of its account, mastro and conto under their record locks), ten typed rows, the
// chosen items read once more under their record locks and the customer's items read through the
// index on account, the ten it names settled.
//
// Against raw SQLite doing the same index reads and writes on plain tables, one column per member
// and the same indexes, in one transaction over the same files attached to one connection, with the
// same durability (rollback journal, synchronous FULL) and the same locks (open-file-description
// locks on a lock file: "mc", each account record and each settled item until the commit), the
// list's lines laid out by the same procedure.
//
// The sides take turns in many short rounds, so that the other work on a shared disk weighs on
// both alike; prints the milliseconds of one list-and-collect for each (medians) and the median of
// the round-by-round ratios.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/FieldSpec.h"
#include "documents/CollectionPositions.h"
#include "documents/DocumentRows.h"
#include "parties/OpenItemLines.h"
#include "MedianReporter.h"
#include "RawPostingFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Customers = 10;
constexpr int ItemsPerCustomer = 20000;
constexpr int RowsPerCollection = 10;
const char* const Customer = "Cliente 5";
const char* const CustomerCode = "00105";

// Code, name, type, mastro, conto of each account besides the customers.
const char* const Chart[][5] = {
    {"00001", "Crediti", "m", "00001", ""}, {"00003", "Ricavi", "m", "00003", ""}, {"00004", "Attività", "m", "00004", ""},
    {"00005", "Crediti clienti", "cc", "00001", "00005"}, {"00009", "Ricavi diversi", "cc", "00003", "00009"},
    {"00010", "Disponibilità liquide", "cc", "00004", "00010"}, {"00020", "Abbuoni su vendite", "s", "00003", "00009"},
    {"00030", "Cassa", "s", "00004", "00010"},
};

// Item n (from 0): customer n % 10, invoice n / 10, of 100 euros and n cents, dated in 2011, due on
// one of the year's days.
struct Item {
    QByteArray key, reference, date, account, due;
    double amount;
};
Item itemNumber(int n)
{
    const int invoice = n / Customers + 1;
    const QDate due = QDate(2011, 1, 1).addDays((n / Customers) % 365);
    return {QByteArray::number(n + 1).rightJustified(8, '0'), "1" + QByteArray::number(invoice % 100000).rightJustified(5, '0'),
            "20110101", "0010" + QByteArray::number(n % Customers), due.toString(QStringLiteral("yyyyMMdd")).toLatin1(),
            100 + (n % 100) / 100.0};
}

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-collections-XXXXXX"));
    return dir;
}

// The rows of a collection of the first ten open items of a list.
CollectionRows rowsOf(const std::vector<ScheduleItem>& open)
{
    CollectionRows rows;
    for (int r = 0; r < RowsPerCollection && r < int(open.size()); ++r) {
        const ScheduleItem& item = open[std::size_t(r)];
        CollectionRow& row = rows[std::size_t(r)];
        row.invoiceNumber = ScheduleInvoiceNumber(ScheduleKind::CustomerRemittance, item.reference);
        row.invoiceDate = YmdToDate(item.documentDate);
        row.dueDate = YmdToDate(item.dueDate);
        row.amount = Money::fromDouble(item.amount);
        row.amountText = DocumentAmountText(row.amount);
        row.item = item;
    }
    return rows;
}

// --- the engine: one company year for the whole run ---

bool setUpEngine()
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive, ArchiveDefs::CustomerRemittanceSchedule}) {
        if (CreateArchive(ArchiveFullName(def), def) != 0)
            return false;
    }
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle);
    const auto put = [](const QString& code, const QString& name, const QString& level, const QString& mastro, const QString& conto) {
        AccountRecord& a = AccountArchive.Write;
        a.clear();
        a.Name = name;
        a.Level = level;
        a.MastroCode = mastro;
        a.ContoCode = conto;
        a.TypeTaggedName = level + name;
        return VmxPut(AccountArchive.Handle, code, a, WriteMode::Write) == 0;
    };
    for (const auto& row : Chart) {
        if (!put(QLatin1String(row[0]), QString::fromUtf8(row[1]), QLatin1String(row[2]), QLatin1String(row[3]), QLatin1String(row[4])))
            return false;
    }
    for (int c = 0; c < Customers; ++c) {
        if (!put(QStringLiteral("0010%1").arg(c), QStringLiteral("Cliente %1").arg(c), QStringLiteral("c"), QStringLiteral("00001"),
                 QStringLiteral("00005")))
            return false;
    }
    for (const char* counter : {"mc", "dati"}) {
        CounterArchive.Write.Value = 0;
        if (VmxPut(CounterArchive.Handle, QLatin1String(counter), CounterArchive.Write, WriteMode::Write) != 0)
            return false;
    }
    ArchiveHandle schedule = 0;
    VmxOpen(ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule), 0, 3, schedule);
    CustomerRemittanceDueRecord due;
    VmxBeginWork();
    for (int n = 0; n < Customers * ItemsPerCustomer; ++n) {
        const Item item = itemNumber(n);
        due.clear();
        due.DocumentReference = QString::fromLatin1(item.reference);
        due.DocumentDate = QString::fromLatin1(item.date);
        due.AccountCode = QString::fromLatin1(item.account);
        due.Amount = item.amount;
        due.DueDate = QString::fromLatin1(item.due);
        due.AccountAndDueDate = due.AccountCode + due.DueDate;
        if (VmxPut(schedule, QString::fromLatin1(item.key), due, WriteMode::Insert) != 0)
            return false;
    }
    const bool committed = VmxCommitWork() == 0;
    VmxClose(schedule);
    return committed;
}

// One list and one collection of the first ten items listed.
bool engineCollects(std::vector<QString>& shown)
{
    shown.clear();
    const std::vector<ScheduleItem> open = OpenAccountItems(ScheduleKind::CustomerRemittance, QLatin1String(CustomerCode));
    for (const ScheduleItem& item : open)
        shown.push_back(OpenItemListLine(ScheduleKind::CustomerRemittance, item));
    const CollectionRows rows = rowsOf(open);
    const CollectionHeader header{QStringLiteral("10/04/2011"), QStringLiteral("7"), QStringLiteral("10/04/2011"),
                                  QStringLiteral("Incasso fattura"), QLatin1String(Customer), QStringLiteral("Cassa"),
                                  SumRowAmounts(rows)};
    return PostCollection(CustomerCollection(), header, rows, CustomerCollectionPositions).posted.has_value();
}

void Engine(benchmark::State& state)
{
    static const bool ready = setUpEngine();
    if (!ready) {
        state.SkipWithError("cannot make the archives");
        return;
    }
    std::vector<QString> shown;
    for (auto _ : state) {
        if (!engineCollects(shown))
            state.SkipWithError("a collection failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// --- raw SQLite: the same files on one connection ---

class Raw : RawPostingFiles {
public:
    explicit Raw(const QString& folder) : RawPostingFiles(folder + QStringLiteral("/raw"), {"mc", "tt", "pc", "sd"}, "FULL", {"mc", "dati"})
    {
        table("mc.lines", JournalLineRecord::Spec);
        table("tt.rows", EntryRowRecord::Spec);
        table("pc.accounts", AccountRecord::Spec);
        table("sd.dues", CustomerRemittanceDueRecord::Spec);
        for (const auto& row : Chart) {
            exec(QByteArray("INSERT INTO pc.accounts(pk, m1, m6, m7, m17, m58) VALUES('") + row[0] + "', '" + row[1] + "', '" + row[3]
                 + "', '" + row[2] + "', '" + row[4] + "', '" + row[2] + row[1] + "')");
        }
        for (int c = 0; c < Customers; ++c) {
            const QByteArray n = QByteArray::number(c);
            exec("INSERT INTO pc.accounts(pk, m1, m6, m7, m17, m58) VALUES('0010" + n + "', 'Cliente " + n
                 + "', '00001', 'c', '00005', 'cCliente " + n + "')");
        }
        exec("BEGIN");
        RawStatement insertDue;
        prepare(insertDue, "INSERT INTO sd.dues(pk, m1, m2, m3, m4, m5, m7) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        for (int n = 0; n < Customers * ItemsPerCustomer; ++n) {
            const Item item = itemNumber(n);
            run(insertDue, [&](sqlite3_stmt* s) {
                text(s, 1, item.key);
                text(s, 2, item.reference);
                text(s, 3, item.date);
                text(s, 4, item.account);
                sqlite3_bind_double(s, 5, item.amount);
                text(s, 6, item.due);
                text(s, 7, item.account + item.due);
            });
        }
        sqlite3_finalize(insertDue.s);
        insertDue.s = nullptr;
        exec("COMMIT");
        prepare(findAccount, "SELECT pk FROM pc.accounts WHERE m1 = ?1 ORDER BY m1, pk LIMIT 1");
        prepare(listDues, "SELECT pk, m1, m2, m3, m4, m5, m6 FROM sd.dues WHERE m7 >= ?1 ORDER BY m7, pk");
        prepare(readDue, "SELECT pk, m1, m2, m3, m4, m5, m6 FROM sd.dues WHERE pk = ?1");
        prepare(accountDues, "SELECT pk, m1, m2, m3, m4, m5, m6 FROM sd.dues WHERE m3 >= ?1 ORDER BY m3, pk");
        prepare(settleDue, "UPDATE sd.dues SET m6 = ?2 WHERE pk = ?1");
        prepare(insertLine, "INSERT INTO mc.lines(pk, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16) "
                            "VALUES(?1, '20110410', '000007', '20110410', '', ?2, ?3, ?4, ?5, 'Incasso fattura', ?6, ?7, "
                            "'20110410000007', 'if', '', 0, '')");
        prepare(insertRow, "INSERT INTO tt.rows(pk, m1, m2, m3, m4, m5) VALUES(?1, ?2, ?3, ?4, ?5, '')");
        prepareBalancePostings();
    }

    bool collect(std::vector<QString>& shown)
    {
        shown.clear();
        const QByteArray customer = CustomerCode;
        std::vector<ScheduleItem> open;
        text(listDues.s, 1, customer);
        while (sqlite3_step(listDues.s) == SQLITE_ROW) {
            const ScheduleItem item = itemOf(listDues.s);
            if (item.account != QLatin1String(customer))
                break;
            if (item.settlementDate.isEmpty()) {
                shown.push_back(OpenItemListLine(ScheduleKind::CustomerRemittance, item));
                open.push_back(item);
            }
        }
        sqlite3_reset(listDues.s);
        const CollectionRows rows = rowsOf(open);

        lock(0, F_WRLCK);  // "mc"
        std::vector<int> locked;
        bool ok = true;
        QByteArray cash, party;
        ok = ok && find("Cassa", cash) && find(Customer, party);
        for (int r = 0; r < RowsPerCollection; ++r) {
            QByteArray code;
            ok = ok && find(Customer, code);
        }
        ok = ok && exec("BEGIN");
        QByteArray entry;
        const auto line = [&](const QByteArray& code, double debit, double credit, const CollectionRow* row) {
            const int value = next("mc");
            const QByteArray key = QByteArray::number(value).rightJustified(8, '0');
            if (entry.isEmpty())
                entry = QByteArray::number(value);
            const QByteArray reference = row ? code + DateToYmd(row->invoiceDate).toLatin1() + row->invoiceNumber.toLatin1().rightJustified(6, '0')
                                             : code + "20110410000007";
            ok = ok && value > 0 && run(insertLine, [&](sqlite3_stmt* s) {
                text(s, 1, key);
                text(s, 2, code);
                sqlite3_bind_double(s, 3, debit);
                sqlite3_bind_double(s, 4, credit);
                text(s, 5, entry);
                text(s, 6, reference);
                text(s, 7, code + "20110410");
            });
            ok = ok && balances().post(code, debit, credit, locked);
        };
        line(cash, SumRowAmounts(rows).toDouble(), 0, nullptr);
        for (const CollectionRow& row : rows) {
            if (!row.amount.isZero())
                line(party, 0, row.amount.toDouble(), &row);
        }
        for (const CollectionRow& row : rows) {
            if (row.amountText.isEmpty())
                continue;
            const int value = next("dati");
            ok = ok && value > 0 && run(insertRow, [&](sqlite3_stmt* s) {
                text(s, 1, " " + QByteArray::number(value));
                text(s, 2, entry);
                text(s, 3, row.invoiceNumber.toLatin1());
                text(s, 4, row.invoiceDate.toLatin1());
                text(s, 5, row.amountText.toLatin1());
            });
        }
        // The chosen items under their locks, then the customer's items by account, those the rows
        // name settled.
        ok = ok && find(Customer, party);
        for (const CollectionRow& row : rows) {
            if (row.item.key.isEmpty())
                continue;
            const int at = 2000000 + row.item.key.toInt();
            lock(at, F_WRLCK);
            locked.push_back(at);
            text(readDue.s, 1, row.item.key.toLatin1());
            ok = ok && sqlite3_step(readDue.s) == SQLITE_ROW && itemOf(readDue.s).settlementDate.isEmpty();
            sqlite3_reset(readDue.s);
        }
        std::vector<QByteArray> named;
        text(accountDues.s, 1, party);
        while (sqlite3_step(accountDues.s) == SQLITE_ROW) {
            const ScheduleItem item = itemOf(accountDues.s);
            if (item.account != QLatin1String(party))
                break;
            if (item.settlementDate.isEmpty()
                && std::any_of(rows.begin(), rows.end(), [&](const CollectionRow& row) { return RowMatchesItem(CustomerCollection(), row, item); }))
                named.push_back(item.key.toLatin1());
        }
        sqlite3_reset(accountDues.s);
        for (const QByteArray& key : named) {
            ok = ok && run(settleDue, [&](sqlite3_stmt* s) {
                text(s, 1, key);
                text(s, 2, "20110410");
            });
        }
        ok = ok && exec("COMMIT");
        for (int at : locked)
            lock(at, F_UNLCK);
        lock(0, F_UNLCK);
        return ok;
    }

private:
    static ScheduleItem itemOf(sqlite3_stmt* s)
    {
        const auto column = [s](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c))); };
        return {column(0), column(1), column(2), column(3), sqlite3_column_double(s, 4), column(5), column(6), {}};
    }

    bool find(const QByteArray& name, QByteArray& code)
    {
        text(findAccount.s, 1, name);
        const bool found = sqlite3_step(findAccount.s) == SQLITE_ROW;
        if (found)
            code = reinterpret_cast<const char*>(sqlite3_column_text(findAccount.s, 0));
        sqlite3_reset(findAccount.s);
        return found;
    }

    RawStatement findAccount, listDues, readDue, accountDues, settleDue, insertLine, insertRow;
};

void RawSQLite(benchmark::State& state)
{
    static Raw raw(disk().path());
    std::vector<QString> shown;
    for (auto _ : state) {
        if (!raw.collect(shown))
            state.SkipWithError("a collection failed");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 20;
    constexpr int CollectionsPerRound = 5;
    for (int round = 1; round <= Rounds; ++round) {
        benchmark::RegisterBenchmark("Collections", Engine)->Arg(round)->Iterations(CollectionsPerRound)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawSQLite", RawSQLite)->Arg(round)->Iterations(CollectionsPerRound)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("Collections"), raw = reporter.median("RawSQLite");
    if (engine > 0 && raw > 0)
        std::printf("\nmilliseconds to list 20,000 open items and collect ten of them (medians): engine %.1f, raw SQLite %.1f; "
                    "engine time / raw time %.2f (median of the rounds' ratios)\n",
                    engine, raw, reporter.medianRatio("Collections", "RawSQLite"));
    benchmark::Shutdown();
    return 0;
}
