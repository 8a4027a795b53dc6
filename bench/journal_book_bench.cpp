// The journal book of the shared year of books (200,000 lines) laid out into the print control's
// pages (not rendered), with sheet numbers, against raw SQLite in the same run reading the same
// rows in the same order, each with its account's name (one read per account), into the same
// texts (each line's number, its two lines, the rule of each entry and the progressive totals)
// laid out into the same pages on the books' frame. The sides take turns for several rounds; the
// ratio printed is the median of the rounds' ratios. Before the rounds the book's pages are
// checked line by line against the raw side's, and each side runs once unmeasured (the first open
// of an archive in a run checks it). The run keeps large freed blocks for reuse as the program
// does from its start (KeepLargeBlocksForReuse).
#include "BookYear.h"
#include "GuiBenchmarkMain.h"
#include "KeepingPreview.h"
#include "MedianReporter.h"

#include "books/BookFrame.h"
#include "books/JournalBook.h"
#include "core/ProgramMemory.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportPreview.h"
#include "journal/JournalPrint.h"

#include <QHash>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Rounds = 7;

BookYear& books()
{
    return RunBookYear(QStringLiteral("journal-book"));
}

KeepingPreview& preview()
{
    static KeepingPreview kept;
    return kept;
}

BookOptions bookOptions()
{
    BookOptions options;
    options.sheetNumbers = true;
    options.firstSheet = 1;
    options.preview = true;
    return options;
}

void engine()
{
    JournalBookChoices choices;
    choices.fromDate = QStringLiteral("01/01/2011");
    choices.toDate = QStringLiteral("31/12/2011");
    choices.firstLine = 1;
    choices.options = bookOptions();
    PrintJournalBook(choices);
}

QString text(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// The same rows in the order of registration date and document number, each account's name read
// once, into the same texts on the same pages.
void raw()
{
    sqlite3* db = books().raw();
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* account = nullptr;
    sqlite3_prepare_v2(db, "SELECT m1, m2, m3, m4, m5, m6, m7, m8, m9 FROM mc WHERE m12 >= ?1 ORDER BY m12, pk", -1, &lines, nullptr);
    sqlite3_prepare_v2(db, "SELECT name FROM accounts WHERE pk = ?1", -1, &account, nullptr);
    BookFrame frame(JournalBookLayout, bookOptions(), QStringLiteral("GIORNALE CONTABILITA'"),
                    {QStringLiteral("Numero  Data reg.    N. e data doc.   Prot."),
                     QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere")});
    frame.begin();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(lines, 1, "2011", -1, SQLITE_STATIC);
    QHash<QByteArray, QString> names;
    const QString rule(99, u'-');
    QString lastEntry = QStringLiteral("0");
    Money debit, credit;
    int number = 0;
    JournalLineRecord line;
    while (sqlite3_step(lines) == SQLITE_ROW) {
        line.RegistrationDate = text(lines, 0);
        line.DocumentNumber = text(lines, 1);
        line.DocumentDate = text(lines, 2);
        line.VatProtocol = text(lines, 3);
        const QByteArray code(reinterpret_cast<const char*>(sqlite3_column_text(lines, 4)), sqlite3_column_bytes(lines, 4));
        line.Debit = sqlite3_column_double(lines, 5);
        line.Credit = sqlite3_column_double(lines, 6);
        line.EntryNumber = text(lines, 7);
        line.Description = text(lines, 8);
        auto name = names.constFind(code);
        if (name == names.cend()) {
            sqlite3_bind_text(account, 1, code.constData(), int(code.size()), SQLITE_STATIC);
            name = names.insert(code, sqlite3_step(account) == SQLITE_ROW ? text(account, 0) : QString());
            sqlite3_reset(account);
        }
        debit += Money::fromDouble(line.Debit);
        credit += Money::fromDouble(line.Credit);
        if (line.EntryNumber != lastEntry) {
            frame.report().printLine(rule);
            lastEntry = line.EntryNumber;
        }
        frame.report().printItem({QStringLiteral("%1 ").arg(++number, 7, 10, QChar(u'0')) + JournalPrintLineA(line), JournalPrintLineB(line, *name)});
    }
    sqlite3_reset(lines);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(lines);
    sqlite3_finalize(account);
    const QString pattern = QStringLiteral("####,###,##0.00");
    frame.startTotals();
    frame.finish({QStringLiteral("Totali progressivi "), QStringLiteral("Dare : ") + FormatAmount(debit, pattern),
                  QStringLiteral("Avere: ") + FormatAmount(credit, pattern)},
                 false);
}

// True when both sides laid out the same pages.
bool sameTexts()
{
    preview().keep = true;
    engine();
    const std::vector<QString> book = std::move(preview().lines);
    raw();
    preview().keep = false;
    const bool same = SameDocument("the journal book", book, preview().lines) && book.size() > std::size_t(BookYear::Lines) * 2;
    // The kept texts go now, not in the first measured round of the book.
    std::vector<QString>().swap(preview().lines);
    return same;
}

std::string nameOf(bool engineSide)
{
    return engineSide ? "JournalBook/engine" : "JournalBook/raw";
}

void registerSide(bool engineSide)
{
    benchmark::RegisterBenchmark(nameOf(engineSide).c_str(), [engineSide](benchmark::State& state) {
        for (auto _ : state) {
            if (engineSide)
                engine();
            else
                raw();
        }
    })->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    KeepLargeBlocksForReuse();  // as the program does at start
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    SetPreviewPresenter(&preview());
    books().use();
    if (!sameTexts())
        return 1;
    for (int round = 0; round < Rounds; ++round) {
        // The sides take turns, the first in turn from round to round.
        registerSide(round % 2 == 0);
        registerSide(round % 2 != 0);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-12s %8s %10s %10s %8s\n", "", "lines", "engine ms", "raw ms", "ratio");
    std::printf("%-12s %8d %10.1f %10.1f %8.2f\n", "JournalBook", BookYear::Lines, reporter.median(nameOf(true)), reporter.median(nameOf(false)),
                reporter.medianRatio(nameOf(true), nameOf(false)));
    SetPreviewPresenter(nullptr);
    benchmark::Shutdown();
    return 0;
}
