// The balance sheet from the journal lines of a year of 200,000 lines on 2,000 sottoconti (half of
// nature "p", half of nature "e", under 40 conti): both statements gathered and laid out to the
// finished page model. Against raw SQLite doing the same work: every line read in the order of the
// account card index (account and registration date), each account looked up once by its key,
// the lines summed per account by a map, the rows sorted by their keys, and each listed row's name
// and conto read again to make the same row texts. Prints the engine's time divided by raw
// SQLite's.
#include "BalanceBooks.h"
#include "GuiBenchmarkMain.h"
#include "MedianReporter.h"
#include "RawJournalTable.h"
#include "balance/BalanceSheetPrint.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Lines = 200'000;
constexpr int Sottoconti = 2'000;
constexpr int Conti = 40;

// Shared by the engine's archives and the raw database. It is removed at the end of the program,
// not of a round, so the journal is built once for each side.
QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-balance-XXXXXX"));
    return dir;
}

using balance_books::code;

struct Account {
    // An empty sortKey marks a conto. Both sides derive the level from it: "cc" without a key, "s"
    // with one.
    QString code, conto, nature, sortKey;
};

// Conti 00011-00050, sottoconti from 00100; the even conti are of the balance sheet.
std::vector<Account> chart()
{
    std::vector<Account> accounts;
    for (int c = 0; c < Conti; ++c)
        accounts.push_back({code(11 + c), code(11 + c), c % 2 == 0 ? QStringLiteral("p") : QStringLiteral("e"), QString()});
    for (int s = 0; s < Sottoconti; ++s) {
        const int conto = s % Conti;
        // The sort key joins three five-digit codes, so text order groups the accounts by its
        // first part, then by conto. For s = 57 the conto number is 17: nature "e", conto 00028
        // and the key 00002, 00028, 00157 run together. Even conto numbers get first parts 1 and
        // 3, odd ones 2 and 4, so the two natures never share one.
        accounts.push_back({code(100 + s), code(11 + conto), conto % 2 == 0 ? QStringLiteral("p") : QStringLiteral("e"),
                            code(1 + conto % 4) + code(11 + conto) + code(100 + s)});
    }
    return accounts;
}

JournalLineRecord lineOf(int i)
{
    JournalLineRecord line;
    const int entry = i / 4;
    // The last entry, 49,999, falls 49,999 * 364 / 50,000 = 363 days after 1 January, on 30
    // December, so the whole journal lies within the chosen period.
    line.RegistrationDate = QDate(2011, 1, 1).addDays(entry * 364 / (Lines / 4)).toString(QStringLiteral("yyyyMMdd"));
    // Each sottoconto gets exactly 100 lines. 7 and 2,000 share no factor, so in every 2,000
    // entries each of the four places visits each account once, and there are 25 such runs. Places
    // 0 and 2 are debits and 1 and 3 credits, which makes 50 of each.
    line.AccountCode = code(100 + (entry * 7 + i % 4) % Sottoconti);
    (i % 2 == 0 ? line.Debit : line.Credit) = 100 + (i % 997) * 0.01 + (i % 4 == 0 ? 0.5 : 0);
    line.EntryNumber = QString::number(entry * 4 + 1);
    line.Description = QStringLiteral("Movimento numero %1").arg(entry);
    line.AccountCardKey = line.AccountCode + line.RegistrationDate;
    line.JournalBookKey = line.RegistrationDate;
    line.EntryKind = QStringLiteral("mg");
    return line;
}

// Keeps nothing: the document is finished once the preview is asked for.
class NoPreview : public PreviewPresenter {
public:
    PrintOutcome present(PrintControl& control) override
    {
        // The page count is taken during the call and the document itself is not kept, so nothing
        // here depends on how long the document lives.
        pages = control.document().pageCount();
        return PrintOutcome::NotPrinted;
    }
    int pages = 0;
};

BalanceSheetChoice choice()
{
    BalanceSheetChoice chosen;
    chosen.fromJournal = true;
    // The choice takes dates as day/month/year, while the journal holds them as yyyyMMdd.
    chosen.from = QStringLiteral("01/01/2011");
    chosen.to = QStringLiteral("31/12/2011");
    chosen.printDate = QStringLiteral("31/12/2011");
    // With preview set, the finished document goes to the presenter, which is how NoPreview learns
    // the number of pages.
    chosen.preview = true;
    return chosen;
}

// --- the engine ---

