// The journal's lists and prints and the chart print on one fixture, a year of journal lines over a
// chart of a hundredth as many accounts, at 50,000, 100,000 and 200,000 lines, each against raw
// SQLite doing the same reads into the same texts in the same run:
// - journal view: the rows of the whole year in the order of the registration-date index, each
//   with its account's code and name (one chart read per account), as the view's fill reads them;
// - journal review: the window filled and its first screen drawn, against the same rows read raw
//   and the review texts of as many rows as the list shows;
// - the review's first screen against the view's (both windows filled and drawn);
// - journal print: the whole year laid out into the print control's pages (not rendered), against
//   the same rows read raw in the same order into the same texts (the two lines of each journal
//   line, the rule before each entry, the totals) laid out into the same pages;
// - control print: the same in line-number order;
// - chart print by mastro: both passes over the sort key laid out, against the same two passes
//   read raw into the same lines and pages.
// Raw SQLite keeps each journal line in a table with one column per member and the same indexes,
// the chart likewise, in one file of the same folder. The sides take turns, several rounds; the
// ratios printed are the medians of the rounds' ratios, the growth the ratio of the engine's
// medians at twice the lines. Before the rounds, each print's pages are checked line by line
// against the raw side's, and each side runs once unmeasured (the first open of an archive in a
// run checks it).
// The run keeps large freed blocks for reuse as the program does from its start
// (KeepLargeBlocksForReuse); the faults counter is the memory a side took from the system anew.
// Options: --sizes=50000,100000 (lines of the fixtures), --rounds=N.
#include "accounts/ChartPrint.h"
#include "core/ProgramMemory.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/PrintControl.h"
#include "core/print/PrintSettings.h"
#include "core/print/ReportPreview.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/lists/LongListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "journal/JournalListLayouts.h"
#include "journal/JournalListRows.h"
#include "journal/JournalPrint.h"
#include "journal/windows/AMC.h"
#include "journal/windows/VMC.h"
#include "GuiBenchmarkMain.h"
#include "MedianReporter.h"
#include "JournalYear.h"
#include "KeepingPreview.h"
#include "RawChartPrint.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace journal_year;

