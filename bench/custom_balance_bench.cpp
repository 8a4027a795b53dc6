// A custom balance scheme of 999 rows evaluated over a year of 200,000 journal lines on a chart of
// 5,000 accounts (50 mastri, 450 conti, 4,500 sottoconti), into a sheet: the period amounts
// gathered from the journal, then every row written with its total (rows of items naming
// sottoconti, conti and mastri, and formula rows). Against raw SQLite doing the same reading: the
// lines of the period read in date order and summed per account, each account's mastro and conto
// looked up once to carry the sums up, and the 999 rows read by key with each item's account
// looked up. Prints the engine's time divided by raw SQLite's.
#include "BalanceBooks.h"
#include "GuiBenchmarkMain.h"
#include "MedianReporter.h"
#include "RawJournalTable.h"
#include "balance/CustomBalanceSheet.h"
#include "balance/SchemeStorage.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "core/sheet/SheetModel.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Lines has to stay even, because lineOf makes two lines, a debit and a credit, out of each entry.
// The chart counts keep the three code ranges apart, and the raw side relies on that when it sums
// all levels in one hash.
constexpr int Lines = 200'000;
constexpr int Mastri = 50;
constexpr int Conti = 450;
constexpr int Sottoconti = 4'500;
constexpr int Rows = 999;

// Made on first use and shared by both sides and all rounds, so books written in one round can be
// found again in the next. Qt replaces the XXXXXX and removes the folder when the program ends.
QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-custom-balance-XXXXXX"));
    return dir;
}

using balance_books::code;

struct Account {
    QString code, mastro, conto, level;
};

// Mastri 00001-00050, conti 00101-00550, sottoconti 01001-05500.
std::vector<Account> chart()
{
    std::vector<Account> accounts;
    // A mastro names itself as its mastro and has no conto.
    for (int m = 0; m < Mastri; ++m)
        accounts.push_back({code(1 + m), code(1 + m), QString(), QStringLiteral("m")});
    for (int c = 0; c < Conti; ++c)
        accounts.push_back({code(101 + c), code(1 + c % Mastri), code(101 + c), QStringLiteral("cc")});
    // Sottoconti are dealt out in turn, ten to a conto and nine conti to a mastro. For s = 457 the
    // conto index is 7, giving sottoconto 01458 under conto 00108 and mastro 00008.
    for (int s = 0; s < Sottoconti; ++s) {
        const int conto = s % Conti;
        accounts.push_back({code(1001 + s), code(1 + conto % Mastri), code(101 + conto), QStringLiteral("s")});
    }
    return accounts;
}

// The line depends on i alone, so both sides store the same journal.
JournalLineRecord lineOf(int i)
{
    JournalLineRecord line;
    const int entry = i / 2;
    // Dates rise with i and stay inside the year: the last entry, 99,999, is 363 days after 1
    // January, which is 30 December.
    line.RegistrationDate = QDate(2011, 1, 1).addDays(entry * 364 / (Lines / 2)).toString(QStringLiteral("yyyyMMdd"));
    // 7 shares no factor with 4,500, so the debit lines reach every sottoconto once in 4,500
    // entries. The credit line falls 13 codes further on: entry 1 debits 01008 and credits 01021.
    line.AccountCode = code(1001 + (entry * 7 + i % 2 * 13) % Sottoconti);
    (i % 2 == 0 ? line.Debit : line.Credit) = 100 + (i % 997) * 0.01;
    line.EntryNumber = QString::number(entry * 2 + 1);
    line.Description = QStringLiteral("Movimento numero %1").arg(entry);
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    line.JournalBookKey = line.RegistrationDate;
    line.EntryKind = QStringLiteral("mg");
    return line;
}

// Row n: every tenth a formula over the rows above, the others three items: a sottoconto, a conto
// and a mastro.
CustomBalanceSchemeRecord schemeRow(int row)
{
    CustomBalanceSchemeRecord record;
    record.Description = QStringLiteral("Riga %1").arg(row);
    if (row % 10 == 0) {
        // Row 20 sums B11:B19, so a formula never takes in an earlier formula row. Rows 991 to 999
        // have no total after them.
        record.Formula = QStringLiteral("Sum(B%1:B%2)").arg(row - 9).arg(row - 1);
        return record;
    }
    // Each item is a sign and a five-digit code, six characters in all, a width evaluate() depends
    // on. Row 1 gets +01005, -00102 and +00002.
    record.Items[1] = u'+' + code(1001 + row * 4 % Sottoconti);
    record.Items[2] = u'-' + code(101 + row % Conti);
    record.Items[3] = u'+' + code(1 + row % Mastri);
    return record;
}

