// Keystrokes in the agenda: 1,000 characters typed at the end of a day holding five pages of
// formatted text, each keystroke storing the whole day at once (its plain text and its RTF) as the
// agenda does. Against raw SQLite writing the same 1,000 records, one committed transaction each,
// with the same journal and synchronous setting. Prints the time per keystroke and the ratio.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/richtext/RtfWriter.h"
#include "MedianReporter.h"
#include "office/agenda/Diary.h"
#include "office/windows/AGENDA.h"
#include "core/dates/DayNumbers.h"
#include "core/dates/Today.h"
#include "shell/StartupValues.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

// Both the iterations of a run and the number of prepared records, so each raw write has the
// record of its own keystroke.
constexpr int Keystrokes = 1000;
// The sentence is 51 characters long with its final space and is typed over and over, so 1,000
// keystrokes make 19 whole copies and the first 31 characters of another.
const QString Typed = QStringLiteral("Telefonare al commercialista per la dichiarazione. ");

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-agenda-XXXXXX"));
    return dir;
}

// Five pages of text at ten points: paragraphs in turn bold, italic, coloured, centred.
void fillFivePages(QTextDocument& document)
{
    QTextCursor cursor(&document);
    for (int paragraph = 0; paragraph < 110; ++paragraph) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(10);
        // The four looks follow paragraph % 4: 0 is bold, 1 italic, 2 blue and 3 centred, then 4
        // is bold again.
        format.setFontWeight(paragraph % 4 == 0 ? QFont::Bold : QFont::Normal);
        format.setFontItalic(paragraph % 4 == 1);
        if (paragraph % 4 == 2)
            format.setForeground(QColor(0, 0, 160));
        QTextBlockFormat block;
        block.setAlignment(paragraph % 4 == 3 ? Qt::AlignHCenter : Qt::AlignLeft);
        // A new document already holds one empty block. The first paragraph takes that block over;
        // inserting one there would leave a blank line at the top.
        if (paragraph > 0)
            cursor.insertBlock(block, format);
        else
            cursor.setBlockFormat(block);
        cursor.insertText(QStringLiteral("Paragrafo %1: scadenze, appuntamenti e note della giornata, con i clienti da "
                                         "richiamare e i pagamenti da controllare in banca.")
                              .arg(paragraph + 1),
                          format);
    }
}

// Starts the sentence again when it runs out: keystroke 51 types the same "T" as keystroke 0.
QChar typedAt(int i)
{
    return Typed.at(i % Typed.size());
}

void EngineKeystrokes(benchmark::State& state)
{
    // The round number gives each run a data folder of its own, so every round starts from the
    // same five pages and not from text typed in an earlier one.
    DataPath = disk().path() + QStringLiteral("/engine%1/").arg(state.range(0));
    QDir().mkpath(DataPath);
    CurrentUser = QStringLiteral("amministratore");
    const int day = DayNumber(Today());
    {
        // The day is stored and the diary closed before the window is made, so this preparation
        // stays out of the timed loop.
        OpenDiary();
        QTextDocument document;
        fillFivePages(document);
        StoreDiaryDay(day, document.toPlainText(), QString::fromLatin1(WriteRtf(document)));
        CloseDiary();
    }
    AGENDA window;
    window.show();
    auto* editor = window.findChild<QTextEdit*>(QStringLiteral("RichTextBox1"));
    // With the cursor at the end, each keystroke appends, as the prepared records of the raw side
    // do.
    editor->moveCursor(QTextCursor::End);
    int i = 0;
    for (auto _ : state) {
        const QChar c = typedAt(i++);
        // The event carries no key code, only its text, which is what the editor inserts.
        // sendEvent returns after the press has been handled, so the work done in handling it
        // falls inside the measured iteration.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
    }
    // 1000 % 51 is 31, so the text must end with "Telefonare al commercialista pe".
    if (!editor->toPlainText().endsWith(Typed.left(Keystrokes % Typed.size())))
        state.SkipWithError("the keystrokes did not reach the editor");
    window.close();
    state.SetItemsProcessed(state.iterations());
}