std::vector<int> Sizes = {50'000, 100'000, 200'000};
int Rounds = 5;
// The rows a list shows on its first screen, for the raw side of the review.
constexpr int ScreenRows = 30;

QTemporaryDir& folder()
{
    static QTemporaryDir dir(BenchFolderPattern(QStringLiteral("bench-journal-reports")));
    return dir;
}

// --- raw SQLite ---

// The same reads as the engine's: the journal in the order of an index, each account read once
// by code.
class RawJournal {
public:
    explicit RawJournal(sqlite3* db) : m_db(db)
    {
        sqlite3_prepare_v2(db, "SELECT * FROM mc WHERE m12 >= ?1 ORDER BY m12, pk", -1, &m_byDate, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM mc ORDER BY pk", -1, &m_byNumber, nullptr);
        sqlite3_prepare_v2(db, "SELECT pk, name FROM accounts WHERE pk = ?1", -1, &m_account, nullptr);
    }
    ~RawJournal()
    {
        sqlite3_finalize(m_byDate);
        sqlite3_finalize(m_byNumber);
        sqlite3_finalize(m_account);
    }

    // Every line in date order (or line-number order) into `line`, with its key, code and name of
    // its account, until `visit` returns false.
    template <class Visit> void scan(bool byDate, Visit visit)
    {
        QHash<QByteArray, std::pair<QString, QString>> accounts;
        sqlite3_stmt* s = byDate ? m_byDate : m_byNumber;
        sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
        if (byDate)
            sqlite3_bind_text(s, 1, "2011", -1, SQLITE_STATIC);
        JournalLineRecord line;
        while (sqlite3_step(s) == SQLITE_ROW) {
            readLineHead(s, 1, line);
            const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(s, 5)), sqlite3_column_bytes(s, 5));
            line.EntryNumber = text(s, 8);
            line.Description = text(s, 9);
            line.OpenItemReference = text(s, 10);
            line.EntryKind = text(s, 13);
            auto found = accounts.constFind(code);
            if (found == accounts.cend()) {
                std::pair<QString, QString> named;
                sqlite3_bind_text(m_account, 1, code.constData(), int(code.size()), SQLITE_STATIC);
                if (sqlite3_step(m_account) == SQLITE_ROW)
                    named = {text(m_account, 0), text(m_account, 1)};
                sqlite3_reset(m_account);
                found = accounts.insert(code, named);
            }
            if (!visit(text(s, 0), line, found->first, found->second))
                break;
        }
        sqlite3_reset(s);
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }

    // The rows of the journal lists, as the engine's fill makes them.
    void fill(JournalRangeRows& rows)
    {
        rows.clear();
        QHash<QString, int> accounts;
        QString lastEntry = QStringLiteral("0");
        scan(true, [&](const QString& key, const JournalLineRecord& line, const QString& code, const QString& name) {
            if (line.EntryNumber != lastEntry) {
                rows.addSeparator();
                lastEntry = line.EntryNumber;
            }
            auto account = accounts.constFind(code);
            if (account == accounts.cend())
                account = accounts.insert(code, rows.addAccount({code, name}));
            rows.addLine(key, line, *account);
            return true;
        });
    }

    // The journal print (or the control print) laid out: the page heading, the rule before each
    // entry, the two lines of each journal line, and the totals.
    void print(bool control)
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString rule(99, u'-');
        const QString title = control ? QString(22, u' ') + QStringLiteral("CONTROLLO PRIMA NOTA") + QString(28, u' ')
                                      : QString(27, u' ') + QStringLiteral("PRIMA NOTA") + QString(33, u' ');
        ReportSequence report(true, [&](int page) {
            return QStringList{rule,
                               QStringLiteral("Data: ") + today + title + QStringLiteral("Pag. ") + u' ' + QString::number(page),
                               CompanyArchive.Read.Name,
                               rule,
                               control ? QStringLiteral("N.    Data reg.    N. e data doc.   Prot.") : QStringLiteral("Data reg.    N. e data doc.   Prot."),
                               QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere")};
        }, rule);
        report.begin();
        QString lastEntry = QStringLiteral("0");
        Money debit, credit;
        scan(!control, [&](const QString& key, const JournalLineRecord& line, const QString&, const QString& name) {
            if (line.EntryNumber != lastEntry) {
                report.printLine(rule);
                lastEntry = line.EntryNumber;
            }
            report.printItem({JournalPrintLineA(line, control ? key : QString()), JournalPrintLineB(line, name)});
            debit += Money::fromDouble(line.Debit);
            credit += Money::fromDouble(line.Credit);
            return true;
        });
        QStringList totals;
        if (!control) {
            const QString pattern = QStringLiteral("####,###,##0.00");
            const QString period = FormatAmount(debit, pattern);
            totals = {rule, QStringLiteral("Totali periodo     ") + QString(period.size(), u' ') + QStringLiteral("Totali progressivi "),
                      QStringLiteral("Dare : ") + period + QStringLiteral("            Dare : ") + FormatAmount(debit, pattern),
                      QStringLiteral("Avere: ") + FormatAmount(credit, pattern) + QStringLiteral("            Avere: ")
                          + FormatAmount(credit, pattern)};
        }
        report.finish(totals);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_byDate = nullptr;
    sqlite3_stmt* m_byNumber = nullptr;
    sqlite3_stmt* m_account = nullptr;
};

// --- the sides ---

struct Windows {
    AMC review;
    VMC view;
    LongListControl* reviewList = nullptr;
    ListViewControl* viewList = nullptr;

    Windows()
    {
        for (QWidget* window : {static_cast<QWidget*>(&review), static_cast<QWidget*>(&view)}) {
            window->findChild<MaskedEdit*>(QStringLiteral("text1"))->setText(QStringLiteral("01/01/2011"));
            window->findChild<MaskedEdit*>(QStringLiteral("text2"))->setText(QStringLiteral("31/12/2011"));
            window->show();
        }
        reviewList = review.findChild<LongListControl*>(QStringLiteral("List1"));
        viewList = view.findChild<ListViewControl*>(QStringLiteral("XPLV1"));
    }
    void fillReview()
    {
        review.FillJournalReviewList();
        reviewList->repaint();
    }
    void fillView()
    {
        view.FillJournalView();
        viewList->repaint();
    }
};

struct Run {
    std::unique_ptr<Books> books;
    std::unique_ptr<RawJournal> raw;
    std::unique_ptr<RawChartPrint> chart;
    std::unique_ptr<Windows> windows;
    JournalRangeRows engineRows, rawRows;
    std::vector<QString> texts;
};

std::map<int, Run>& runs()
{
    static std::map<int, Run> all;
    return all;
}

Run& at(int size)
{
    Run& run = runs()[size];
    run.books->use();
    return run;
}

using Side = void (*)(Run&);

void engineView(Run& r)
{
    ListJournalRange(QStringLiteral("20110101"), QStringLiteral("20111231"), QStringLiteral("tt"), 364, r.engineRows);
}
void rawView(Run& r)
{
    r.raw->fill(r.rawRows);
}
void engineReview(Run& r)
{
    r.windows->fillReview();
}
void rawReview(Run& r)
{
    r.raw->fill(r.rawRows);
    for (int i = 0; i < ScreenRows; ++i) {
        const JournalListRow row = r.rawRows[std::size_t(i)];
        r.texts.push_back(JournalReviewRowText(row, row.entryNumber));
    }
    r.texts.clear();
}
void engineViewScreen(Run& r)
{
    r.windows->fillView();
}
void enginePrint(Run&)
{
    PrintJournal({QStringLiteral("01/01/2011"), QStringLiteral("31/12/2011"), QStringLiteral("tt"), true});
}
void rawPrint(Run& r)
{
    r.raw->print(false);
}
void engineControl(Run&)
{
    PrintJournalControl(QString(), true);
}
void rawControl(Run& r)
{
    r.raw->print(true);
}
void engineChart(Run&)
{
    PrintChartOfAccounts({.byMastro = true, .preview = true});
}
void rawChart(Run& r)
{
    r.chart->print();
}

struct Measure {
    const char* name;
    Side engine;
    Side raw;  // the view's first screen for the review's first screen
    const char* against;
    // Times each side runs in a measurement: a print of a few milliseconds is timed over several.
    int iterations = 1;
};

const Measure Measures[] = {
    {"JournalView", engineView, rawView, "raw SQLite"},
    {"ReviewFill", engineReview, rawReview, "raw SQLite"},
    {"ReviewFirstScreen", engineReview, engineViewScreen, "the view's first screen"},
    {"JournalPrint", enginePrint, rawPrint, "raw SQLite"},
    {"ControlPrint", engineControl, rawControl, "raw SQLite"},
    {"ChartPrint", engineChart, rawChart, "raw SQLite", 20},
};

std::string nameOf(const Measure& m, int size, bool engine)
{
    return std::string(m.name) + "/" + std::to_string(size) + (engine ? "/engine" : "/other");
}

void registerSide(const Measure& m, int size, bool engine)
{
    const Side side = engine ? m.engine : m.raw;
    const int iterations = m.iterations;
    benchmark::RegisterBenchmark(nameOf(m, size, engine).c_str(), [side, size, iterations](benchmark::State& state) {
        Run& r = at(size);
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        for (auto _ : state)
            side(r);
        getrusage(RUSAGE_SELF, &after);
        // Memory the side took from the system again, page by page.
        state.counters["faults"] = double(after.ru_minflt - before.ru_minflt) / iterations;
    })->Iterations(iterations)->UseRealTime()->Unit(benchmark::kMillisecond);
}

// Both sides of every print lay out the same pages.
bool checkTexts(int size)
{
    Run& r = at(size);
    KeepingPreview keeping;
    keeping.keep = true;
    SetPreviewPresenter(&keeping);
    bool same = true;
    const struct {
        const char* what;
        Side engine;
        Side raw;
    } prints[] = {{"journal print", enginePrint, rawPrint}, {"control print", engineControl, rawControl}, {"chart print", engineChart, rawChart}};
    for (const auto& print : prints) {
        print.engine(r);
        const std::vector<QString> engine = std::move(keeping.lines);
        print.raw(r);
        const std::string what = std::string(print.what) + " of " + std::to_string(size) + " lines";
        same = SameDocument(what.c_str(), engine, keeping.lines) && same;
    }
    SetPreviewPresenter(nullptr);
    engineView(r);
    rawView(r);
    same = same && r.engineRows.size() == r.rawRows.size() && r.engineRows.back().accountName == r.rawRows.back().accountName;
    return same;
}

} // namespace

