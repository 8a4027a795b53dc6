// The account cards over the report benchmarks' year of 200,000 journal lines on 2,000 accounts,
// the sottoconti of one block in four customers (480 customers holding about a quarter of the
// lines) and one line in twelve on a busy bank account (16,666 lines), each against raw SQLite in
// the same run doing the same work; raw SQLite keeps the same rows in one file beside them, with an
// index on the account names and one on the account-card key (account, then registration date).
// - The cards of "Tutti i clienti" printed for the whole year into the print control's pages (laid
//   out, not rendered), against the same rows read raw in the same order into the same texts laid
//   out into the same pages: the chart in name order, and for each customer its journal lines in
//   the order of the account-card index, the two lines of each with the running balance after it,
//   then the card's totals, each card on pages of its own under its page heading.
// - The card on screen of the busy account and of a quiet one (a sottoconto of about a hundred
//   lines) from the year's first day, one card after another as the card window fills them: the
//   rows of the account's lines in the order of the account-card index, against the same members
//   of the same lines read raw in the same order into the same rows.
// The sides take turns, the first in turn from round to round; each ratio printed is the median
// of the rounds' ratios. Before the rounds both sides' pages and rows are checked line by line
// against each other and each side runs once unmeasured (the first open of an archive in a run
// checks it).
#include "books/AccountCard.h"
#include "books/AccountCardPrint.h"
#include "core/ProgramMemory.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/money/Money.h"
#include "GuiBenchmarkMain.h"
#include "JournalYear.h"
#include "MedianReporter.h"
#include "core/print/PrintControl.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "core/text/SignPositionText.h"
#include "KeepingPreview.h"

#include <QGuiApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace journal_year;

constexpr int CustomerEvery = 4;  // the sottoconti of one block in four are customers
constexpr int BusyEvery = 12;     // one line in twelve is the bank's
const QString YearStart = QStringLiteral("20110101");

QTemporaryDir& folder()
{
    static QTemporaryDir dir(BenchFolderPattern(QStringLiteral("bench-account-cards")));
    return dir;
}

// The year status a card reads: no opening entry made.
void writeYearStatus()
{
    const QString name = ArchiveFullName(ArchiveDefs::YearStatusArchive);
    CreateArchive(name, ArchiveDefs::YearStatusArchive);
    VmxOpen(name, 0, 3, YearStatusArchive.Handle);
    VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), YearStatusRecord{}, WriteMode::Insert);
}