// The records the agenda stores, keystroke by keystroke, made before the timing.
const std::vector<std::pair<QByteArray, QByteArray>>& records()
{
    // Built on the first call and kept for the whole run; main makes that call before any
    // benchmark starts.
    static const std::vector<std::pair<QByteArray, QByteArray>> made = [] {
        std::vector<std::pair<QByteArray, QByteArray>> all;
        QTextDocument document;
        fillFivePages(document);
        QTextCursor cursor(&document);
        cursor.movePosition(QTextCursor::End);
        for (int i = 0; i < Keystrokes; ++i) {
            cursor.insertText(QString(typedAt(i)));
            // Each entry is the whole day after keystroke i, so the first one already holds the
            // first typed character.
            all.emplace_back(document.toPlainText().toUtf8(), WriteRtf(document));
        }
        return all;
    }();
    return made;
}

void RawKeystrokes(benchmark::State& state)
{
    const auto& all = records();
    sqlite3* db = nullptr;
    // A new database for each round, so the CREATE TABLE below does not meet a table from an
    // earlier one.
    const QString path = disk().path() + QStringLiteral("/raw%1.db").arg(state.range(0));
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No transaction is opened anywhere in this function, so SQLite commits each write by itself,
    // with the syncs that FULL asks for.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA mmap_size=0;"
                 "CREATE TABLE diary(pk TEXT PRIMARY KEY, m1 TEXT, m2 TEXT);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO diary(pk, m1, m2) VALUES(?1, ?2, ?3)", -1, &put, nullptr);
    // The key is the same for every keystroke, so the table keeps one row, replaced each time.
    const QByteArray key = DiaryDayKey(DayNumber(Today()), QStringLiteral("amministratore")).toUtf8();
    int i = 0;
    for (auto _ : state) {
        const auto& [plain, rich] = all[std::size_t(i++ % Keystrokes)];
        // SQLITE_STATIC makes SQLite read these bytes in place without a copy. The key and the
        // prepared records both outlive the step.
        sqlite3_bind_text(put, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 2, plain.constData(), int(plain.size()), SQLITE_STATIC);
        sqlite3_bind_text(put, 3, rich.constData(), int(rich.size()), SQLITE_STATIC);
        if (sqlite3_step(put) != SQLITE_DONE)
            state.SkipWithError("write failed");
        // The statement must be reset before the next iteration can bind new values to it.
        sqlite3_reset(put);
    }
    // sqlite3_close refuses to close a connection that still has a statement, so the statement
    // goes first.
    sqlite3_finalize(put);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is constructed, so it is set before that.
    // A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    records();
    // The two sides take turns, so that other work on the shared disk weighs on both alike.
    constexpr int Rounds = 3;
    for (int round = 1; round <= Rounds; ++round) {
        // Arg(round) is the number each side reads as state.range(0) to name its files. The fixed
        // iteration count makes one iteration one keystroke, so the reported microseconds are per
        // keystroke.
        benchmark::RegisterBenchmark("EngineKeystrokes", EngineKeystrokes)->Arg(round)->Iterations(Keystrokes)->UseRealTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("RawKeystrokes", RawKeystrokes)->Arg(round)->Iterations(Keystrokes)->UseRealTime()->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engine = reporter.median("EngineKeystrokes"), raw = reporter.median("RawKeystrokes");
    // A side without a time, as when a filter leaves it out, would make the ratio meaningless, so
    // nothing is printed.
    if (engine > 0 && raw > 0)
        std::printf("\ntime per keystroke (medians): agenda %.0f us, raw SQLite %.0f us; agenda / raw SQLite %.2f\n", engine,
                    raw, engine / raw);
    benchmark::Shutdown();
    return 0;
}