// Takes this benchmark's own options out of the arguments.
void takeOptions(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        if (option.startsWith(QLatin1String("--sizes="))) {
            Sizes.clear();
            for (const QString& size : option.mid(8).split(u',', Qt::SkipEmptyParts))
                Sizes.push_back(size.toInt());
        } else if (option.startsWith(QLatin1String("--rounds="))) {
            Rounds = std::max(option.mid(9).toInt(), 1);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
}

int main(int argc, char** argv)
{
    takeOptions(argc, argv);
    KeepLargeBlocksForReuse();  // as the program does at start
    DrawOffscreenUnlessNamed();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (int size : Sizes) {
        Run& run = runs()[size];
        run.books = std::make_unique<Books>(size, folder().path());
        run.books->use();
        run.raw = std::make_unique<RawJournal>(run.books->db);
        run.chart = std::make_unique<RawChartPrint>(run.books->db);
        run.windows = std::make_unique<Windows>();
        if (!checkTexts(size)) {
            runs().clear();  // the windows go before the application
            return 1;
        }
        for (const Measure& m : Measures) {
            m.engine(run);
            m.raw(run);
        }
    }
    for (int round = 0; round < Rounds; ++round) {
        for (int size : Sizes) {
            for (const Measure& m : Measures) {
                // The sides take turns, the first in turn from round to round.
                registerSide(m, size, round % 2 == 0);
                registerSide(m, size, round % 2 != 0);
            }
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-18s %8s %10s %10s %8s %8s  against\n", "", "lines", "engine ms", "other ms", "ratio", "growth");
    for (const Measure& m : Measures) {
        double before = 0;
        for (int size : Sizes) {
            const double engine = reporter.median(nameOf(m, size, true)), other = reporter.median(nameOf(m, size, false));
            const double ratio = reporter.medianRatio(nameOf(m, size, true), nameOf(m, size, false));
            char growth[16] = "";
            if (before > 0)
                std::snprintf(growth, sizeof growth, "%.2f", engine / before);
            std::printf("%-18s %8d %10.1f %10.1f %8.2f %8s  %s\n", m.name, size, engine, other, ratio, growth, m.against);
            before = engine;
        }
    }
    std::fflush(stdout);
    runs().clear();
    benchmark::Shutdown();
    return 0;
}