// The same reads as the print's: the chart by name, each customer's lines by the account-card key.
class RawCards {
public:
    explicit RawCards(sqlite3* db) : m_db(db)
    {
        sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS ix_name ON accounts(name, pk); CREATE INDEX IF NOT EXISTS ix11 ON mc(m11, pk);",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "SELECT pk, name, level, opening, debit, credit, balance FROM accounts ORDER BY name, pk", -1, &m_chart,
                           nullptr);
        sqlite3_prepare_v2(db, "SELECT m1, m2, m3, m4, m5, m6, m7, m9, m13 FROM mc WHERE m11 >= ?1 ORDER BY m11, pk", -1, &m_lines,
                           nullptr);
    }
    ~RawCards()
    {
        sqlite3_finalize(m_chart);
        sqlite3_finalize(m_lines);
    }

    // Every customer's card for the year: its line pairs and totals, on pages of its own.
    void print()
    {
        const QString fromDate = QStringLiteral("01/01/2011"), toDate = QStringLiteral("31/12/2011");
        const QString from = QStringLiteral("20110101"), to = QStringLiteral("20111231"), yearStart = QStringLiteral("20110101");
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString rule(96, QChar(0x00AF));
        AccountRecord account;
        ReportSequence report(true, [&](int page) {
            const QString pageText = (page == 1 ? QStringLiteral("Pag.") : QStringLiteral("Pag. ")) + SignPositionText(page);
            return QStringList{rule,
                               QStringLiteral("Data: ") + today + QString(22, u' ') + QStringLiteral("SCHEDA CONTABILE") + QString(6, u' ')
                                   + QStringLiteral("Dalla data: ") + fromDate + QString(6, u' ') + pageText,
                               CompanyArchive.Read.Name.left(40).leftJustified(40) + QString(20, u' ') + QStringLiteral("Alla  data: ") + toDate,
                               QStringLiteral("Conto: ") + account.Name,
                               rule,
                               QStringLiteral("Data reg.    N. e data doc.   Prot."),
                               QStringLiteral("           Descrizione movimento                          Dare          Avere           Saldo"),
                               QStringLiteral(" ")};
        }, rule);
        report.keepPagesOnThePaper();
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        JournalLineRecord line;
        int cards = 0;
        while (sqlite3_step(m_chart) == SQLITE_ROW) {
            if (text(m_chart, 2) != QLatin1String("c"))
                continue;
            const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(m_chart, 0)), sqlite3_column_bytes(m_chart, 0));
            account.Name = text(m_chart, 1);
            account.OpeningBalance = sqlite3_column_double(m_chart, 3);
            account.ProgressiveDebit = sqlite3_column_double(m_chart, 4);
            account.ProgressiveCredit = sqlite3_column_double(m_chart, 5);
            account.ClosingBalance = sqlite3_column_double(m_chart, 6);
            if (cards++ == 0)
                report.begin();
            else
                report.restartPages();
            Money running = Money::fromDouble(account.OpeningBalance), debit, credit;
            sqlite3_bind_text(m_lines, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            while (sqlite3_step(m_lines) == SQLITE_ROW) {
                if (QByteArrayView(sqlite3_column_text(m_lines, 4), sqlite3_column_bytes(m_lines, 4)) != code)
                    break;
                readLineHead(m_lines, 0, line);
                line.Description = text(m_lines, 7);
                line.EntryKind = text(m_lines, 8);
                const Money lineDebit = Money::fromDouble(line.Debit), lineCredit = Money::fromDouble(line.Credit);
                if (line.RegistrationDate >= yearStart)
                    running += lineDebit - lineCredit;
                if (line.RegistrationDate > to || line.RegistrationDate < from)
                    continue;
                report.printItem(AccountCardLinePair(line, running));
                debit += lineDebit;
                credit += lineCredit;
            }
            sqlite3_reset(m_lines);
            report.printBlock(AccountCardTotals(account, debit, credit));
        }
        sqlite3_reset(m_chart);
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (cards == 0)
            report.begin();
        report.finish({}, ReportSequence::Totals::WithoutClosingRule);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_chart = nullptr;
    sqlite3_stmt* m_lines = nullptr;
};

// The same read as the card window's fill: the account's lines by the account-card key from the
// date, the members the rows hold.
class RawScreenCard {
public:
    explicit RawScreenCard(sqlite3* db)
    {
        sqlite3_prepare_v2(db, "SELECT pk, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10 FROM mc WHERE m11 >= ?1 ORDER BY m11, pk", -1,
                           &m_lines, nullptr);
    }
    ~RawScreenCard() { sqlite3_finalize(m_lines); }

