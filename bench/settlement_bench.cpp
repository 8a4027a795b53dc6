// Over a year's registers of 200,000 lines (90,000 purchase lines, 90,000 sales lines, one sales
// invoice in 40 with its VAT deferred, 20,000 takings lines), from the reads to the finished page
// model: the fourth-quarter VAT settlement and the year's summary, both with the takings
// ventilated; March and the second quarter with the takings register; the year settled month by
// month with the takings register; and the VAT position of the fourth quarter. Against raw SQLite
// doing the same work on plain tables with the same indexes, through one connection kept open
// from round to round as the program keeps its archives open: the 25 VAT codes and the balances
// read by key, every register the program reads (the takings register unless the takings are
// ventilated) and the deferred-VAT list read in key order into the same totals with the same
// look-ups (codes by a map, invoices by a hash), and the same lines written into the same page
// model, through a page cache of the size the archive layer sets. Before the rounds each side's
// documents are checked against the other's. Prints the engine's time divided by raw SQLite's for
// each.
#include "GuiBenchmarkMain.h"
#include "MedianReporter.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "vat/SettlementLayout.h"
#include "vat/SettlementRun.h"
#include "vat/VatPosition.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// With two lines to an invoice, the 90,000 sales lines make 45,000 invoices.
constexpr int PurchaseLines = 90'000;
constexpr int SalesLines = 90'000;
constexpr int TakingsLines = 20'000;
// Counted in invoices, not lines: invoices 0, 40, 80 and so on to 44,960 are deferred, 1,125 of
// the 45,000.
constexpr int DeferredEvery = 40;

// The directory is made on the first call under the working directory and removed when the static
// is destroyed at exit. The Raw constructor calls this too, so the directory is complete before
// the raw connection is, and by the reverse order of destruction it outlives that connection.
QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-settlement-XXXXXX"));
    return dir;
}

// The zero padding makes the order of the keys as text the order of the lines as numbers: 42 gives
// " 0000042". Both sides must use the same keys, since both read their registers in key order.
QString key(int n)
{
    return QStringLiteral(" %1").arg(n, 7, 10, QChar(u'0'));
}

struct Code {
    const char* key;
    const char* code;
    double rate;
    std::int16_t nonDeductible;
};
// Purchases take all six codes in turn (i % 6), while sales and takings take only the first two (i
// % 2). The zero rate of 05 and the 100 percent of 10 exercise the two tests that keep a code out
// of the ventilation.
const Code codes[] = {{"01", "01", 22, 0}, {"02", "02", 10, 0}, {"03", "03", 5, 0}, {"04", "04", 4, 0},
                      {"05", "05", 0, 0},  {"10", "10", 22, 100}};

QString monthOf(int i, int count)
{
    return QStringLiteral("%1").arg(1 + i * 12 / count, 2, 10, QChar(u'0'));
}

PurchaseVatRecord purchaseOf(int i)
{
    PurchaseVatRecord r;
    r.Month = monthOf(i, PurchaseLines);
    r.Protocol = QStringLiteral("%1").arg(i / 2 + 1, 5, 10, QChar(u'0'));
    r.VatCode = QLatin1String(codes[i % 6].code);
    r.TaxableAmount = 100 + (i % 997) * 0.01;
    r.VatAmount = r.TaxableAmount * codes[i % 6].rate / 100;
    r.VatRegister = QString::number(1 + i % 3);
    r.RegisterAndProtocol = r.VatRegister + r.Protocol;
    return r;
}

// Two lines an invoice; the invoice's number counts on within its register.
SalesVatRecord saleOf(int i)
{
    SalesVatRecord r;
    const int invoice = i / 2;
    r.Month = monthOf(i, SalesLines);
    r.VatRegister = QString::number(1 + invoice % 2);
    r.DocumentNumber = QStringLiteral("%1").arg(invoice / 2 + 1, 5, 10, QChar(u'0'));
    r.DocumentDate = QStringLiteral("15/") + r.Month + QStringLiteral("/2011");
    r.VatCode = QLatin1String(codes[i % 2].code);
    r.TaxableAmount = 200 + (i % 991) * 0.01;
    r.VatAmount = r.TaxableAmount * codes[i % 2].rate / 100;
    r.RegisterAndNumber = r.VatRegister + r.DocumentNumber;
    return r;
}

bool deferred(int invoice)
{
    return invoice % DeferredEvery == 0;
}

