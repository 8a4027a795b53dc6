// The yearly withholding summary over a year of 20,000 registrations of 500 payees (a chart of
// 2,000 accounts) into a sheet, against raw SQLite reading the same registrations per payee through
// an index on payee and date, summing the same four amounts and reading the payee's account for the
// same row; and the certifications of every
// payee laid out in the page model at 5,000 and 20,000 registrations. Prints the summary's time
// divided by raw SQLite's (bound 2) and the certifications' time at 20,000 divided by that at 5,000
// (linear: about 4).
#include "accounts/AccountLookup.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/print/PrintControl.h"
#include "core/sheet/SheetModel.h"
#include "withholding/WithholdingCertification.h"
#include "withholding/WithholdingSummary.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <map>

namespace {

// The first Payees accounts of the chart are the payees and the other 1,500 are filler, so a
// payee's number is also an index into the chart; Payees must not exceed ChartSize.
constexpr int ChartSize = 2000;
constexpr int Payees = 500;

// Pads to five digits, so that codes compared as text sort as their numbers do: 100 gives "00100"
// and 2099 gives "02099".
QString code(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

// Any count other than 5000 maps to W6, so a third size needs a code of its own here or it would
// share W6 with the 20,000 registrations.
QString companyOf(int registrations)
{
    return registrations == 5000 ? QStringLiteral("W5") : QStringLiteral("W6");
}

// The registration i of a year: payee i % Payees, dated through the year.
WithholdingTaxRecord registration(int i)
{
    // The record depends on i alone. The archive and the raw table are filled by separate loops,
    // and they hold the same figures only because each call with the same i gives the same record.
    WithholdingTaxRecord r;
    r.SupplierCode = code(100 + i % Payees);
    // The day stops at 28, so it exists in each month. For i = 500 the payee is 00100 again, the
    // month is 1 + 500 % 12 = 9 and the day 1 + 500 % 28 = 25, which gives 20260925.
    r.PaymentDate = QStringLiteral("2026%1%2").arg(1 + i % 12, 2, 10, QChar(u'0')).arg(1 + i % 28, 2, 10, QChar(u'0'));
    // Code first, then date: a range over this text picks out one payee's year, already in date
    // order.
    r.SupplierAndDate = r.SupplierCode + r.PaymentDate;
    // Runs from 100.00 to 999.99 in steps of a cent. For i = 3000, 111000 % 90000 = 21000, so the
    // amount is 310.00. It is never zero, so neither is the tax withheld.
    r.SubjectAmount = 100 + (i * 37) % 90000 / 100.0;
    r.RatePercent = 20;
    // A fifth is the 20 percent of RatePercent; the two have to change together. For i = 1, 100.37
    // gives 20.074, so the amounts need more than two decimals.
    r.WithholdingTax = r.SubjectAmount / 5;
    r.NotSubjectAmount = i % 3;
    r.AmountPaid = r.SubjectAmount - r.WithholdingTax + r.NotSubjectAmount;
    r.Reason = QStringLiteral("Compenso %1").arg(i);
    return r;
}

// A company whose chart holds 500 suppliers and agents among 2,000 accounts and whose
// withholding-tax archive holds `count` registrations; with `raw`, the same registrations in a
// plain SQLite table with an index on payee and date.
void makeCompany(int count, const QString& raw)
{
    // Set before the archive names are asked for. It is still set to this company on return, so
    // whoever works on a company afterwards has to choose it again.
    CompanyCode = companyOf(count);
    const QString chart = ArchiveFullName(ArchiveDefs::AccountArchive);
    CreateArchive(chart, ArchiveDefs::AccountArchive);
    ArchiveHandle accounts = 0;
    VmxOpen(chart, 0, 3, accounts);
    VmxBeginWork();
    AccountRecord account;
    for (int a = 0; a < ChartSize; ++a) {
        // One record serves the whole loop, so it is emptied first and no field carries over from
        // the account before.
        account.clear();
        // Among the first 500 accounts each tenth is "ag" (0, 10, 20 and so on, 50 in all) and the
        // other 450 are "f"; from 500 on they are "c".
        account.Level = a < Payees ? (a % 10 ? QStringLiteral("f") : QStringLiteral("ag")) : QStringLiteral("c");
        account.Name = QStringLiteral("Percipiente %1 S.r.l.").arg(a, 4, 10, QChar(u'0'));
        account.TaxCode = QStringLiteral("RSSMRA70A01D704%1").arg(a % 10);
        account.Town = QStringLiteral("Forlì");
        account.TypeTaggedName = account.Level + account.Name;
        VmxPut(accounts, code(100 + a), account, WriteMode::Insert);
    }
    VmxCommitWork();
    VmxClose(accounts);

    const QString name = ArchiveFullName(ArchiveDefs::WithholdingTaxArchive);
    CreateArchive(name, ArchiveDefs::WithholdingTaxArchive);
    ArchiveHandle archive = 0;
    VmxOpen(name, 0, 3, archive);
    VmxBeginWork();
    for (int i = 0; i < count; ++i)
        VmxPut(archive, QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')), registration(i), WriteMode::Insert);
    VmxCommitWork();
    VmxClose(archive);

    // Only the 20,000 registrations are compared with raw SQLite; the company of 5,000 passes an
    // empty path and stops here.
    if (raw.isEmpty())
        return;
    sqlite3* db = nullptr;
    sqlite3_open(raw.toUtf8().constData(), &db);
    // The script ends in BEGIN, so the inserts below run in one transaction up to the COMMIT;
    // otherwise SQLite would commit each row on its own. The index on codedate is the one the
    // per-payee range query can use.
    sqlite3_exec(db,
                 "CREATE TABLE ra(k TEXT PRIMARY KEY, date TEXT, code TEXT, codedate TEXT, subject REAL, notsubject REAL, "
                 "rate REAL, withholding REAL, paid REAL, reason TEXT); CREATE INDEX ra3 ON ra(codedate); "
                 "CREATE TABLE pc(code TEXT PRIMARY KEY, name TEXT, address TEXT, town TEXT, level TEXT, province TEXT, "
                 "taxcode TEXT, birthdate TEXT, birthtown TEXT, birthprovince TEXT); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* payee = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO pc VALUES(?1,?2,'',?3,?4,'',?5,'','','')", -1, &payee, nullptr);
    for (int a = 0; a < ChartSize; ++a) {
        // These texts repeat the expressions used for the chart above and must stay equal to them,
        // or the two sides would read different accounts.
        const QByteArray own = code(100 + a).toUtf8(), name = QStringLiteral("Percipiente %1 S.r.l.").arg(a, 4, 10, QChar(u'0')).toUtf8(),
                         town = QStringLiteral("Forlì").toUtf8(), taxCode = QStringLiteral("RSSMRA70A01D704%1").arg(a % 10).toUtf8();
        sqlite3_bind_text(payee, 1, own.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(payee, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(payee, 3, town.constData(), -1, SQLITE_TRANSIENT);
        // String literals outlive the statement, so SQLite may keep the pointer; the other texts
        // are locals of the loop body and are copied.
        sqlite3_bind_text(payee, 4, a < Payees ? (a % 10 ? "f" : "ag") : "c", -1, SQLITE_STATIC);
        sqlite3_bind_text(payee, 5, taxCode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(payee);
        sqlite3_reset(payee);
    }
    sqlite3_finalize(payee);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO ra VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10)", -1, &insert, nullptr);
    for (int i = 0; i < count; ++i) {
        const WithholdingTaxRecord r = registration(i);
        // The key has the same form as in the archive: registration 0 is "00000001" on both sides.
        const QByteArray key = QByteArray::number(i + 1).rightJustified(8, '0'), date = r.PaymentDate.toUtf8(),
                         payee = r.SupplierCode.toUtf8(), both = r.SupplierAndDate.toUtf8(), reason = r.Reason.toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, payee.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, both.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 5, r.SubjectAmount);
        sqlite3_bind_double(insert, 6, r.NotSubjectAmount);
        sqlite3_bind_double(insert, 7, r.RatePercent);
        sqlite3_bind_double(insert, 8, r.WithholdingTax);
        sqlite3_bind_double(insert, 9, r.AmountPaid);
        sqlite3_bind_text(insert, 10, reason.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // Statements are finalized before the close, since sqlite3_close refuses a connection that
    // still has any.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Builds both companies in a temporary directory that lasts as long as the object. The directory
// in memory is preferred and the one under the current directory is the fallback; both are created
// in either case, and both are removed with the object.
struct Companies {
    QTemporaryDir memory{QStringLiteral("/dev/shm/bench-withholding-XXXXXX")};
    QTemporaryDir disk{QDir::currentPath() + QStringLiteral("/bench-withholding-XXXXXX")};
    QString rawPath;

    Companies()
    {
        DataPath = (memory.isValid() ? memory.path() : disk.path()) + u'/';
        rawPath = DataPath + QStringLiteral("raw.sqlite");
        CurrentYear = QStringLiteral("2026");
        makeCompany(5000, QString());
        makeCompany(20000, rawPath);
    }
};

Companies& companies()
{
    // Built on the first call, so the cost falls on the first benchmark that asks for it, before
    // its timed loop, and a run whose filter selects no benchmark builds nothing.
    static Companies made;
    return made;
}

// Makes one company current and opens its chart of accounts; the caller closes
// AccountArchive.Handle.
void choose(int registrations)
{
    // Must come first: building the companies changes CompanyCode and leaves it at W6, so on the
    // first call a code set before this line would be lost, and choose(5000) would open the larger
    // company.
    companies();
    CompanyCode = companyOf(registrations);
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
}

void Summary(benchmark::State& state)
{
    choose(20000);
    // The payees are collected once, outside the timed loop, and the raw benchmark does the same,
    // so neither time includes finding them.
    const std::vector<WithholdingPayee> payees = WithholdingPayees();
    for (auto _ : state) {
        sheet::SheetModel sheet;
        benchmark::DoNotOptimize(FillWithholdingSummary(payees, sheet));
    }
    VmxClose(AccountArchive.Handle);
}

// The same registrations read per payee from raw SQLite, summed into the same four totals, and the
// payee's account read by its code, written into the same sheet rows.
void RawSqliteSummary(benchmark::State& state)
{
    // The program's chart is needed only to list the payees; it is closed before timing starts,
    // and from there on everything is read from the raw file.
    choose(20000);
    const std::vector<WithholdingPayee> payees = WithholdingPayees();
    VmxClose(AccountArchive.Handle);
    for (auto _ : state) {
        // Opened and closed for each summary, as the summary opens and closes its archive.
        sqlite3* db = nullptr;
        sqlite3_open_v2(companies().rawPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* select = nullptr;
        // The order of the columns is the order of totals: 0 paid, 1 not subject, 2 subject, 3
        // withheld. The test on totals[3] below relies on it.
        sqlite3_prepare_v2(db, "SELECT paid, notsubject, subject, withholding FROM ra WHERE codedate >= ?1 AND codedate < ?2 ORDER BY codedate",
                           -1, &select, nullptr);
        sqlite3_stmt* account = nullptr;
        sqlite3_prepare_v2(db, "SELECT taxcode, name, birthdate, birthtown, birthprovince, town, province, address, level FROM pc WHERE code = ?1",
                           -1, &account, nullptr);
        sheet::SheetModel sheet;
        // Raised before each write, so the first payee goes into row 3, and a skipped payee leaves
        // no blank row.
        int row = 2;
        for (const WithholdingPayee& payee : payees) {
            // "~" sorts after the digits, so the range from "001002026" up to "001002026~" takes
            // in "0010020260925" and stops before the next payee. Both arrays live until the end
            // of the loop body, so they can be bound without a copy.
            const QByteArray from = (payee.code + CurrentYear).toUtf8(), to = (payee.code + CurrentYear + u'~').toUtf8();
            sqlite3_bind_text(select, 1, from.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_text(select, 2, to.constData(), -1, SQLITE_STATIC);
            // Each amount is converted before it is added, so the sums are made in fixed decimals
            // and don't gather binary rounding errors.
            std::array<FourDecimalAmount, 4> totals;
            while (sqlite3_step(select) == SQLITE_ROW) {
                for (int c = 0; c < 4; ++c)
                    totals[std::size_t(c)] += FourDecimalAmount::fromDouble(sqlite3_column_double(select, c));
            }
            // A statement that has been stepped must be reset before it can be bound again for the
            // next payee.
            sqlite3_reset(select);
            const QByteArray own = payee.code.toUtf8();
            sqlite3_bind_text(account, 1, own.constData(), -1, SQLITE_STATIC);
            // No row is written for a payee with nothing withheld or without an account. With a
            // zero total the account query isn't stepped at all, and the reset does no harm.
            if (totals[3].isZero() || sqlite3_step(account) != SQLITE_ROW) {
                sqlite3_reset(account);
                continue;
            }
            ++row;
            // Fills columns 1 to 8. The query's ninth column, level, is fetched but not written;
            // the texts are copied before the reset, which would invalidate them.
            for (int c = 0; c < 8; ++c)
                sheet.setCellText(row, c + 1, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(account, c))));
            sqlite3_reset(account);
            // Columns 9 to 12 take the totals. units() is divided by 10,000 because it counts
            // ten-thousandths: 200740 becomes 20.074.
            for (int c = 0; c < 4; ++c)
                sheet.setCellNumber(row, 9 + c, double(totals[std::size_t(c)].units()) / 10000.0);
        }
        sqlite3_finalize(select);
        sqlite3_finalize(account);
        sqlite3_close(db);
        benchmark::DoNotOptimize(row);
    }
}

// Every payee's certification laid out in the page model, as the all-suppliers run makes them
// (without showing or printing them).
void Certifications(benchmark::State& state)
{
    // The argument is 5000 or 20000. The payees stay 500, so the registrations of each rise from
    // 10 to 40 while the number of documents stays the same.
    choose(int(state.range(0)));
    const std::vector<WithholdingPayee> payees = WithholdingPayees();
    for (auto _ : state) {
        // Opened and closed inside the timed loop, so each measured run bears that cost once, not
        // once per payee.
        OpenWithholdingTaxArchive();
        int pages = 0;
        for (const WithholdingPayee& payee : payees) {
            // A missing result is treated as an empty list, and a payee without registrations in
            // the year gets no document.
            const std::vector<WithholdingRegistration> found = PayeeYearRegistrations(1, payee.code, CurrentYear).value_or(std::vector<WithholdingRegistration>());
            if (found.empty())
                continue;
            // Comes before the lines are made, because they take the payee's details from
            // AccountArchive.Read.
            FindAccountByCode(payee.code);
            // A new control for each payee, so the page count added below is that of this document
            // alone.
            PrintControl control;
            WriteCertificationDocument(control, WithholdingCertificationLines(std::nullopt, AccountArchive.Read, found, {}));
            pages += control.documentPageCount();
        }
        CloseWithholdingTaxArchive();
        benchmark::DoNotOptimize(pages);
    }
    VmxClose(AccountArchive.Handle);
}

// Five repetitions of at least a second each; the reporter below takes the median among the
// aggregates. UseRealTime makes wall-clock time, which includes waiting for the disk, decide how
// long to run.
BENCHMARK(Summary)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RawSqliteSummary)->Repetitions(5)->ReportAggregatesOnly(true)->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Certifications)
    ->Arg(5000)->Arg(20000)
    ->Repetitions(5)->ReportAggregatesOnly(true)
    ->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the median time of each run.
class Medians : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // The key is the function name, a slash and the arguments: "Summary/" without
            // arguments, "Certifications/5000" with one. main looks the times up by these exact
            // texts.
            if (r.aggregate_name == "median")
                medians[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QGuiApplication is constructed, which reads it to pick its platform. A
    // platform named by the user is kept; otherwise no display is needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Medians reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.medians;
    // A benchmark filter can leave out either side; without the test, at() would throw for the
    // missing one.
    if (t.count("Summary/") && t.count("RawSqliteSummary/"))
        std::printf("\nsummary %.2f ms, raw SQLite %.2f ms: ratio %.2f (bound 2)\n", t.at("Summary/"), t.at("RawSqliteSummary/"),
                    t.at("Summary/") / t.at("RawSqliteSummary/"));
    if (t.count("Certifications/5000") && t.count("Certifications/20000"))
        std::printf("certifications 5,000 registrations %.2f ms, 20,000 %.2f ms: ratio %.2f (linear: about 4)\n",
                    t.at("Certifications/5000"), t.at("Certifications/20000"), t.at("Certifications/20000") / t.at("Certifications/5000"));
    benchmark::Shutdown();
    return 0;
}
