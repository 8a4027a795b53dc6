// Sales invoices per second, each of three rows on three revenue accounts at three VAT codes, for
// a customer paying by three bank receipts ("Ri.Ba. 30/60/90 gg f.m."), posted as the sales
// invoice window posts them: under the posting lock on "mc", the accounts found by name and the
// number looked up in the register, then in one unit of work five journal lines (each posted to
// the balances of its account, mastro and conto under their record locks), three typed rows,
// three sales VAT register lines (each with its code's rate) and three due dates (each numbered
// under the lock of its counter, after the customer's terms were read).
//
// Against raw SQLite doing the same reads and writes on plain tables, one column per member and
// the same indexes, in one transaction over the same files attached to one connection (so the
// commit is atomic across them too), with the same durability (rollback journal, synchronous FULL)
// and the same locks (open-file-description locks on a lock file: "mc" for the invoice, each
// account record and the due-date counter until the commit).
//
// The sides take turns in many short rounds, so that the other work on a shared disk weighs on
// both alike; prints invoices per second for each (medians) and the median of the round-by-round
// ratios.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/FieldSpec.h"
#include "documents/DocumentPosting.h"
#include "documents/SalesInvoicePositions.h"
#include "MedianReporter.h"
#include "RawPostingFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Code, name, type, mastro, conto of each account of the chart.
const char* const Chart[][5] = {
    {"00001", "Crediti", "m", "00001", ""},          {"00002", "Debiti", "m", "00002", ""},
    {"00003", "Ricavi", "m", "00003", ""},           {"00005", "Crediti clienti", "cc", "00001", "00005"},
    {"00008", "Imposta Valore Aggiunto", "cc", "00002", "00008"}, {"00009", "Ricavi diversi", "cc", "00003", "00009"},
    {"00012", "Iva vendite", "s", "00002", "00008"}, {"00100", "Cliente di prova", "c", "00001", "00005"},
    {"00101", "Vendita merci", "s", "00003", "00009"}, {"00102", "Prestazioni di servizi", "s", "00003", "00009"},
    {"00103", "Ricavi accessori", "s", "00003", "00009"},
};
const char* const Terms = "Ri.Ba. 30/60/90 gg f.m.";
// Counter-account, taxable cents, VAT code, rate of each row.
struct Row {
    const char* account;
    qint64 taxable;
    const char* code;
    int rate;
};
constexpr Row Rows[] = {{"Vendita merci", 123456, "01", 22}, {"Prestazioni di servizi", 50000, "02", 10}, {"Ricavi accessori", 9999, "03", 4}};

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-invoices-XXXXXX"));
    return dir;
}

// --- the engine: a company year of its own for each run ---

bool setUpCompanyYear(int year)
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(year);
    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive, ArchiveDefs::SalesVatRegister,
                                         ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::CustomerBankReceiptSchedule}) {
        if (CreateArchive(ArchiveFullName(def), def) != 0)
            return false;
    }
    if (VatCodeArchive.Handle == 0) {
        for (const ArchiveDefinition& def : {ArchiveDefs::VatCodeArchive, ArchiveDefs::PaymentTermsArchive}) {
            if (CreateArchive(ArchiveFullName(def), def) != 0)
                return false;
        }
        VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle);
        for (const Row& row : Rows) {
            VatCodeRecord& vat = VatCodeArchive.Write;
            vat.clear();
            vat.Code = QLatin1String(row.code);
            vat.Rate = row.rate;
            VmxPut(VatCodeArchive.Handle, vat.Code, vat, WriteMode::Write);
        }
        ArchiveHandle terms = 0;
        VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, terms);
        PaymentTermsRecord t;
        t.Description = QLatin1String(Terms);
        t.Kind = QStringLiteral("rb");
        t.Instalments = 3;
        t.FirstInstalment = 1;
        t.DueDay = 30;
        VmxPut(terms, QStringLiteral("0001"), t, WriteMode::Write);
        VmxClose(terms);
    }
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
    VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle);
    for (const auto& row : Chart) {
        AccountRecord& a = AccountArchive.Write;
        a.clear();
        a.Name = QString::fromUtf8(row[1]);
        a.Level = QLatin1String(row[2]);
        a.MastroCode = QLatin1String(row[3]);
        a.ContoCode = QLatin1String(row[4]);
        a.TypeTaggedName = a.Level + a.Name;
        if (a.Level == QLatin1String("c"))
            a.PaymentTerms = QLatin1String(Terms);
        if (VmxPut(AccountArchive.Handle, QLatin1String(row[0]), a, WriteMode::Write) != 0)
            return false;
    }
    for (const char* counter : {"mc", "dati", "iv", "scaclitr"}) {
        CounterArchive.Write.Value = 0;
        if (VmxPut(CounterArchive.Handle, QLatin1String(counter), CounterArchive.Write, WriteMode::Write) != 0)
            return false;
    }
    return true;
}