// Takes the invoice's identity from the first of its two lines, invoice * 2. The key is register,
// number and converted date, and Raw puts the same three together from a sales line to find the
// invoice, so the two must change together.
DeferredVatRecord deferredOf(int invoice)
{
    const SalesVatRecord line = saleOf(invoice * 2);
    DeferredVatRecord r;
    r.InvoiceKey = line.RegisterAndNumber + DateToYmd(line.DocumentDate);
    r.DocumentNumber = line.DocumentNumber;
    r.DocumentDate = DateToYmd(line.DocumentDate);
    r.VatRegister = line.VatRegister;
    // Half collected, a month after.
    if (invoice % (2 * DeferredEvery) == 0)
        r.CollectionDate = QStringLiteral("2011%1%2").arg(std::min(12, line.Month.toInt() + 1), 2, 10, QChar(u'0')).arg(20);
    // The totals are fixed and not the sum of the invoice's two lines. The settlement takes a
    // deferred invoice's amounts from this record, so a side that added up the sales lines instead
    // would give a different document.
    r.TaxableTotal = 500;
    r.VatTotal = 110;
    r.InvoiceTotal = 610;
    return r;
}

// The tax is a flat 9 whatever the code's rate, which is enough because the register's tax is only
// added up, not worked out again from the amount.
ReceiptsVatRecord takingsOf(int i)
{
    ReceiptsVatRecord r;
    r.Month = monthOf(i, TakingsLines);
    r.VatCode = QLatin1String(codes[i % 2].code);
    r.AmountWithVat = 50 + (i % 89) * 0.01;
    r.VatAmount = 9;
    r.VatRegister = QStringLiteral("1");
    return r;
}

SettlementRequest fourthQuarter()
{
    SettlementRequest r;
    r.span = SettlementSpan::Quarter;
    r.quarter = 4;
    r.ventilation = true;
    r.takingsAmount = Money::fromDouble(250000);
    // Code 03 is left out of the ventilation. The list has five places, and the empty ones would
    // match only a line whose code is empty, which purchaseOf does not make.
    r.excludedCodes = {QStringLiteral("03"), {}, {}, {}, {}};
    r.minimumDebit = 25.82;
    return r;
}

// Starts from the fourth quarter's request to keep its takings amount and excluded code. The
// quarter stays at 4, but periodOf looks at it only when the span is a quarter.
SettlementRequest wholeYear()
{
    SettlementRequest r = fourthQuarter();
    r.span = SettlementSpan::Year;
    r.minimumDebit = 0;
    return r;
}

// A month with the takings register.
SettlementRequest monthOfYear(int month)
{
    SettlementRequest r;
    r.span = SettlementSpan::Month;
    r.month = month;
    r.minimumDebit = 25.82;
    return r;
}

SettlementRequest secondQuarter()
{
    SettlementRequest r;
    r.span = SettlementSpan::Quarter;
    r.quarter = 2;
    r.minimumDebit = 25.82;
    return r;
}

std::vector<SettlementRequest> monthByMonth()
{
    std::vector<SettlementRequest> months;
    for (int m = 1; m <= 12; ++m)
        months.push_back(monthOfYear(m));
    return months;
}

SettlementRequest fourthQuarterPosition()
{
    SettlementRequest r;
    r.span = SettlementSpan::Quarter;
    r.quarter = 4;
    return r;
}

// Stands in for the preview window, so that both sides' documents go through the whole preview
// path with nobody to close a window. It keeps the page count of the last document shown, which
// both sides check after each settlement, and answers NotPrinted, the outcome engineSettlements
// expects.
class NoPreview : public PreviewPresenter {
public:
    PrintOutcome present(PrintControl& control) override
    {
        pages = control.document().pageCount();
        return PrintOutcome::NotPrinted;
    }
    int pages = 0;
};

// --- the engine ---

template <class R, class Of>
void fill(const ArchiveDefinition& archive, int count, Of of, const std::function<QString(int)>& keyOf)
{
    const QString name = ArchiveFullName(archive);
    CreateArchive(name, archive);
    ArchiveHandle h = 0;
    VmxOpen(name, 0, 3, h);
    VmxBeginWork();
    for (int i = 0; i < count; ++i) {
        const R record = of(i);
        VmxPut(h, keyOf(i), record, WriteMode::Write);
    }
    VmxCommitWork();
    VmxClose(h);
}