void openBooks()
{
    OpenBalanceBooks(disk().path(), Lines, [] {
        for (const Account& a : chart()) {
            AccountRecord& r = AccountArchive.Write;
            r.clear();
            r.Name = QStringLiteral("Conto ") + a.code;
            r.Level = a.sortKey.isEmpty() ? QStringLiteral("cc") : QStringLiteral("s");
            r.Nature = a.nature;
            r.ContoCode = a.conto;
            r.SortKey = a.sortKey;
            VmxPut(AccountArchive.Handle, a.code, r, WriteMode::Write);
        }
        // Two more accounts, outside the generated codes and on the engine's side alone. No line
        // is posted to them, since lineOf starts at 00100.
        for (const QString& conto : {QStringLiteral("00005"), QStringLiteral("00006")}) {
            AccountArchive.Write.clear();
            AccountArchive.Write.Name = conto;
            AccountArchive.Write.Level = QStringLiteral("cc");
            AccountArchive.Write.ContoCode = conto;
            VmxPut(AccountArchive.Handle, conto, AccountArchive.Write, WriteMode::Write);
        }
    }, lineOf);
}

void EngineBalanceSheet(benchmark::State& state)
{
    openBooks();
    NoPreview preview;
    // The presenter is a global pointer to a local object, so it is taken back below before
    // preview goes out of scope.
    SetPreviewPresenter(&preview);
    for (auto _ : state) {
        // The page count guards against timing a sheet that reported success but was laid out
        // almost empty.
        if (!PrintBalanceSheet(choice()) || preview.pages < 4)
            state.SkipWithError("no whole balance sheet");
    }
    SetPreviewPresenter(nullptr);
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite ---

struct Raw {
    // Opened and prepared once per round, outside the measured loop.
    sqlite3* db = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* account = nullptr;

    Raw()
    {
        const bool create = balance_books::OpenRawBooks(disk().path(), db);
        if (create) {
            sqlite3_exec(db, "CREATE TABLE accounts(pk TEXT PRIMARY KEY, m1 TEXT, m7 TEXT, m8 TEXT, m17 TEXT, m18 TEXT);",
                         nullptr, nullptr, nullptr);
            // The 11 goes with m11, the column by which the journal query sorts.
            CreateRawJournalTable(db, 11);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO accounts VALUES(?1, ?2, ?3, ?4, ?5, ?6)", -1, &insert, nullptr);
            for (const Account& a : chart()) {
                // The texts stand in the order of the table's columns, since the loop binds them
                // by position, and SQLite counts parameters from 1.
                const QByteArray texts[] = {a.code.toUtf8(), (QStringLiteral("Conto ") + a.code).toUtf8(),
                                            a.sortKey.isEmpty() ? QByteArray("cc") : QByteArray("s"), a.nature.toUtf8(),
                                            a.conto.toUtf8(), a.sortKey.toUtf8()};
                for (int t = 0; t < 6; ++t)
                    sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
            InsertRawJournalLines(db, Lines, lineOf);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        // There is no WHERE clause: every line is read in the index order, and balanceSheet sorts
        // out the dates itself.
        sqlite3_prepare_v2(db, "SELECT m1, m5, m6, m7 FROM mc ORDER BY m11, pk", -1, &lines, nullptr);
        sqlite3_prepare_v2(db, "SELECT m1, m7, m8, m17, m18 FROM accounts WHERE pk = ?1", -1, &account, nullptr);
    }
    ~Raw()
    {
        sqlite3_finalize(lines);
        sqlite3_finalize(account);
        sqlite3_close(db);
    }

    static QString text(sqlite3_stmt* s, int col)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, col)), sqlite3_column_bytes(s, col));
    }

    struct Found {
        QString name, level, nature, conto, sortKey;
    };
    // Gives empty texts when the code is not in the chart. The columns are copied before the
    // reset, after which SQLite no longer offers them, and key lives past the step because it is
    // bound without a copy.
    Found lookUp(const QString& code)
    {
        const QByteArray key = code.toUtf8();
        sqlite3_bind_text(account, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        Found found;
        if (sqlite3_step(account) == SQLITE_ROW)
            found = {text(account, 0), text(account, 1), text(account, 2), text(account, 3), text(account, 4)};
        sqlite3_reset(account);
        return found;
    }

    struct Row {
        QString code, sortKey;
        // Debit less credit as a whole number of FourDecimalAmount units, so the sign tells the
        // side.
        qint64 units = 0;
    };

    // Both statements' row texts.
    std::vector<QString> balanceSheet()
    {
        // Index 0 holds the accounts of nature "p", index 1 all others. byCode finds an account's
        // row in the vector of the same index.
        std::vector<Row> statements[2];
        QHash<QString, std::size_t> byCode[2];
        QHash<QString, Found> accounts;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const QString date = text(lines, 0);
            // The dates have a fixed width with the year first, so comparing them as text compares
            // them as dates.
            if (date < QLatin1String("20110101") || date > QLatin1String("20111231") || !date.startsWith(QLatin1String("2011")))
                continue;
            const QString code = text(lines, 1);
            // The first line of an account looks it up and later lines take it from the map, which
            // makes 2,000 lookups for 200,000 lines.
            auto known = accounts.constFind(code);
            if (known == accounts.cend())
                known = accounts.insert(code, lookUp(code));
            // Only sottoconti carry balances into the statements; an account that is missing has
            // no level and is passed over as well.
            if (known->level != QLatin1String("s"))
                continue;
            const int statement = known->nature == QLatin1String("p") ? 0 : 1;
            auto at = byCode[statement].constFind(code);
            if (at == byCode[statement].cend()) {
                // The position is noted before the row is added, and it stays right when the
                // vector grows and moves its rows.
                at = byCode[statement].insert(code, statements[statement].size());
                statements[statement].push_back({code, known->sortKey, 0});
            }
            // Each amount becomes a whole number before it is added, so no rounding of doubles
            // builds up over an account's 100 lines.
            statements[statement][*at].units += FourDecimalAmount::fromDouble(sqlite3_column_double(lines, 2)).units()
                                                - FourDecimalAmount::fromDouble(sqlite3_column_double(lines, 3)).units();
        }
        sqlite3_reset(lines);
        std::vector<QString> texts;
        QHash<QString, QString> contoNames;
        for (std::vector<Row>& rows : statements) {
            // The heading logic below relies on this order: the accounts of one conto have to
            // stand together, or its name would be written more than once.
            std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.sortKey < b.sortKey; });
            // Side 0 lists the debit balances and side 1 the credit balances. An account that
            // comes to zero is on neither.
            for (int side = 0; side < 2; ++side) {
                // Starts afresh for each side, so a conto with accounts on both sides is named on
                // both.
                QString lastConto;
                for (const Row& row : rows) {
                    if (side == 0 ? row.units <= 0 : row.units >= 0)
                        continue;
                    // The account is already in the map, but this second read is part of the work
                    // being compared. Taking it from the map would make the raw side do less.
                    const Found found = lookUp(row.code);
                    if (found.conto != lastConto) {
                        lastConto = found.conto;
                        // A conto's name is looked up once and kept for both sides and both
                        // statements.
                        auto name = contoNames.constFind(found.conto);
                        if (name == contoNames.cend())
                            name = contoNames.insert(found.conto, lookUp(found.conto).name);
                        texts.push_back(*name);
                    }
                    // Credit balances are negative in units and are turned round, so both sides
                    // show positive amounts.
                    const FourDecimalAmount shown = FourDecimalAmount::fromUnits(side == 0 ? row.units : -row.units);
                    texts.push_back(found.name.leftJustified(30)
                                    + FormatFourDecimalAmount(shown, QStringLiteral("####,###,##0.00")).rightJustified(15));
                }
            }
        }
        return texts;
    }
};

void RawBalanceSheet(benchmark::State& state)
{
    Raw raw;
    for (auto _ : state) {
        // The conto names come on top of the account rows, so this is a lower bound and not an
        // exact count.
        if (raw.balanceSheet().size() < std::size_t(Sottoconti))
            state.SkipWithError("not every account was listed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the application object, because Qt picks its platform when that is
    // constructed.
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAlternatingRounds(5, "EngineBalanceSheet", EngineBalanceSheet, "RawBalanceSheet", RawBalanceSheet);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EngineBalanceSheet"), raw = reporter.median("RawBalanceSheet");
    // The ratio needs a time from both sides, and one may be left out by a benchmark filter.
    if (engine > 0 && raw > 0)
        std::printf("Balance sheet of %d journal lines (medians): engine %.0f ms, raw SQLite %.0f ms; engine / raw SQLite %.2f "
                    "(round by round %.2f)\n",
                    Lines, engine, raw, engine / raw, reporter.medianRatio("EngineBalanceSheet", "RawBalanceSheet"));
    return 0;
}
