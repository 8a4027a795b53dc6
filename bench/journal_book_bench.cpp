// The journal book of the shared year of books (200,000 lines) laid out into the print control's
// pages (not rendered), with sheet numbers, against raw SQLite in the same run reading the same
// rows in the same order, each with its account's name (one read per account), into the same
// texts: each line's number, its two lines, the rule of each entry and the progressive totals.
// The sides take turns for several rounds; the ratio printed is the median of the rounds' ratios.
// Before the rounds the book's texts are checked against the raw side's, and each side runs once
// unmeasured (the first open of an archive in a run checks it). The run keeps large freed blocks
// for reuse as the program does from its start (KeepLargeBlocksForReuse).
#include "BookYear.h"
#include "GuiBenchmarkMain.h"
#include "KeepingPreview.h"
#include "MedianReporter.h"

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

void engine()
{
    JournalBookChoices choices;
    choices.fromDate = QStringLiteral("01/01/2011");
    choices.toDate = QStringLiteral("31/12/2011");
    choices.firstLine = 1;
    choices.options.sheetNumbers = true;
    choices.options.firstSheet = 1;
    choices.options.preview = true;
    PrintJournalBook(choices);
}

QString text(sqlite3_stmt* s, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)), sqlite3_column_bytes(s, column));
}

// The same rows in the order of registration date and document number, each account's name read
// once, into the same texts.
void raw(std::vector<QString>& texts)
{
    texts.clear();
    sqlite3* db = books().raw();
    sqlite3_stmt* lines = nullptr;
    sqlite3_stmt* account = nullptr;
    sqlite3_prepare_v2(db, "SELECT m1, m2, m3, m4, m5, m6, m7, m8, m9 FROM mc WHERE m12 >= ?1 ORDER BY m12, pk", -1, &lines, nullptr);
    sqlite3_prepare_v2(db, "SELECT name FROM accounts WHERE pk = ?1", -1, &account, nullptr);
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
            texts.push_back(rule);
            lastEntry = line.EntryNumber;
        }
        texts.push_back(QStringLiteral("%1 ").arg(++number, 7, 10, QChar(u'0')) + JournalPrintLineA(line));
        texts.push_back(JournalPrintLineB(line, *name));
    }
    sqlite3_reset(lines);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(lines);
    sqlite3_finalize(account);
    const QString pattern = QStringLiteral("####,###,##0.00");
    texts.push_back(QStringLiteral("Dare : ") + FormatAmount(debit, pattern));
    texts.push_back(QStringLiteral("Avere: ") + FormatAmount(credit, pattern));
}

std::vector<QString>& rawTexts()
{
    static std::vector<QString> texts;
    return texts;
}

// True when the book holds every raw text in order (headings and page rules between them).
bool sameTexts()
{
    preview().keep = true;
    engine();
    preview().keep = false;
    raw(rawTexts());
    const std::vector<QString>& expected = rawTexts();
    const std::size_t next = TextsHeldInOrder(preview().lines, expected);
    // The kept texts go now, not in the first measured round of the book.
    std::vector<QString>().swap(preview().lines);
    if (next == expected.size() && expected.size() > std::size_t(BookYear::Lines) * 2)
        return true;
    std::fprintf(stderr, "the journal book lacks raw text %zu of %zu: %s\n", next, expected.size(),
                 next < expected.size() ? expected[next].toUtf8().constData() : "");
    return false;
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
                raw(rawTexts());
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