void openBooks()
{
    // These globals are set before the first archive is named, created or opened below, and the
    // settlements run later with the same values.
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    const QString civa = ArchiveFullName(ArchiveDefs::VatCodeArchive);
    // The archives are written only if the VAT code archive is not there yet. It is the first one
    // made, so its presence stands for the whole set.
    if (!archive_files::exists(civa)) {
        CreateArchive(civa, ArchiveDefs::VatCodeArchive);
        VmxOpen(civa, 0, 3, VatCodeArchive.Handle);
        for (int slot = 0; slot < 25; ++slot) {
            // All 25 slots get a record. A slot whose key is not in the codes table keeps a
            // default record, which the readers skip because its code is empty.
            VatCodeRecord record;
            for (const Code& c : codes) {
                if (VatCodeSlotKey(slot) == QLatin1String(c.key)) {
                    record.Code = QLatin1String(c.code);
                    record.Rate = c.rate;
                    record.NonDeductiblePercent = c.nonDeductible;
                    record.Description = QStringLiteral("Codice ") + record.Code;
                }
            }
            VmxPut(VatCodeArchive.Handle, VatCodeSlotKey(slot), record, WriteMode::Write);
        }
        VmxClose(VatCodeArchive.Handle);
        CreateArchive(ArchiveFullName(ArchiveDefs::VatBalanceArchive), ArchiveDefs::VatBalanceArchive);
        ArchiveHandle h = 0;
        VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h);
        VmxPut(h, QStringLiteral("1"), VatBalanceRecord{}, WriteMode::Write);
        VmxClose(h);
        fill<PurchaseVatRecord>(ArchiveDefs::PurchaseVatRegister, PurchaseLines, purchaseOf, key);
        fill<SalesVatRecord>(ArchiveDefs::SalesVatRegister, SalesLines, saleOf, key);
        fill<ReceiptsVatRecord>(ArchiveDefs::ReceiptsVatRegister, TakingsLines, takingsOf, key);
        // fill counts from 0 without gaps, so the deferred invoices are listed first and its
        // counter picks from the list: record 2 is invoice 80, under key "00000003". Raw::build
        // numbers them the same way.
        std::vector<int> invoices;
        for (int invoice = 0; invoice < SalesLines / 2; ++invoice) {
            if (deferred(invoice))
                invoices.push_back(invoice);
        }
        fill<DeferredVatRecord>(
            ArchiveDefs::DeferredVatArchive, int(invoices.size()), [&](int i) { return deferredOf(invoices[std::size_t(i)]); },
            [](int i) { return QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')); });
    }
    // The VAT code archive stays open for the whole run, as the program keeps it.
    VmxOpen(civa, 0, 3, VatCodeArchive.Handle);
    // The damage checks of the first opens in a run are paid here, not by the first settlement.
    for (const ArchiveDefinition& archive : {ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SalesVatRegister,
                                             ArchiveDefs::ReceiptsVatRegister, ArchiveDefs::DeferredVatArchive,
                                             ArchiveDefs::VatBalanceArchive}) {
        // The handle is local and closed at once: only the opening matters here.
        ArchiveHandle checked = 0;
        VmxOpen(ArchiveFullName(archive), 0, 3, checked);
        VmxClose(checked);
    }
}

NoPreview& preview()
{
    static NoPreview shown;
    return shown;
}

// Each settlement as the window runs it, to the preview.
bool engineSettlements(const std::vector<SettlementRequest>& requests)
{
    // Stops at the first settlement that ends otherwise or comes out shorter than two pages, so
    // that a run which did no real work is not timed as a good one. The page count is the one the
    // presenter noted while the settlement ran.
    for (const SettlementRequest& request : requests) {
        if (RunPeriodicSettlement(request, false, true) != SettlementOutcome::NotPrinted || preview().pages < 2)
            return false;
    }
    return true;
}

// Keeps the last position computed, so that sameResults can compare it after runSide has returned.
VatPosition& enginePosition()
{
    static VatPosition position;
    return position;
}

// --- raw SQLite ---

struct Raw {
    // One connection and six statements prepared once serve the whole run. Each reader steps a
    // statement to its end or to its one row and then resets it, since a statement left in the
    // middle would carry on from there at the next use.
    sqlite3* db = nullptr;
    sqlite3_stmt *code = nullptr, *balances = nullptr, *purchases = nullptr, *sales = nullptr, *invoices = nullptr, *takings = nullptr;

    // Whether the file exists is asked before the open, because opening with SQLITE_OPEN_CREATE
    // can itself make it. The tables must be built before the statements are prepared, as a
    // prepare against a missing table fails. The negative cache size counts in KiB, so 16384 is 16
    // MiB.
    Raw()
    {
        const QString path = disk().path() + QStringLiteral("/raw.db");
        const bool create = !QFile::exists(path);
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (create)
            build();
        // The page cache the archive layer gives each of its connections: a cold scan of a register
        // costs mostly the pages it reads into it, so both sides read into caches of one size.
        exec("PRAGMA cache_size=-16384");
        // The columns come back as code, rate, non-deductible percentage and description, read by
        // position 0 to 3.
        sqlite3_prepare_v2(db, "SELECT m1, m2, m3, m4 FROM civa WHERE pk = ?1", -1, &code, nullptr);
        // The key is column 0, so balance element n is column n. The readers of all these
        // statements go by position, and a change to a column list must be carried into them.
        sqlite3_prepare_v2(db, "SELECT pk, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13 FROM si WHERE pk = '1'", -1, &balances, nullptr);
        // Positions used below: 0 month, 1 taxable amount, 2 VAT code, 3 tax.
        sqlite3_prepare_v2(db, "SELECT m1, m6, m7, m9, m10 FROM ia ORDER BY pk", -1, &purchases, nullptr);
        // Positions used below: 0 month, 1 document date, 2 taxable amount, 3 VAT code, 4 tax, 6
        // register and number, the first part of the deferred-invoice key.
        sqlite3_prepare_v2(db, "SELECT m1, m3, m5, m6, m8, m9, m10 FROM iv ORDER BY pk", -1, &sales, nullptr);
        // Positions used below: 0 invoice key, 2 collection date, 3 taxable total, 4 VAT total.
        sqlite3_prepare_v2(db, "SELECT m1, m4, m6, m7, m8 FROM isd ORDER BY pk", -1, &invoices, nullptr);
        // Positions used below: 0 month, 1 amount, 2 VAT code, 3 tax.
        sqlite3_prepare_v2(db, "SELECT m1, m4, m5, m7 FROM ic ORDER BY pk", -1, &takings, nullptr);
    }
    // The statements go first, because sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    ~Raw()
    {
        for (sqlite3_stmt* s : {code, balances, purchases, sales, invoices, takings})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    void exec(const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

    // A plain table `name` holding whole records: the key "pk" and one column "mN" per member,
    // with an index on each indexed member followed by the key, as the archive has them.
    void createTable(const char* name, const Record& record, std::initializer_list<int> indexed)
    {
        QByteArray sql = QByteArray("CREATE TABLE ") + name + "(pk TEXT PRIMARY KEY";
        for (int m = 1; m <= record.memberCount(); ++m)
            sql += ", m" + QByteArray::number(m) + (record.field(m).type == FieldType::Double ? " REAL" : " TEXT");
        sql += ");";
        for (int m : indexed)
            sql += QByteArray("CREATE INDEX ") + name + QByteArray::number(m) + " ON " + name + "(m" + QByteArray::number(m) + ", pk);";
        exec(sql.constData());
    }
    // Parameter 1 is the key and parameter m + 1 is member m, in the column order createTable laid
    // down. Of a member with several elements only the first is stored.
    void insert(const char* name, const QString& primaryKey, const Record& record)
    {
        QByteArray sql = QByteArray("INSERT INTO ") + name + " VALUES(?1";
        for (int m = 1; m <= record.memberCount(); ++m)
            sql += ", ?" + QByteArray::number(m + 1);
        sql += ")";
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr);
        const QByteArray k = primaryKey.toUtf8();
        sqlite3_bind_text(s, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        for (int m = 1; m <= record.memberCount(); ++m) {
            const FieldRef f = record.field(m);
            if (f.type == FieldType::Double) {
                sqlite3_bind_double(s, m + 1, f.doubles()[0]);
            } else {
                // Whole numbers are stored as text, since their columns are TEXT.
                // sqlite3_column_int turns them back, so a percentage stored as "100" is read as
                // 100.
                const QByteArray text = f.type == FieldType::Text ? f.texts()[0].toUtf8()
                                        : f.type == FieldType::Int16 ? QByteArray::number(f.int16s()[0])
                                                                      : QByteArray::number(f.int32s()[0]);
                // SQLITE_TRANSIENT makes SQLite take its own copy, which it needs because text is
                // gone at the end of this block, before the statement is stepped.
                sqlite3_bind_text(s, m + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(s);
        sqlite3_finalize(s);
    }
    // Writes the same records under the same keys as openBooks does, from the same generator
    // functions. A change to the data on one side must be made on the other, or sameResults stops
    // the run.
    void build()
    {
        createTable("civa", VatCodeRecord{}, {1});
        createTable("si", VatBalanceRecord{}, {});
        createTable("ia", PurchaseVatRecord{}, {2, 5, 11});
        createTable("iv", SalesVatRecord{}, {2, 4, 10});
        createTable("isd", DeferredVatRecord{}, {1, 3});
        createTable("ic", ReceiptsVatRecord{}, {2, 3, 10});
        // One transaction around all the inserts. Without it SQLite would commit after each of the
        // more than 200,000 rows.
        exec("BEGIN");
        for (int slot = 0; slot < 25; ++slot) {
            VatCodeRecord record;
            for (const Code& c : codes) {
                if (VatCodeSlotKey(slot) == QLatin1String(c.key)) {
                    record.Code = QLatin1String(c.code);
                    record.Rate = c.rate;
                    record.NonDeductiblePercent = c.nonDeductible;
                    record.Description = QStringLiteral("Codice ") + record.Code;
                }
            }
            insert("civa", VatCodeSlotKey(slot), record);
        }
        insert("si", QStringLiteral("1"), VatBalanceRecord{});
        for (int i = 0; i < PurchaseLines; ++i)
            insert("ia", key(i), purchaseOf(i));
        for (int i = 0; i < SalesLines; ++i)
            insert("iv", key(i), saleOf(i));
        for (int i = 0; i < TakingsLines; ++i)
            insert("ic", key(i), takingsOf(i));
        int n = 0;
        for (int invoice = 0; invoice < SalesLines / 2; ++invoice) {
            if (deferred(invoice))
                insert("isd", QStringLiteral("%1").arg(++n, 8, 10, QChar(u'0')), deferredOf(invoice));
        }
        exec("COMMIT");
    }

    // Copies the value out, because SQLite's pointer holds only until the statement is stepped or
    // reset. The length is given in bytes, as sqlite3_column_bytes counts them.
    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    // The period's months, its first and last day, and the months from January to its end that
    // the ventilation takes (a month's compared as texts, a quarter's and the year's as numbers).
    struct Period {
        QSet<QString> months;
        QString start, end;
        QString upTo;
        int belowMonth = 13;
        // For March upTo is "03", and "01" to "03" pass as texts. For the second quarter upTo is
        // empty and belowMonth is 7, so months 1 to 6 pass.
        bool fromJanuary(const QString& month) const { return upTo.isEmpty() ? month.toInt() < belowMonth : month <= upTo; }
    };
    // The fourth quarter gives months "10" to "12" and the days "20111001" to "20111231". The last
    // day is 31 even for a shorter month: the dates are only compared as texts, and "20110631"
    // still lies after each day of June and before July.
    static Period periodOf(const SettlementRequest& request)
    {
        const int first = request.span == SettlementSpan::Month ? request.month
                          : request.span == SettlementSpan::Quarter ? 3 * request.quarter - 2
                                                                    : 1;
        const int last = request.span == SettlementSpan::Month ? request.month
                         : request.span == SettlementSpan::Quarter ? 3 * request.quarter
                                                                   : 12;
        const auto twoDigits = [](int m) { return QStringLiteral("%1").arg(m, 2, 10, QChar(u'0')); };
        Period p;
        for (int m = first; m <= last; ++m)
            p.months.insert(twoDigits(m));
        p.start = QStringLiteral("2011") + twoDigits(first) + QStringLiteral("01");
        p.end = QStringLiteral("2011") + twoDigits(last) + QStringLiteral("31");
        if (request.span == SettlementSpan::Month)
            p.upTo = twoDigits(last);
        else
            p.belowMonth = last + 1;
        return p;
    }

    // Element e of the result is column e + 1, past the key. If there is no row, the thirteen
    // balances stay zero.
    std::array<double, 13> readBalances()
    {
        std::array<double, 13> out{};
        if (sqlite3_step(balances) == SQLITE_ROW) {
            for (int e = 0; e < 13; ++e)
                out[std::size_t(e)] = sqlite3_column_double(balances, e + 1);
        }
        sqlite3_reset(balances);
        return out;
    }

    // Works out the position in one pass over each register. The deferred list is read before the
    // sales, because a sales line counts only if its invoice is not on that list. The tax of
    // deferred invoices collected in the period is added to the sales afterwards.
    VatPosition position(const SettlementRequest& request)
    {
        VatPosition p;
        const Period period = periodOf(request);
        // PreviousBalanceElement counts from 1 and the array from 0, hence the minus one.
        p.previousBalance = Money::fromDouble(readBalances()[std::size_t(PreviousBalanceElement(request) - 1)]);
        QHash<QString, bool> deductible;
        for (int slot = 0; slot < 25; ++slot) {
            const QByteArray k = VatCodeSlotKey(slot).toUtf8();
            // SQLITE_STATIC makes no copy, so k must live until the statement has been stepped and
            // its row read. It does, as both happen within this turn of the loop.
            sqlite3_bind_text(code, 1, k.constData(), int(k.size()), SQLITE_STATIC);
            // Only a percentage of exactly 0 counts as deductible here, while settlement() marks a
            // code as non-deductible only at 100. The codes in this data have one or the other.
            if (sqlite3_step(code) == SQLITE_ROW && !text(code, 0).isEmpty())
                deductible.insert(text(code, 0), sqlite3_column_int(code, 2) == 0);
            sqlite3_reset(code);
        }
        while (sqlite3_step(purchases) == SQLITE_ROW) {
            // A code that is not in the table gives false, the default of value(), so its line is
            // left out.
            if (period.months.contains(text(purchases, 0)) && deductible.value(text(purchases, 2)))
                p.purchaseVat += Money::fromDouble(sqlite3_column_double(purchases, 3));
        }
        sqlite3_reset(purchases);
        QSet<QString> deferredInvoices;
        while (sqlite3_step(invoices) == SQLITE_ROW) {
            deferredInvoices.insert(text(invoices, 0));
            const QString collected = text(invoices, 2);
            // An empty collection date means not yet collected. The others compare correctly as
            // texts because year, month and day come in that order at fixed widths.
            if (!collected.isEmpty() && collected >= period.start && collected <= period.end)
                p.deferredCollectedVat += Money::fromDouble(sqlite3_column_double(invoices, 4));
        }
        sqlite3_reset(invoices);
        while (sqlite3_step(sales) == SQLITE_ROW) {
            if (period.months.contains(text(sales, 0)) && !deferredInvoices.contains(text(sales, 6) + DateToYmd(text(sales, 1))))
                p.salesVat += Money::fromDouble(sqlite3_column_double(sales, 4));
        }
        sqlite3_reset(sales);
        p.salesVat += p.deferredCollectedVat;
        while (sqlite3_step(takings) == SQLITE_ROW) {
            if (period.months.contains(text(takings, 0)))
                p.takingsVat += Money::fromDouble(sqlite3_column_double(takings, 3));
        }
        sqlite3_reset(takings);
        // Credit counts as positive: the previous balance and the purchases' tax add, the tax on
        // sales and takings subtracts, so a negative balance is tax owed.
        p.balance = p.previousBalance + p.purchaseVat - p.salesVat - p.takingsVat;
        return p;
    }

    // Gathers the same figures as GatherSettlementFigures with plain SQL and loops, then hands
    // them to the same SummariseSettlement and SettlementDocumentLines as the engine. A difference
    // between the two documents therefore comes from the gathering, not from the layout.
    QStringList settlement(const SettlementRequest& request)
    {
        const Period period = periodOf(request);
        SettlementFigures f;
        for (int slot = 0; slot < 25; ++slot) {
            const QByteArray k = VatCodeSlotKey(slot).toUtf8();
            sqlite3_bind_text(code, 1, k.constData(), int(k.size()), SQLITE_STATIC);
            if (sqlite3_step(code) == SQLITE_ROW && !text(code, 0).trimmed().isEmpty())
                f.codes[std::size_t(slot)] = {text(code, 0), sqlite3_column_double(code, 1), sqlite3_column_int(code, 2) == 100, text(code, 3)};
            sqlite3_reset(code);
        }
        f.balances = readBalances();
        // Maps a code in capitals to its slots. It is a list because nothing here stops two slots
        // from holding the same code, and then add() gives the amount to both.
        QHash<QString, std::vector<int>> slotsOf;
        for (int slot = 0; slot < 25; ++slot) {
            if (!f.codes[std::size_t(slot)].code.isEmpty())
                slotsOf[f.codes[std::size_t(slot)].code.toUpper()].push_back(slot);
        }
        // Adds one line to the slots of its code; a code without a slot adds nothing. Amounts
        // become four-decimal values line by line and not once on the sum, so any rounding falls
        // on each line. For the ventilation, codes with no rate or marked non-deductible are
        // passed over, here 05 and 10.
        const auto add = [&](PerCodeTotals& totals, const QString& c, double taxable, double tax, bool ventilated) {
            for (int slot : slotsOf.value(c.toUpper())) {
                const VatCodeRow& row = f.codes[std::size_t(slot)];
                if (ventilated && (row.rate <= 0 || row.nonDeductible))
                    continue;
                totals.taxable[std::size_t(slot)] += FourDecimalAmount::fromDouble(taxable);
                totals.tax[std::size_t(slot)] += FourDecimalAmount::fromDouble(tax);
            }
        };
        PerCodeTotals fromJanuary;
        while (sqlite3_step(purchases) == SQLITE_ROW) {
            // The month first: the other columns of a line outside the period are never read.
            const QString month = text(purchases, 0);
            // The two are separate questions. In the ventilated fourth quarter a March line counts
            // only towards the ventilation, an October line towards both. In a March settlement
            // without ventilation a January line counts for neither.
            const bool inPeriod = period.months.contains(month), ventilated = request.ventilation && period.fromJanuary(month);
            if (!inPeriod && !ventilated)
                continue;
            const QString c = text(purchases, 2);
            if (inPeriod)
                add(f.purchases, c, sqlite3_column_double(purchases, 1), sqlite3_column_double(purchases, 3), false);
            if (ventilated && std::find(request.excludedCodes.begin(), request.excludedCodes.end(), c) == request.excludedCodes.end())
                add(fromJanuary, c, sqlite3_column_double(purchases, 1), sqlite3_column_double(purchases, 3), true);
        }
        sqlite3_reset(purchases);
        // The base is taxable amount plus tax over the codes that were let in. In this data those
        // are 01, 02 and 04, since 03 is excluded by the request.
        FourDecimalAmount base;
        for (int slot = 0; slot < 25; ++slot)
            base += fromJanuary.taxable[std::size_t(slot)] + fromJanuary.tax[std::size_t(slot)];
        // With a base of zero the loop does not run at all, which keeps the division by the base
        // below from dividing by zero.
        for (int slot = 0; slot < 25 && base > FourDecimalAmount(); ++slot) {
            if (fromJanuary.taxable[std::size_t(slot)] <= FourDecimalAmount())
                continue;
            const double rate = f.codes[std::size_t(slot)].rate;
            // A code's share of the takings is its part of the base: 61 out of a base of 122, with
            // takings of 1,000, gives 500.
            const double share = FourDecimalToDouble(fromJanuary.taxable[std::size_t(slot)] + fromJanuary.tax[std::size_t(slot)])
                                 * request.takingsAmount.toDouble() / FourDecimalToDouble(base);
            // The share includes tax, so the rate is taken out again: 500 at 22 percent is 500 /
            // 1.22, about 409.84 net.
            const double net = share / ((rate + 100) / 100);
            f.ventilation.push_back({rate, FourDecimalAmount::fromDouble(net), VentilatedTax(net, rate)});
        }
        struct Invoice {
            QString collected;
            double taxable, tax;
        };
        QHash<QString, Invoice> deferredInvoices;
        while (sqlite3_step(invoices) == SQLITE_ROW) {
            const QString invoiceKey = text(invoices, 0), collected = text(invoices, 2);
            // If two records had the same key, the first in key order would be the one the sales
            // look up. The collected totals just below add both.
            if (!deferredInvoices.contains(invoiceKey))
                deferredInvoices.insert(invoiceKey, {collected, sqlite3_column_double(invoices, 3), sqlite3_column_double(invoices, 4)});
            if (!collected.isEmpty() && collected >= period.start && collected <= period.end) {
                f.deferredCollectedTaxable += FourDecimalAmount::fromDouble(sqlite3_column_double(invoices, 3));
                f.deferredCollectedTax += FourDecimalAmount::fromDouble(sqlite3_column_double(invoices, 4));
            }
        }
        sqlite3_reset(invoices);
        // An invoice has two sales lines, but its totals come from the deferred record, so they
        // may be added only at the first line met.
        QSet<QString> counted;
        while (sqlite3_step(sales) == SQLITE_ROW) {
            if (!period.months.contains(text(sales, 0)))
                continue;
            const QString invoiceKey = text(sales, 6) + DateToYmd(text(sales, 1));
            const auto invoice = deferredInvoices.constFind(invoiceKey);
            // An ordinary line goes to its code's sales totals. A line of a deferred invoice never
            // does: its tax counts when the invoice is collected, through the deferred totals.
            if (invoice == deferredInvoices.constEnd()) {
                add(f.sales, text(sales, 3), sqlite3_column_double(sales, 2), sqlite3_column_double(sales, 4), false);
            } else if (!counted.contains(invoiceKey)) {
                counted.insert(invoiceKey);
                // Invoices collected within the period were already added in the loop above.
                // Invoice 0, dated in January and collected on 20 February, adds 500 and 110 here
                // in January's settlement and to the collected totals in February's.
                if (invoice->collected.isEmpty() || invoice->collected > period.end || invoice->collected < period.start) {
                    f.deferredLaterTaxable += FourDecimalAmount::fromDouble(invoice->taxable);
                    f.deferredLaterTax += FourDecimalAmount::fromDouble(invoice->tax);
                }
            }
        }
        sqlite3_reset(sales);
        // With ventilation the takings come from the request's amount, spread over the purchase
        // codes, so the register is not read.
        if (!request.ventilation) {
            while (sqlite3_step(takings) == SQLITE_ROW) {
                if (!period.months.contains(text(takings, 0)))
                    continue;
                const QString c = text(takings, 2);
                if (!c.isEmpty())
                    add(f.takings, c, sqlite3_column_double(takings, 1), sqlite3_column_double(takings, 3), false);
            }
            sqlite3_reset(takings);
        }
        return SettlementDocumentLines(request, f, SummariseSettlement(request, f));
    }
};

// One connection for the whole run.
Raw& raw()
{
    static Raw kept;
    return kept;
}

// The document written into the page model as the settlement run writes it, then shown.
void rawDocument(const QStringList& lines)
{
    // This is the page model shared by the whole program. The document must be ended before it is
    // shown, and showing it passes it to the presenter, whose page count rawSettlements checks
    // next.
    PrintControl& control = ReportPrintControl();
    StartSettingsDocument(control, true);
    for (const QString& line : lines)
        control.printTextLine(line);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    ShowReportPreview();
}

bool rawSettlements(const std::vector<SettlementRequest>& requests)
{
    for (const SettlementRequest& request : requests) {
        const QStringList lines = raw().settlement(request);
        rawDocument(lines);
        // The line count guards the gathering and the page count the writing, so neither can fall
        // short without the run being reported.
        if (lines.size() < 60 || preview().pages < 2)
            return false;
    }
    return true;
}

VatPosition& rawPosition()
{
    static VatPosition position;
    return position;
}

// The amounts are compared exactly, with no tolerance, so a difference in rounding between the
// sides counts as a difference.
bool samePosition(const VatPosition& a, const VatPosition& b)
{
    return a.previousBalance == b.previousBalance && a.purchaseVat == b.purchaseVat && a.salesVat == b.salesVat
           && a.deferredCollectedVat == b.deferredCollectedVat && a.takingsVat == b.takingsVat && a.balance == b.balance;
}

struct Case {
    const char* name;
    const char* what;
    std::vector<SettlementRequest> requests;  // none: the position of the fourth quarter
};

// The list is static because registerSide's callbacks hold references to its elements until the
// benchmarks have run. The position must stay last: sameResults finds it with back().
const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"Settlement", "Fourth-quarter settlement with ventilation", {fourthQuarter()}},
        {"Year", "Year's summary with ventilation", {wholeYear()}},
        {"March", "March's settlement with the takings register", {monthOfYear(3)}},
        {"Quarter", "Second-quarter settlement with the takings register", {secondQuarter()}},
        {"MonthByMonth", "The year settled month by month with the takings register", monthByMonth()},
        {"Position", "Position of the fourth quarter", {}},
    };
    return all;
}

// Does one case on one side; this is the whole of the timed work. For the position it returns true
// even if the engine gives none, and a default position is kept in its place.
bool runSide(const Case& c, bool engineSide)
{
    if (c.requests.empty()) {
        VatPosition& position = engineSide ? enginePosition() : rawPosition();
        position = engineSide ? ComputeVatPosition(fourthQuarterPosition()).value_or(VatPosition()) : raw().position(fourthQuarterPosition());
        return true;
    }
    return engineSide ? engineSettlements(c.requests) : rawSettlements(c.requests);
}

// Both sides make the same documents and the same position.
bool sameResults()
{
    bool same = true;
    for (const Case& c : cases()) {
        for (const SettlementRequest& request : c.requests) {
            const std::optional<SettlementFigures> figures = GatherSettlementFigures(request);
            if (!figures || SettlementDocumentLines(request, *figures, SummariseSettlement(request, *figures)) != raw().settlement(request)) {
                std::fprintf(stderr, "%s: the two sides made different documents\n", c.what);
                same = false;
            }
        }
    }
    runSide(cases().back(), true);
    runSide(cases().back(), false);
    if (!samePosition(enginePosition(), rawPosition())) {
        std::fprintf(stderr, "The two sides made different positions\n");
        same = false;
    }
    return same;
}

// The name ties a registration to its result: all five rounds register under the same name, and
// main asks the reporter for the median by that name.
std::string nameOf(const Case& c, bool engineSide)
{
    return std::string(c.name) + (engineSide ? "/engine" : "/raw");
}

void registerSide(const Case& c, bool engineSide)
{
    // Each registration runs its case once, so the five rounds give five times per side.
    // Wall-clock time is used, which includes waiting for the disk.
    benchmark::RegisterBenchmark(nameOf(c, engineSide).c_str(), [&c, engineSide](benchmark::State& state) {
        for (auto _ : state) {
            if (!runSide(c, engineSide))
                state.SkipWithError("no whole settlement");
        }
    })->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // This comes before the application object, because Qt picks its platform plugin while
    // constructing it.
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The archives must be there before sameResults reads them, and the presenter must be set
    // before the first settlement is shown in the rounds.
    openBooks();
    SetPreviewPresenter(&preview());
    if (!sameResults())
        return 1;
    for (int round = 0; round < 5; ++round) {
        // Only registers; nothing runs until RunSpecifiedBenchmarks, which goes in the order of
        // registration. In rounds 0, 2 and 4 the engine goes first and in rounds 1 and 3 raw
        // SQLite, so neither side has the other's warm-up to itself.
        for (const Case& c : cases()) {
            // The sides take turns, the first in turn from round to round.
            registerSide(c, round % 2 == 0);
            registerSide(c, round % 2 != 0);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Case& c : cases()) {
        const double engine = reporter.median(nameOf(c, true)), rawSide = reporter.median(nameOf(c, false));
        // Nothing is printed for a case unless both sides have a time, which also keeps a zero out
        // of the division.
        if (engine > 0 && rawSide > 0)
            std::printf("%s over %d register lines (medians): engine %.0f ms, raw SQLite %.0f ms; engine / raw SQLite %.2f (round by round %.2f)\n",
                        c.what, PurchaseLines + SalesLines + TakingsLines, engine, rawSide, engine / rawSide,
                        reporter.medianRatio(nameOf(c, true), nameOf(c, false)));
    }
    SetPreviewPresenter(nullptr);
    // Closes the handle that openBooks left open for the whole run.
    VmxClose(VatCodeArchive.Handle);
    benchmark::Shutdown();
    return 0;
}
