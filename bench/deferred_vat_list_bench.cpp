// The list of the deferred-VAT collection window: 20,000 deferred-VAT invoices of 500 customers,
// one in ten still to be collected, read in document-date order and the pending ones laid out as
// the window lists them, each customer's name read once for the whole list.
//
// Against raw SQLite reading the same rows in the same order from a plain table (one column per
// member, the same indexes), the customers' names by primary key from a plain chart table, once
// per customer, and laying the lines out with the same formatting. The sides take turns in
// several rounds; prints the milliseconds of one list for each (medians) and the median of the
// round-by-round ratios.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveFiles.h"
#include "core/money/NumberFormat.h"
#include "documents/DeferredVatCollection.h"
#include "MedianReporter.h"
#include "RawAccountTable.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Invoices = 20000;
constexpr int Customers = 500;
constexpr int Pending = Invoices / 10;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-deferred-vat-XXXXXX"));
    return dir;
}

// Invoice n (from 0): customer n % 500, number n + 1, dated on one of the year's days, collected
// unless n is a multiple of ten.
struct Invoice {
    QString key, number, date, customer, collected;
    double vat, total;
};
Invoice invoiceNumber(int n)
{
    const QString date = QDate(2011, 1, 1).addDays(n % 365).toString(QStringLiteral("yyyyMMdd"));
    return {QStringLiteral("%1").arg(n + 1, 8, 10, QLatin1Char('0')), QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0')), date,
            QStringLiteral("%1").arg(100 + n % Customers, 5, 10, QLatin1Char('0')), n % 10 == 0 ? QString() : QStringLiteral("20111231"),
            22 + n % 100 / 100.0, 122 + n % 100 / 100.0};
}
QString customerName(int c)
{
    return QStringLiteral("Cliente %1 Srl").arg(c, 4, 10, QLatin1Char('0'));
}

// The line as the window shows it.
QString lineOf(const QString& key, const QString& vatRegister, const QString& number, const QString& date, const QString& name,
               double total)
{
    QString text = vatRegister.left(1).leftJustified(1) + u' ';
    text += QString::number(number.toLongLong()).rightJustified(5) + u' ';
    text += YmdToDate(date).leftJustified(10) + u' ';
    text += name.leftJustified(31, u' ', true);
    text += FormatAmount(Money::fromDouble(total), QStringLiteral("###,###,##0.00")).rightJustified(14);
    return text + QString(10, u' ') + key;
}

// --- the engine: the chart and the deferred-VAT archive of a company ---

void openArchives()
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    const QString chart = ArchiveFullName(ArchiveDefs::AccountArchive);
    const QString deferred = ArchiveFullName(ArchiveDefs::DeferredVatArchive);
    if (!archive_files::exists(chart)) {
        CreateArchive(chart, ArchiveDefs::AccountArchive);
        VmxOpen(chart, 0, 3, AccountArchive.Handle);
        CreateArchive(deferred, ArchiveDefs::DeferredVatArchive);
        VmxOpen(deferred, 0, 3, DeferredVatArchive.Handle);
        VmxBeginWork();
        for (int c = 0; c < Customers; ++c) {
            AccountRecord& a = AccountArchive.Write;
            a.clear();
            a.Name = customerName(c);
            a.Level = QStringLiteral("c");
            a.TypeTaggedName = u'c' + a.Name;
            VmxPut(AccountArchive.Handle, QStringLiteral("%1").arg(100 + c, 5, 10, QLatin1Char('0')), a, WriteMode::Write);
        }
        for (int n = 0; n < Invoices; ++n) {
            const Invoice i = invoiceNumber(n);
            DeferredVatRecord& r = DeferredVatArchive.Write;
            r.clear();
            r.InvoiceKey = u'1' + i.number + i.date;
            r.DocumentNumber = i.number;
            r.DocumentDate = i.date;
            r.VatRegister = QStringLiteral("1");
            r.CustomerCode = i.customer;
            r.CollectionDate = i.collected;
            r.TaxableTotal = 100;
            r.VatTotal = i.vat;
            r.InvoiceTotal = i.total;
            VmxPut(DeferredVatArchive.Handle, i.key, r, WriteMode::Write);
        }
        VmxCommitWork();
        VmxClose(DeferredVatArchive.Handle);
        VmxClose(AccountArchive.Handle);
    }
    VmxOpen(chart, 0, 3, AccountArchive.Handle);
}