// The scheme name also goes into the raw side's row keys, and the two dates must agree with the
// literals in Raw::evaluate(), or the sides would read different periods.
const CustomBalanceChoice Choice{QStringLiteral("Banca"), QStringLiteral("01/01/2011"), QStringLiteral("31/12/2011"),
                                 false, true, false};

// --- the engine ---

void openBooks()
{
    const auto putAccounts = [] {
        for (const Account& a : chart()) {
            AccountRecord& r = AccountArchive.Write;
            // The Write record is reused for each account, so it is cleared before the next one is
            // filled in.
            r.clear();
            r.Name = QStringLiteral("Conto ") + a.code;
            r.Level = a.level;
            r.MastroCode = a.mastro;
            r.ContoCode = a.conto;
            VmxPut(AccountArchive.Handle, a.code, r, WriteMode::Write);
        }
    };
    if (OpenBalanceBooks(disk().path(), Lines, putAccounts, lineOf)) {
        std::vector<CustomBalanceSchemeRecord> rows;
        // Rows count from 1 while the vector counts from 0, so row 1 is stored at index 0.
        for (int row = 1; row <= Rows; ++row)
            rows.push_back(schemeRow(row));
        WriteScheme(Choice.scheme, rows);
    }
}

// Opening the books stays outside the timed loop. Each iteration builds a new evaluation and an
// empty sheet, so nothing gathered by one is reused by the next.
void EngineCustomBalance(benchmark::State& state)
{
    openBooks();
    for (auto _ : state) {
        CustomBalanceEvaluation evaluation(Choice);
        sheet::SheetModel sheet;
        if (!evaluation.gather())
            state.SkipWithError("the journal could not be read");
        evaluation.fill(sheet);
        // The last row stands for the rest: its cell has text only if the filling got that far.
        if (sheet.cellText(Rows, 1).isEmpty())
            state.SkipWithError("not every row was written");
    }
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* account = nullptr;
    sqlite3_stmt* row = nullptr;

    Raw()
    {
        const bool create = balance_books::OpenRawBooks(disk().path(), db);
        if (create) {
            sqlite3_exec(db, "CREATE TABLE accounts(pk TEXT PRIMARY KEY, m1 TEXT, m6 TEXT, m7 TEXT, m17 TEXT);"
                             "CREATE TABLE cx(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT, items TEXT);",
                         nullptr, nullptr, nullptr);
            CreateRawJournalTable(db, 1);
            // One transaction holds all the inserts; otherwise SQLite would commit each row
            // separately.
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
            for (const Account& a : chart()) {
                // The order follows the table's columns, pk, m1, m6, m7, m17, so the level comes
                // before the conto, unlike in Account.
                const QByteArray texts[] = {a.code.toUtf8(), (QStringLiteral("Conto ") + a.code).toUtf8(), a.mastro.toUtf8(),
                                            a.level.toUtf8(), a.conto.toUtf8()};
                // SQLITE_TRANSIENT makes SQLite copy the text, since texts is gone after this pass
                // while the statement keeps its bindings.
                for (int t = 0; t < 5; ++t)
                    sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            sqlite3_prepare_v2(db, "INSERT INTO cx VALUES(?1, ?2, ?3, ?4)", -1, &insert, nullptr);
            for (int r = 1; r <= Rows; ++r) {
                const CustomBalanceSchemeRecord record = schemeRow(r);
                // The three items are joined without separators, as in "+01005-00102+00002" for
                // row 1. A formula row has an empty items text.
                const QByteArray texts[] = {SchemeRowKey(r, Choice.scheme).toUtf8(), record.Description.toUtf8(),
                                            record.Formula.toUtf8(),
                                            (record.Items[1] + record.Items[2] + record.Items[3]).toUtf8()};
                for (int t = 0; t < 4; ++t)
                    sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            InsertRawJournalLines(db, Lines, lineOf);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // Prepared only now because preparing needs the tables to exist. The columns read are
        // date, account, debit and credit.
        sqlite3_prepare_v2(db, "SELECT m1, m5, m6, m7 FROM mc WHERE m1 >= ?1 ORDER BY m1, pk", -1, &lines, nullptr);
        sqlite3_prepare_v2(db, "SELECT m6, m17 FROM accounts WHERE pk = ?1", -1, &account, nullptr);
        sqlite3_prepare_v2(db, "SELECT m1, m2, items FROM cx WHERE pk = ?1", -1, &row, nullptr);
    }
    ~Raw()
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        sqlite3_finalize(lines);
        sqlite3_finalize(account);
        sqlite3_finalize(row);
        sqlite3_close(db);
    }

    // Returns a copy, because SQLite's pointer is valid only until the statement is stepped or
    // reset.
    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    // mastro and conto are left as they were when the code is not found, so callers must test the
    // result before using them.
    bool lookUp(const QString& code, QString& mastro, QString& conto)
    {
        const QByteArray key = code.toUtf8();
        sqlite3_bind_text(account, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        const bool found = sqlite3_step(account) == SQLITE_ROW;
        if (found) {
            mastro = text(account, 0);
            conto = text(account, 1);
        }
        sqlite3_reset(account);
        return found;
    }

    // The rows' totals, in ten-thousandths.
    std::vector<qint64> evaluate()
    {
        // First sums per sottoconto, so that each account is looked up once instead of once per
        // journal line.
        QHash<QString, qint64> byAccount;
        sqlite3_bind_text(lines, 1, "20110101", -1, SQLITE_STATIC);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const QString date = text(lines, 0);
            // The query sets only the lower bound. Lines come in date order and yyyyMMdd text
            // sorts as dates do, so the first later date ends the reading.
            if (date > QLatin1String("20111231"))
                break;
            // Each amount becomes whole ten-thousandths before it is added, so the sums carry no
            // floating-point drift. A debit of 100 adds 1,000,000.
            byAccount[text(lines, 1)] += FourDecimalAmount::fromDouble(sqlite3_column_double(lines, 2)).units()
                                         - FourDecimalAmount::fromDouble(sqlite3_column_double(lines, 3)).units();
        }
        sqlite3_reset(lines);
        QHash<QString, qint64> amounts;
        QString mastro, conto;
        for (auto at = byAccount.cbegin(); at != byAccount.cend(); ++at) {
            if (!lookUp(at.key(), mastro, conto))
                continue;
            // A balance on 01008 is added to 01008, 00008 and 00108. This counts once per level
            // only because the journal posts to sottoconti alone; a mastro's own code would be
            // added twice.
            amounts[at.key()] += *at;
            amounts[mastro] += *at;
            amounts[conto] += *at;
        }
        std::vector<qint64> totals;
        for (int r = 1; r <= Rows; ++r) {
            const QByteArray key = SchemeRowKey(r, Choice.scheme).toUtf8();
            sqlite3_bind_text(row, 1, key.constData(), int(key.size()), SQLITE_STATIC);
            qint64 total = 0;
            if (sqlite3_step(row) == SQLITE_ROW) {
                const QString items = text(row, 2);
                // Steps through the text one item at a time: 18 characters give i = 0, 6 and 12. A
                // formula row gives no pass, and its total stays 0.
                for (qsizetype i = 0; i + 6 <= items.size(); i += 6) {
                    const QString item = items.mid(i, 6);
                    // The sign applies to the absolute balance, so "+" on a balance of -250 adds
                    // 250. The lookup only confirms the account exists; the mastro and conto it
                    // returns are not used here.
                    if (lookUp(item.mid(1), mastro, conto))
                        total += (item[0] == u'+' ? 1 : -1) * std::llabs(amounts.value(item.mid(1)));
                }
            }
            sqlite3_reset(row);
            totals.push_back(total);
        }
        return totals;
    }
};

void RawCustomBalance(benchmark::State& state)
{
    // Built before the loop, so filling the tables and preparing the statements are not timed.
    Raw raw;
    for (auto _ : state) {
        if (raw.evaluate().size() != std::size_t(Rows))
            state.SkipWithError("not every row was evaluated");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the application object, since Qt picks its platform plugin while constructing
    // it.
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAlternatingRounds(5, "EngineCustomBalance", EngineCustomBalance, "RawCustomBalance", RawCustomBalance);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These names must match the registered ones exactly, as the medians are looked up by them.
    const double engine = reporter.median("EngineCustomBalance"), raw = reporter.median("RawCustomBalance");
    if (engine > 0 && raw > 0)
        std::printf("Custom balance of %d rows over %d journal lines (medians): engine %.0f ms, raw SQLite %.0f ms; "
                    "engine / raw SQLite %.2f (round by round %.2f)\n",
                    Rows, Lines, engine, raw, engine / raw, reporter.medianRatio("EngineCustomBalance", "RawCustomBalance"));
    return 0;
}
