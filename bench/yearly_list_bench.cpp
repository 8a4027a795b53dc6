// The yearly customer list gathered from a sales register of 200,000 lines of one year over 5,000
// customers (every kind of operation, one line in twenty dated the year before), against raw SQLite
// computing the same per-customer sums with one aggregate query over a plain table of the same
// lines joined to the customers in name order, on the same disk. Prints the gathering's time divided
// by raw SQLite's (bound 2).
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/Money.h"
#include "lists/YearlyGathering.h"
#include "RawSalesRegister.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

namespace {

constexpr int Customers = 5000;
constexpr int Lines = 200000;
// Taken in turn by line; the same texts are written out in the request in Gathering and in the raw
// query, so a change here must be made there too.
const char* const Codes[] = {"22", "N1", "E1", "D1", "Z9"};  // Z9 is chosen in no group

QString code(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

SalesVatRecord line(int i)
{
    SalesVatRecord r = SalesRegisterLine(i, Customers);
    r.VatCode = QString::fromLatin1(Codes[(i / 7) % 5]);
    r.VatAmount = r.TaxableAmount * 0.22;
    return r;
}

// Shuffles the names so that name order differs from code order: account 1 is 02919 and account 2
// is 00838. As 7919 shares no factor with 5000, the first 5,000 names are all different; from 5000
// on they repeat, account 5000 having the name of account 0.
QString customerName(int a)
{
    return QStringLiteral("Cliente %1 & Figli S.r.l.").arg((a * 7919) % Customers, 5, 10, QChar(u'0'));
}

// Sets the global run values and fills the program's archives and the raw file with the same data,
// in a directory that goes away with the object. The chart is left open in AccountArchive.Handle.
struct Company {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-yearly-list-XXXXXX")};
    QString rawPath;

    Company()
    {
        DataPath = dir.path() + u'/';
        CompanyCode = QStringLiteral("YL");
        CurrentYear = QStringLiteral("2026");
        rawPath = DataPath + QStringLiteral("raw.sqlite");
        sqlite3* db = nullptr;
        sqlite3_open(rawPath.toUtf8().constData(), &db);
        // The index on name can serve the query's ORDER BY. BEGIN opens the one transaction that
        // holds both the accounts and the sales lines.
        sqlite3_exec(db,
                     "CREATE TABLE pc(code TEXT PRIMARY KEY, name TEXT, vat TEXT, level TEXT, taxcode TEXT); CREATE INDEX pc1 ON pc(name); BEGIN",
                     nullptr, nullptr, nullptr);

        const QString chart = ArchiveFullName(ArchiveDefs::AccountArchive);
        CreateArchive(chart, ArchiveDefs::AccountArchive);
        VmxOpen(chart, 0, 3, AccountArchive.Handle);
        VmxBeginWork();
        sqlite3_stmt* account = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO pc VALUES(?1,?2,?3,?4,'')", -1, &account, nullptr);
        AccountRecord a;
        for (int n = 0; n < Customers + 500; ++n) {
            a.clear();
            // The 500 accounts after the customers are of level "f" and share their names with the
            // first 500 customers; the raw query keeps them out by testing the level.
            a.Level = n < Customers ? QStringLiteral("c") : QStringLiteral("f");
            a.Name = customerName(n);
            a.VatNumber = QStringLiteral("%1").arg(n, 11, 10, QChar(u'0'));
            VmxPut(AccountArchive.Handle, code(100 + n), a, WriteMode::Insert);
            const QByteArray own = code(100 + n).toUtf8(), name = a.Name.toUtf8(), vat = a.VatNumber.toUtf8(), level = a.Level.toUtf8();
            sqlite3_bind_text(account, 1, own.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(account, 2, name.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(account, 3, vat.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(account, 4, level.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(account);
            sqlite3_reset(account);
        }
        VmxCommitWork();
        sqlite3_finalize(account);

        // Called while the transaction is open, so the 200,000 lines are committed together with
        // the accounts.
        WriteSalesRegister(db, Lines, line);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Company& company()
{
    // Built on first use. Both benchmarks call this before their timed loop, so whichever runs
    // first pays for the building outside its measured time.
    static Company made;
    return made;
}

void Gathering(benchmark::State& state)
{
    company();
    // One code for each of the four groups. Z9 is offered but chosen nowhere, so its lines are
    // read without adding to an amount.
    GatheringRequest request;
    request.choice.taxable[0] = QStringLiteral("22");
    request.choice.nonTaxable[0] = QStringLiteral("N1");
    request.choice.exempt[0] = QStringLiteral("E1");
    request.choice.vatNotShown[0] = QStringLiteral("D1");
    request.offered = {QStringLiteral("22"), QStringLiteral("N1"), QStringLiteral("E1"), QStringLiteral("D1"), QStringLiteral("Z9")};
    std::size_t rows = 0;
    for (auto _ : state)
        rows = GatherAnnualList(request).rows.size();
    // Both benchmarks report the number of rows, so that the two lists can be seen to be of equal
    // length when their times are compared.
    state.counters["rows"] = double(rows);
}

// The same sums per customer in one aggregate query, rounded the same way into the same cells.
void RawSqliteGathering(benchmark::State& state)
{
    company();
    std::size_t rows = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(company().rawPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        // One pass adds up five amounts per customer. Result columns: 0 code, 1 to 3 name, VAT
        // number and tax code, 4 and 5 taxable and VAT under "22", 6 to 8 taxable under N1, E1 and
        // D1. vat is written iv.vat because both tables have a column of that name. The last four
        // characters of the date select the year, and the inner join leaves out customers without
        // lines.
        const int prepared = sqlite3_prepare_v2(db,
                           "SELECT pc.code, pc.name, pc.vat, pc.taxcode,"
                           " SUM(CASE WHEN upper(vatcode)='22' THEN taxable ELSE 0 END), SUM(CASE WHEN upper(vatcode)='22' THEN iv.vat ELSE 0 END),"
                           " SUM(CASE WHEN upper(vatcode)='N1' THEN taxable ELSE 0 END), SUM(CASE WHEN upper(vatcode)='E1' THEN taxable ELSE 0 END),"
                           " SUM(CASE WHEN upper(vatcode)='D1' THEN taxable ELSE 0 END)"
                           " FROM pc JOIN iv ON iv.customer = pc.code WHERE pc.level = 'c' AND substr(iv.date, -4) = ?1"
                           " GROUP BY pc.code ORDER BY pc.name",
                           -1, &select, nullptr);
        // Reports a rejected query as an error of the benchmark; otherwise the time for producing
        // an empty list would pass as a result.
        if (prepared != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
        // Bound without a copy, so the array must live until the last row has been read.
        const QByteArray year = CurrentYear.toUtf8();
        sqlite3_bind_text(select, 1, year.constData(), -1, SQLITE_STATIC);
        AnnualList list;
        while (sqlite3_step(select) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 1; c < 4; ++c)
                cells.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, c))));
            // Each name contains an ampersand, which is doubled in the cell: "Cliente 00838 &
            // Figli S.r.l." becomes "Cliente 00838 && Figli S.r.l.".
            cells[0].replace(u'&', QStringLiteral("&&"));
            bool any = false;
            for (int c = 4; c < 9; ++c) {
                // The sum goes through Money and then to whole euros, and only that result is
                // tested. A customer whose five amounts all come to 0 gets no row, even if the
                // sums held some cents.
                const qint64 whole = ListAmountInWholeEuros(Money::fromDouble(sqlite3_column_double(select, c)));
                any = any || whole != 0;
                cells.push_back(AmountCellText(whole));
            }
            // An empty last cell brings the row to nine: three texts, five amounts and this one.
            cells.push_back(QString());
            // The customer's code is kept beside the cells, not among them. It is copied here
            // because the next step invalidates SQLite's text.
            if (any)
                list.push_back({cells, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)))});
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        rows = list.size();
    }
    state.counters["rows"] = double(rows);
}

// The median printed at the end exists only because of the repetitions; without them the benchmark
// library reports no aggregates.
BENCHMARK(Gathering)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawSqliteGathering)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the median time of each run.
class Medians : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Medians reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.medians;
    // Both medians are needed for the ratio; if a filter ran only one side, nothing is printed
    // here and at() isn't called on a missing key.
    if (t.count("Gathering") && t.count("RawSqliteGathering"))
        std::printf("\ngathering %.2f ms, raw SQLite %.2f ms: ratio %.2f (bound 2)\n", t.at("Gathering"), t.at("RawSqliteGathering"),
                    t.at("Gathering") / t.at("RawSqliteGathering"));
    benchmark::Shutdown();
    return 0;
}
