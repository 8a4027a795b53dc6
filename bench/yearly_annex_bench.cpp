// The printed customer annex of a sales register of 200,000 lines over 5,000 customers (one line in
// twenty dated the year before, codes of every column), laid out and written into the print
// control's page model with no printer behind it (nothing rendered), against raw SQLite reading the
// same rows in customer-code order from a plain table with an index on the code, summing them per
// customer, reading each customer's account by its key and writing the same blocks. Prints the
// median ratio of the alternating rounds (bound 2).
#include "GuiBenchmarkMain.h"
#include "MedianReporter.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/text/NumericText.h"
#include "lists/YearlyAnnex.h"
#include "RawSalesRegister.h"

#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// With 200,000 lines this makes 40 lines per customer on average.
constexpr int Customers = 5000;
constexpr int Lines = 200000;
constexpr int Rounds = 7;
const char* const Codes[] = {"22", "N1", "E1", "10", "Z0"};  // N1 and E1 go to column C; Z0 has rate 0
// Paired with Codes by index, so an entry added to one needs its partner in the other. The rates
// are text of three characters, padded on the left.
const char* const Rates[] = {" 22", "  0", "  0", " 10", "  0"};

QString code(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

SalesVatRecord line(int i)
{
    SalesVatRecord r = SalesRegisterLine(i, Customers);
    const int c = (i / 7) % 5;
    r.VatCode = QString::fromLatin1(Codes[c]);
    r.VatRate = QString::fromLatin1(Rates[c]);
    // Only indexes 0 and 3 have a rate above zero, so the factors 0.22 and 0.1 must agree with
    // Rates[0] and Rates[3].
    r.VatAmount = c == 0 ? r.TaxableAmount * 0.22 : c == 3 ? r.TaxableAmount * 0.1 : 0;
    return r;
}

// Sets the global run values and writes the same accounts and sales lines to the program's
// archives and to a raw SQLite file, in a directory removed with the object. The chart stays open
// in AccountArchive.Handle when the constructor returns.
struct Company {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/bench-yearly-annex-XXXXXX")};
    QString rawPath;

    Company()
    {
        DataPath = dir.path() + u'/';
        CompanyCode = QStringLiteral("YA");
        CurrentYear = QStringLiteral("2026");
        // The company's own details are put straight into the record in memory; no company archive
        // is written.
        CompanyArchive.Read.Name = QStringLiteral("Società Forlì S.r.l.");
        CompanyArchive.Read.VatNumber = QStringLiteral("01234567897");
        rawPath = DataPath + QStringLiteral("raw.sqlite");
        sqlite3* db = nullptr;
        sqlite3_open(rawPath.toUtf8().constData(), &db);
        // The closing BEGIN starts a transaction that covers the accounts, the sales lines and the
        // index, up to the COMMIT at the end.
        sqlite3_exec(db,
                     "CREATE TABLE pc(code TEXT PRIMARY KEY, name TEXT, address TEXT, town TEXT, vat TEXT); BEGIN",
                     nullptr, nullptr, nullptr);

        const QString chart = ArchiveFullName(ArchiveDefs::AccountArchive);
        CreateArchive(chart, ArchiveDefs::AccountArchive);
        VmxOpen(chart, 0, 3, AccountArchive.Handle);
        VmxBeginWork();
        sqlite3_stmt* account = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO pc VALUES(?1,?2,?3,?4,?5)", -1, &account, nullptr);
        AccountRecord a;
        for (int n = 0; n < Customers; ++n) {
            a.clear();
            a.Level = QStringLiteral("c");
            a.Name = QStringLiteral("Cliente %1 & Figli S.r.l.").arg(n, 5, 10, QChar(u'0'));
            a.Address = QStringLiteral("Via Roma %1").arg(n);
            a.Town = QStringLiteral("Forlì");
            // Each fiftieth customer has no VAT number, 100 in all. RawSqliteAnnex writes no block
            // for them, so it can reach at most 4,900 blocks.
            a.VatNumber = n % 50 == 0 ? QString() : QStringLiteral("%1").arg(n, 11, 10, QChar(u'0'));
            VmxPut(AccountArchive.Handle, code(100 + n), a, WriteMode::Insert);
            // In the order of the placeholders ?1 to ?5; the loop binds them by position.
            const QByteArray texts[] = {code(100 + n).toUtf8(), a.Name.toUtf8(), a.Address.toUtf8(), a.Town.toUtf8(), a.VatNumber.toUtf8()};
            for (int t = 0; t < 5; ++t)
                sqlite3_bind_text(account, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(account);
            sqlite3_reset(account);
        }
        VmxCommitWork();
        sqlite3_finalize(account);

        WriteSalesRegister(db, Lines, line);
        // Made after the rows are in, which costs less than keeping the index up to date through
        // 200,000 inserts. It lets the raw query read in customer order without a sort.
        sqlite3_exec(db, "CREATE INDEX iv4 ON iv(customer)", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

Company& company()
{
    static Company made;
    return made;
}

// N1 and E1 are also written out in the comparison in RawSqliteAnnex; change them in both places
// or the two annexes will differ.
const AnnexRequest Request{AnnualListKind::Customers, {QStringLiteral("N1"), QStringLiteral("E1"), QString()}, QString()};

// Each benchmark leaves here the number of blocks of its last pass, and main compares them.
int engineBlocks = 0;
int rawBlocks = 0;

void Annex(benchmark::State& state)
{
    for (auto _ : state)
        PrintYearlyAnnex(Request);
    // Counted after the timed loop, from what the document holds at that point, so the count
    // doesn't weigh on the time. Pages are numbered from 1, and each text containing the marker
    // counts as one block.
    engineBlocks = 0;
    for (int page = 1; page <= ReportPrintControl().documentPageCount(); ++page)
        engineBlocks += int(ReportPrintControl().document().pageText(page).filter(QStringLiteral("     PF  ")).size());
}

// Copies the text, so it stays valid after the next step or reset; a NULL column gives an empty
// string.
QString column(sqlite3_stmt* s, int c)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
}

// The same rows in the same order summed per customer into the same blocks.
void RawSqliteAnnex(benchmark::State& state)
{
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(company().rawPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* rows = nullptr;
        sqlite3_stmt* account = nullptr;
        // The order matters more than the filter: a customer's total is closed as soon as the code
        // changes, so its rows must be adjacent. The condition drops rows with an empty code,
        // since "" sorts before "0".
        sqlite3_prepare_v2(db, "SELECT customer, date, vatcode, rate, taxable, vat FROM iv WHERE customer >= '0' ORDER BY customer", -1, &rows,
                           nullptr);
        sqlite3_prepare_v2(db, "SELECT name, address, town, vat FROM pc WHERE code = ?1", -1, &account, nullptr);
        QStringList lines;
        int number = 0;
        QString current;
        AnnexFigures figures;
        // Writes the block of the customer in current and clears the sums for the next one. It
        // must run before current is replaced, as it uses that code to find the account.
        const auto closeGroup = [&] {
            const QByteArray key = current.toUtf8();
            sqlite3_bind_text(account, 1, key.constData(), -1, SQLITE_STATIC);
            // The number is raised only when a block is written, so customers without an account
            // or VAT number leave no gap in the numbering. Their sums are still cleared below.
            if (sqlite3_step(account) == SQLITE_ROW && !column(account, 3).isEmpty())
                lines += AnnexBlock(AnnualListKind::Customers, ++number,
                                    {column(account, 0), column(account, 1), column(account, 2), column(account, 3)}, figures);
            sqlite3_reset(account);
            figures = {};
        };
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const QString customer = column(rows, 0);
            if (customer != current) {
                // On the first row current is still empty, so there is no group to close.
                if (!current.isEmpty())
                    closeGroup();
                current = customer;
            }
            // Compares the last two characters of the date with those of the year: a date ending
            // in "26" goes to figures.year, and one from the year before to figures.other.
            AnnexAmounts& a = column(rows, 1).right(2) == CurrentYear.right(2) ? figures.year : figures.other;
            const QString vatCode = column(rows, 2);
            const Money taxable = Money::fromDouble(sqlite3_column_double(rows, 4));
            // The code is tested before the rate. N1 and E1 add only their taxable amount to c; a
            // line of 100.00 at 22 percent adds 100.00 to a and 22.00 to b; Z0, with rate 0 and
            // not among the chosen codes, adds nothing.
            if (vatCode == QStringLiteral("N1") || vatCode == QStringLiteral("E1")) {
                a.c += taxable;
            } else if (LeadingNumberValue(column(rows, 3)) > 0) {
                a.a += taxable;
                a.b += Money::fromDouble(sqlite3_column_double(rows, 5));
            }
        }
        // The last customer has no following row to close it. An empty register leaves current
        // empty and writes nothing.
        if (!current.isEmpty())
            closeGroup();
        sqlite3_finalize(rows);
        sqlite3_finalize(account);
        sqlite3_close(db);
        rawBlocks = number;
        benchmark::DoNotOptimize(lines);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform when constructed.
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Built here so that neither benchmark's time includes filling the archives.
    company();
    RegisterAlternatingRounds(Rounds, "Annex", Annex, "RawSqliteAnnex", RawSqliteAnnex);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nannex %.1f ms (%d blocks), raw SQLite %.1f ms (%d blocks): ratio %.2f (bound 2)\n", reporter.median("Annex"), engineBlocks,
                reporter.median("RawSqliteAnnex"), rawBlocks, reporter.medianRatio("Annex", "RawSqliteAnnex"));
    benchmark::Shutdown();
    // The ratio means something only if both sides wrote as many blocks, so a difference makes the
    // program exit with 1.
    return engineBlocks == rawBlocks ? 0 : 1;
}