DocumentDraft invoice(int number)
{
    DocumentRows rows;
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        const Money taxable = Money::fromCents(Rows[i].taxable);
        rows[i] = {QString::fromUtf8(Rows[i].account), taxable, QLatin1String(Rows[i].code), VatAmount(taxable, Rows[i].rate)};
    }
    const DocumentHeader header{QStringLiteral("15/01/2011"), QStringLiteral("1"),  QString::number(number),
                                QStringLiteral("15/01/2011"), QStringLiteral("Fattura vendita"), QStringLiteral("Cliente di prova"),
                                DocumentTotal(rows)};
    return MakeDocumentDraft(SalesInvoiceKind, header, rows);
}

void Engine(benchmark::State& state)
{
    if (!setUpCompanyYear(2000 + int(state.range(0)))) {
        state.SkipWithError("cannot make the archives");
        return;
    }
    // One invoice before the timing: the first posting of a company year opens the units'
    // connection and prepares its statements, once in a run of the program.
    int number = 1;
    if (!PostDocument(invoice(number++), SalesInvoicePositions))
        state.SkipWithError("a posting failed");
    for (auto _ : state) {
        if (!PostDocument(invoice(number++), SalesInvoicePositions))
            state.SkipWithError("a posting failed");
    }
    state.SetItemsProcessed(state.iterations());
    VmxClose(AccountArchive.Handle);
    VmxClose(CounterArchive.Handle);
}

// --- raw SQLite: the same files on one connection ---