void EngineList(benchmark::State& state)
{
    openArchives();
    for (auto _ : state) {
        if (PendingDeferredVatInvoices().size() != std::size_t(Pending))
            state.SkipWithError("the list is not whole");
    }
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite: one column per member, the same indexes ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* byDate = nullptr;
    sqlite3_stmt* account = nullptr;

    Raw()
    {
        if (OpenRawDatabase(disk().path() + QStringLiteral("/raw.db"), db)) {
            CreateRawAccountTable(db);
            sqlite3_exec(db,
                         "CREATE TABLE deferred(pk TEXT NOT NULL UNIQUE, m1 TEXT, m2 TEXT, m3 TEXT, m4 TEXT, m5 TEXT, m6 TEXT, m7 REAL, "
                         "m8 REAL, m9 REAL, m10 TEXT, m11 REAL, m12 TEXT, m13 TEXT, m14 REAL, m15 REAL);"
                         "CREATE INDEX ix1 ON deferred(m1); CREATE INDEX ix3 ON deferred(m3);",
                         nullptr, nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO accounts(pk, m1, m7, m58) VALUES(?1, ?2, 'c', ?3)", -1, &insert, nullptr);
            for (int c = 0; c < Customers; ++c) {
                const QByteArray code = QByteArray::number(100 + c).rightJustified(5, '0'), name = customerName(c).toUtf8();
                sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, ("c" + name).constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_prepare_v2(db, "INSERT INTO deferred VALUES(?1, ?2, ?3, ?4, '1', ?5, ?6, 100, ?7, ?8, '', 0, '', '', 0, 0)", -1, &insert,
                               nullptr);
            for (int n = 0; n < Invoices; ++n) {
                const Invoice i = invoiceNumber(n);
                const QByteArray fields[] = {i.key.toUtf8(), ('1' + i.number + i.date).toUtf8(), i.number.toUtf8(), i.date.toUtf8(),
                                             i.customer.toUtf8(), i.collected.toUtf8()};
                for (int f = 0; f < 6; ++f)
                    sqlite3_bind_text(insert, f + 1, fields[f].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 7, i.vat);
                sqlite3_bind_double(insert, 8, i.total);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(db, "SELECT * FROM deferred ORDER BY m3, pk", -1, &byDate, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM accounts WHERE pk = ?1", -1, &account, nullptr);
    }
    ~Raw()
    {
        sqlite3_finalize(byDate);
        sqlite3_finalize(account);
        sqlite3_close(db);
    }

    static QString text(sqlite3_stmt* s, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
    }

    // Every record in date order, each read whole; the pending ones laid out.
    std::vector<QString> list()
    {
        std::vector<QString> lines;
        QHash<QString, QString> names;
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        while (sqlite3_step(byDate) == SQLITE_ROW) {
            // A collected invoice is passed over at its collection date.
            if (sqlite3_column_bytes(byDate, 6) != 0)
                continue;
            QString fields[16];
            for (int col = 0; col < 16; ++col)
                fields[col] = text(byDate, col);
            auto name = names.find(fields[5]);
            if (name == names.end()) {
                const QByteArray code = fields[5].toUtf8();
                sqlite3_bind_text(account, 1, code.constData(), -1, SQLITE_STATIC);
                QString found;
                if (sqlite3_step(account) == SQLITE_ROW)
                    found = text(account, 1);
                sqlite3_reset(account);
                name = names.insert(fields[5], found);
            }
            lines.push_back(lineOf(fields[0], fields[4], fields[2], fields[3], *name, sqlite3_column_double(byDate, 9)));
        }
        sqlite3_reset(byDate);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return lines;
    }
};

void RawList(benchmark::State& state)
{
    Raw raw;
    for (auto _ : state) {
        if (raw.list().size() != std::size_t(Pending))
            state.SkipWithError("the list is not whole");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 7;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        benchmark::RegisterBenchmark("EngineList", EngineList)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawList", RawList)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EngineList"), raw = reporter.median("RawList");
    if (engine > 0 && raw > 0)
        std::printf("Deferred-VAT list of %d invoices, %d pending (medians): engine %.1f ms, raw SQLite %.1f ms; "
                    "engine / raw SQLite %.2f (median of the rounds' ratios)\n",
                    Invoices, Pending, engine, raw, reporter.medianRatio("EngineList", "RawList"));
    benchmark::Shutdown();
    return 0;
}