    JournalListRows list(const QString& code, const QString& fromYmd)
    {
        JournalListRows rows;
        const QByteArray account = code.toUtf8(), from = (code + fromYmd).toUtf8();
        sqlite3_bind_text(m_lines, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        JournalLineRecord line;
        while (sqlite3_step(m_lines) == SQLITE_ROW) {
            if (QByteArrayView(sqlite3_column_text(m_lines, 5), sqlite3_column_bytes(m_lines, 5)) != account)
                break;
            readLineHead(m_lines, 1, line);
            if (line.RegistrationDate < fromYmd)
                continue;
            line.EntryNumber = text(m_lines, 8);
            line.Description = text(m_lines, 9);
            line.OpenItemReference = text(m_lines, 10);
            JournalListRow row = JournalListRowOf(text(m_lines, 0), line);
            row.accountCode = code;
            rows.push_back(std::move(row));
        }
        sqlite3_reset(m_lines);
        return rows;
    }

private:
    sqlite3_stmt* m_lines = nullptr;
};

struct Run {
    std::unique_ptr<Books> books;
    std::unique_ptr<RawCards> raw;
    std::unique_ptr<RawScreenCard> rawScreen;
    KeepingPreview preview;
    QString busy, quiet;
};

Run& run()
{
    static Run r;
    return r;
}

void enginePrint()
{
    PrintAccountCards({.accounts = CardAccounts::AllCustomers,
                       .accountName = {},
                       .fromDate = QStringLiteral("01/01/2011"),
                       .toDate = QStringLiteral("31/12/2011"),
                       .preview = true});
}

void rawPrint()
{
    run().raw->print();
}

// The rows a card window shows, each as its cells and the keys it holds.
QStringList shownRows(const JournalListRows& rows)
{
    QStringList shown;
    for (const JournalListRow& row : rows)
        shown += row.key + u' ' + AccountCardCells(row).join(u'|') + u' ' + row.entryNumber + u' ' + row.openItemReference;
    return shown;
}

void engineBusy()
{
    benchmark::DoNotOptimize(ListAccountCard(run().busy, YearStart));
}
void rawBusy()
{
    benchmark::DoNotOptimize(run().rawScreen->list(run().busy, YearStart));
}
void engineQuiet()
{
    benchmark::DoNotOptimize(ListAccountCard(run().quiet, YearStart));
}
void rawQuiet()
{
    benchmark::DoNotOptimize(run().rawScreen->list(run().quiet, YearStart));
}

// Both sides laid out the same pages; the lines of the cards, 0 when they differ.
std::size_t samePages()
{
    Run& r = run();
    r.preview.keep = true;
    enginePrint();
    const std::vector<QString> cards = std::move(r.preview.lines);
    rawPrint();
    r.preview.keep = false;
    const bool same = SameDocument("the cards", cards, r.preview.lines);
    std::vector<QString>().swap(r.preview.lines);
    return same ? cards.size() : 0;
}

// Both sides listed the same rows of the account's card; their number, 0 when they differ.
std::size_t sameRows(const QString& code)
{
    const QStringList engine = shownRows(ListAccountCard(code, YearStart));
    const QStringList raw = shownRows(run().rawScreen->list(code, YearStart));
    if (engine != raw || engine.isEmpty()) {
        std::fprintf(stderr, "the card of %s differs: %lld rows against %lld raw\n", qPrintable(code), static_cast<long long>(engine.size()), static_cast<long long>(raw.size()));
        return 0;
    }
    return std::size_t(engine.size());
}

struct Case {
    const char* name;
    void (*engine)();
    void (*raw)();
    int rounds;
};
const Case Cases[] = {{"AllCustomersCards", enginePrint, rawPrint, 7}, {"BusyCard", engineBusy, rawBusy, 15}, {"QuietCard", engineQuiet, rawQuiet, 31}};

std::string sideName(const Case& c, bool engine)
{
    return std::string(c.name) + (engine ? "/engine" : "/raw");
}

void registerSide(const Case& c, bool engine)
{
    benchmark::RegisterBenchmark(sideName(c, engine).c_str(), [c, engine](benchmark::State& state) {
        for (auto _ : state)
            (engine ? c.engine : c.raw)();
    })->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenUnlessNamed();
    KeepLargeBlocksForReuse();  // as the program does at start
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int lines = qEnvironmentVariableIsSet("ACCOUNT_CARDS_LINES") ? qEnvironmentVariableIntValue("ACCOUNT_CARDS_LINES") : 200'000;
    Run& r = run();
    r.books = std::make_unique<Books>(lines, folder().path(), CustomerEvery, BusyEvery);
    r.books->use();
    writeYearStatus();
    r.raw = std::make_unique<RawCards>(r.books->db);
    r.rawScreen = std::make_unique<RawScreenCard>(r.books->db);
    r.busy = r.books->chart.busyAccount();
    r.quiet = r.books->chart.sottoconto(1);
    SetPreviewPresenter(&r.preview);
    const std::size_t printed = samePages();
    const std::size_t busyRows = sameRows(r.busy), quietRows = sameRows(r.quiet);
    if (printed == 0 || busyRows == 0 || quietRows == 0)
        return 1;
    std::printf("%zu lines of %d customers' cards; %zu rows of the busy card, %zu of the quiet one\n", printed,
                r.books->chart.accounts / 50 / CustomerEvery * 48, busyRows, quietRows);
    for (const Case& c : Cases)
        for (int round = 0; round < c.rounds; ++round) {
            registerSide(c, round % 2 == 0);
            registerSide(c, round % 2 != 0);
        }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-18s %8s %10s %10s %8s\n", "", "lines", "engine ms", "raw ms", "ratio");
    for (const Case& c : Cases)
        std::printf("%-18s %8d %10.2f %10.2f %8.2f\n", c.name, lines, reporter.median(sideName(c, true)), reporter.median(sideName(c, false)),
                    reporter.medianRatio(sideName(c, true), sideName(c, false)));
    std::fflush(stdout);
    SetPreviewPresenter(nullptr);
    VmxClose(YearStatusArchive.Handle);
    r.rawScreen.reset();
    r.raw.reset();
    r.books.reset();
    benchmark::Shutdown();
    return 0;
}