class Raw : RawPostingFiles {
public:
    Raw(const QString& folder, int run)
        : RawPostingFiles(folder + QStringLiteral("/raw%1").arg(run), {"mc", "tt", "pc", "iv", "st", "civa", "cpag"}, "FULL",
                          {"mc", "dati", "iv", "scaclitr"})
    {
        table("mc.lines", JournalLineRecord::Spec);
        table("tt.rows", EntryRowRecord::Spec);
        table("pc.accounts", AccountRecord::Spec);
        table("iv.lines", SalesVatRecord::Spec);
        table("st.dues", CustomerBankReceiptDueRecord::Spec);
        table("civa.codes", VatCodeRecord::Spec);
        table("cpag.terms", PaymentTermsRecord::Spec);
        for (const auto& row : Chart) {
            exec(QByteArray("INSERT INTO pc.accounts(pk, m1, m6, m7, m17, m23, m58) VALUES('") + row[0] + "', '" + row[1] + "', '"
                 + row[3] + "', '" + row[2] + "', '" + row[4] + "', '" + (row[2] == std::string("c") ? Terms : "") + "', '" + row[2]
                 + row[1] + "')");
        }
        for (const Row& row : Rows)
            exec(QByteArray("INSERT INTO civa.codes(pk, m1, m2) VALUES('") + row.code + "', '" + row.code + "', " + QByteArray::number(row.rate) + ")");
        exec(QByteArray("INSERT INTO cpag.terms(pk, m1, m2, m3, m4, m5) VALUES('0001', '") + Terms + "', 'rb', 3, 1, 30)");
        prepare(findAccount, "SELECT pk, m23 FROM pc.accounts WHERE m1 = ?1 ORDER BY m1, pk LIMIT 1");
        prepare(findNumber, "SELECT pk FROM iv.lines WHERE m10 = ?1 ORDER BY m10, pk LIMIT 1");
        prepare(insertLine, "INSERT INTO mc.lines(pk, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16) "
                            "VALUES(?1, '20110115', ?2, '20110115', '', ?3, ?4, ?5, ?6, 'Fattura vendita', ?7, ?8, ?9, 'fv', '1', 0, '')");
        prepare(insertRow, "INSERT INTO tt.rows(pk, m1, m2, m3, m4, m5) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        prepare(readRate, "SELECT m2 FROM civa.codes WHERE m1 = ?1 ORDER BY m1, pk LIMIT 1");
        prepare(insertRegister, "INSERT INTO iv.lines(pk, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11) "
                                "VALUES(?1, '01', ?2, '15/01/2011', ?3, ?4, ?5, ?6, ?7, '1', ?8, '15/01/2011')");
        prepare(readTerms, "SELECT * FROM cpag.terms WHERE m1 = ?1 ORDER BY m1, pk LIMIT 1");
        prepare(insertDue, "INSERT INTO st.dues(pk, m1, m2, m3, m4, m5, m6, m7, m8) VALUES(?1, ?2, '20110115', ?3, ?4, ?5, '', '', '')");
        prepareBalancePostings();
    }

    bool post(int number)
    {
        const QByteArray docNumber = QByteArray::number(number).rightJustified(6, '0');
        const QByteArray registerKey = "1" + QByteArray::number(number).rightJustified(5, '0');
        lock(0, F_WRLCK);  // "mc"
        std::vector<int> locked;
        // The lines: the customer's total, each row's taxable on its account, the VAT.
        struct Line {
            QByteArray account;
            double debit, credit;
        };
        std::vector<Line> lines;
        qint64 total = 0, vat = 0;
        std::vector<qint64> vats;
        for (const Row& row : Rows) {
            const qint64 v = VatAmount(Money::fromCents(row.taxable), row.rate).cents();
            vats.push_back(v);
            total += row.taxable + v;
            vat += v;
        }
        lines.push_back({"Cliente di prova", double(total) / 100, 0});
        for (const Row& row : Rows)
            lines.push_back({row.account, 0, double(row.taxable) / 100});
        lines.push_back({"Iva vendite", 0, double(vat) / 100});
        bool ok = true;
        std::vector<QByteArray> codes;
        for (const Line& line : lines) {
            QByteArray code, terms;
            ok = ok && find(line.account, code, terms);
            codes.push_back(code);
        }
        ok = ok && !numberTaken(registerKey);
        ok = ok && exec("BEGIN");
        ok = ok && peek("mc") >= 0;
        QByteArray entry;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int value = next("mc");
            const QByteArray key = QByteArray::number(value).rightJustified(8, '0');
            ok = ok && value > 0 && run(insertLine, [&](sqlite3_stmt* s) {
                text(s, 1, key);
                text(s, 2, docNumber);
                text(s, 3, codes[i]);
                sqlite3_bind_double(s, 4, lines[i].debit);
                sqlite3_bind_double(s, 5, lines[i].credit);
                text(s, 6, entry.isEmpty() ? QByteArray::number(value) : entry);
                text(s, 7, codes[i] + "20110115" + docNumber);
                text(s, 8, codes[i] + "20110115");
                text(s, 9, "20110115" + docNumber);
            });
            if (entry.isEmpty())
                entry = QByteArray::number(value);
            ok = ok && balances().post(codes[i], lines[i].debit, lines[i].credit, locked);
        }
        for (std::size_t i = 0; i < std::size(Rows); ++i) {
            const int value = next("dati");
            ok = ok && value > 0 && run(insertRow, [&](sqlite3_stmt* s) {
                text(s, 1, " " + QByteArray::number(value));
                text(s, 2, entry);
                text(s, 3, Rows[i].account);
                text(s, 4, DocumentAmountText(Money::fromCents(Rows[i].taxable)).toUtf8());
                text(s, 5, Rows[i].code);
                text(s, 6, DocumentAmountText(Money::fromCents(vats[i])).toUtf8());
            });
        }
        QByteArray customer, terms;
        ok = ok && find("Cliente di prova", customer, terms);
        for (std::size_t i = 0; i < std::size(Rows); ++i) {
            const int value = next("iv");
            double rate = 0;
            sqlite3_bind_text(readRate.s, 1, Rows[i].code, -1, SQLITE_STATIC);
            ok = ok && sqlite3_step(readRate.s) == SQLITE_ROW;
            rate = sqlite3_column_double(readRate.s, 0);
            sqlite3_reset(readRate.s);
            ok = ok && value > 0 && run(insertRegister, [&](sqlite3_stmt* s) {
                text(s, 1, " " + QByteArray::number(value));
                text(s, 2, QByteArray::number(number).rightJustified(5, '0'));
                text(s, 3, customer);
                sqlite3_bind_double(s, 4, double(Rows[i].taxable) / 100);
                text(s, 5, Rows[i].code);
                text(s, 6, " " + QByteArray::number(rate));
                sqlite3_bind_double(s, 7, double(vats[i]) / 100);
                text(s, 8, registerKey);
            });
        }
        // The due dates: the customer and its terms read again, each instalment under the lock of
        // the schedule's counter.
        ok = ok && find("Cliente di prova", customer, terms);
        sqlite3_bind_text(readTerms.s, 1, terms.constData(), int(terms.size()), SQLITE_TRANSIENT);
        ok = ok && sqlite3_step(readTerms.s) == SQLITE_ROW;
        for (int col = 0; col < sqlite3_column_count(readTerms.s); ++col)
            sqlite3_column_text(readTerms.s, col);
        sqlite3_reset(readTerms.s);
        const Money share = Money::fromCents(total / 3);
        for (int i = 0; i < 3; ++i) {
            lock(1000000, F_WRLCK);  // "scaclitr"
            const int value = next("scaclitr");
            const Money amount = i == 0 ? Money::fromCents(total) - share - share : share;
            ok = ok && value > 0 && run(insertDue, [&](sqlite3_stmt* s) {
                text(s, 1, QByteArray::number(value).rightJustified(8, '0'));
                text(s, 2, registerKey);
                text(s, 3, customer);
                sqlite3_bind_double(s, 4, amount.toDouble());
                text(s, 5, QByteArray("2011") + QByteArray::number(2 + i).rightJustified(2, '0') + "28");
            });
        }
        ok = ok && exec("COMMIT");
        lock(1000000, F_UNLCK);
        for (int at : locked)
            lock(at, F_UNLCK);
        lock(0, F_UNLCK);
        return ok;
    }

private:
    bool find(const QByteArray& name, QByteArray& code, QByteArray& terms)
    {
        sqlite3_bind_text(findAccount.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const bool found = sqlite3_step(findAccount.s) == SQLITE_ROW;
        if (found) {
            code = reinterpret_cast<const char*>(sqlite3_column_text(findAccount.s, 0));
            terms = reinterpret_cast<const char*>(sqlite3_column_text(findAccount.s, 1));
        }
        sqlite3_reset(findAccount.s);
        return found;
    }

    bool numberTaken(const QByteArray& key)
    {
        text(findNumber.s, 1, key);
        const bool taken = sqlite3_step(findNumber.s) == SQLITE_ROW;
        sqlite3_reset(findNumber.s);
        return taken;
    }

    RawStatement findAccount, findNumber, insertLine, insertRow, readRate, insertRegister, readTerms, insertDue;
};

void RawSQLite(benchmark::State& state)
{
    Raw raw(disk().path(), int(state.range(0)));
    int number = 1;
    if (!raw.post(number++))
        state.SkipWithError("a posting failed");
    for (auto _ : state) {
        if (!raw.post(number++))
            state.SkipWithError("a posting failed");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 30;
    constexpr int InvoicesPerRound = 20;
    for (int round = 1; round <= Rounds; ++round) {
        benchmark::RegisterBenchmark("Invoices", Engine)->Arg(round)->Iterations(InvoicesPerRound)->UseRealTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RawSQLite", RawSQLite)->Arg(round)->Iterations(InvoicesPerRound)->UseRealTime()->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("Invoices"), raw = reporter.median("RawSQLite");
    if (engine > 0 && raw > 0)
        std::printf("\ninvoices per second (medians): engine %.1f, raw SQLite %.1f; engine time / raw time %.2f (median of the "
                    "rounds' ratios)\n",
                    1e6 / engine, 1e6 / raw, reporter.medianRatio("Invoices", "RawSQLite"));
    benchmark::Shutdown();
    return 0;
}
