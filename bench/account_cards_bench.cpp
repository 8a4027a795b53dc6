// The cards of "Tutti i clienti" printed for the whole year into the print control's pages (laid
// out, not rendered), against raw SQLite in the same run reading the same rows in the same order
// into the same texts laid out into the same pages: the chart in name order, and for each
// customer its journal lines in the order of the account-card index (account, then registration
// date), the two lines of each with the running balance after it, then the card's totals, each
// card on pages of its own under its page heading. The books are the report benchmarks' year of
// 200,000 journal lines on 2,000 accounts, the sottoconti of one block in four customers (480
// customers holding a quarter of the lines); raw SQLite keeps the same rows in one file beside
// them, with an index on the account names and one on the account-card key. The sides take turns,
// the first in turn from round to round; the ratio printed is the median of the rounds' ratios.
// Before the rounds both sides' pages are checked line by line against each other and each side
// runs once unmeasured (the first open of an archive in a run checks it).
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

constexpr int Rounds = 7;
constexpr int CustomerEvery = 4;  // the sottoconti of one block in four are customers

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
                line.RegistrationDate = text(m_lines, 0);
                line.DocumentNumber = text(m_lines, 1);
                line.DocumentDate = text(m_lines, 2);
                line.VatProtocol = text(m_lines, 3);
                line.Debit = sqlite3_column_double(m_lines, 5);
                line.Credit = sqlite3_column_double(m_lines, 6);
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

struct Run {
    std::unique_ptr<Books> books;
    std::unique_ptr<RawCards> raw;
    KeepingPreview preview;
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

// Both sides laid out the same pages; the lines of the cards, 0 when they differ.
std::size_t sameTexts()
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

const char* sideName(bool engine)
{
    return engine ? "AllCustomersCards/engine" : "AllCustomersCards/raw";
}

void registerSide(bool engine)
{
    benchmark::RegisterBenchmark(sideName(engine), [engine](benchmark::State& state) {
        for (auto _ : state) {
            if (engine)
                enginePrint();
            else
                rawPrint();
        }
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
    r.books = std::make_unique<Books>(lines, folder().path(), CustomerEvery);
    r.books->use();
    writeYearStatus();
    r.raw = std::make_unique<RawCards>(r.books->db);
    SetPreviewPresenter(&r.preview);
    const std::size_t printed = sameTexts();
    if (printed == 0)
        return 1;
    std::printf("%zu lines of %d customers' cards\n", printed, r.books->chart.accounts / 50 / CustomerEvery * 48);
    for (int round = 0; round < Rounds; ++round) {
        registerSide(round % 2 == 0);
        registerSide(round % 2 != 0);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median(sideName(true)), raw = reporter.median(sideName(false));
    std::printf("\n%-18s %8s %10s %10s %8s\n", "", "lines", "engine ms", "raw ms", "ratio");
    std::printf("%-18s %8d %10.1f %10.1f %8.2f\n", "AllCustomersCards", lines, engine, raw,
                reporter.medianRatio(sideName(true), sideName(false)));
    std::fflush(stdout);
    SetPreviewPresenter(nullptr);
    VmxClose(YearStatusArchive.Handle);
    r.raw.reset();
    r.books.reset();
    benchmark::Shutdown();
    return 0;
}
