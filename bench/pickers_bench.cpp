// Opening the customers' search picker positioned at a name in the middle of the chart, and one
// type-ahead keystroke (typed as the names are written, and in small letters), on charts of 500 and
// of 50,000 customers. Against raw SQLite doing the same
// index seek and reads of whole rows on a table with one column per member of the account record
// and the same indexes. Both must take the same time whatever the size of the chart: the picker
// reads a bounded number of records. Prints the engine's time divided by raw SQLite's per size.
#include "accounts/DescriptionTypeAhead.h"
#include "accounts/SearchPickers.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/windows/fields/KeyCodes.h"
#include "MedianReporter.h"
#include "RawAccountTable.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int ListLines = 30;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-pickers-XXXXXX"));
    return dir;
}

QString customerName(int i)
{
    return QStringLiteral("Cliente %1 Srl").arg(i, 6, 10, QChar(u'0'));
}

QString townOf(int i)
{
    return QStringLiteral("Comune %1").arg(i % 8000);
}

// The text typed before F5, and the three characters before a keystroke, in the middle of the chart.
QString middlePrefix(int customers)
{
    return customerName(customers / 2).left(12);
}

// --- the engine: the chart of accounts of a company and year ---

void openChart(int customers)
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(customers);
    const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
    if (!archive_files::exists(name)) {
        CreateArchive(name, ArchiveDefs::AccountArchive);
        VmxOpen(name, 0, 3, AccountArchive.Handle);
        VmxBeginWork();
        for (int i = 1; i <= customers; ++i) {
            AccountRecord& a = AccountArchive.Write;
            a.clear();
            a.Name = customerName(i);
            a.Town = townOf(i);
            a.MastroCode = QStringLiteral("00001");
            a.ContoCode = QStringLiteral("00005");
            a.Level = QStringLiteral("c");
            const QString code = QStringLiteral("%1").arg(50 + i, 5, 10, QChar(u'0'));
            a.SortKey = QStringLiteral("0000100005") + code;
            a.TypeTaggedName = u'c' + a.Name;
            a.GroupTaggedName = QStringLiteral("cf") + a.Name;
            VmxPut(AccountArchive.Handle, code, a, WriteMode::Write);
        }
        VmxCommitWork();
        VmxClose(AccountArchive.Handle);
    }
    VmxOpen(name, 0, 3, AccountArchive.Handle);
}

void EnginePicker(benchmark::State& state)
{
    const int customers = int(state.range(0));
    openChart(customers);
    const QString typed = middlePrefix(customers);
    for (auto _ : state) {
        const QStringList lines = SearchPickerLines(2, typed, ListLines);
        if (lines.size() != ListLines)
            state.SkipWithError("the list is not full");
    }
    VmxClose(AccountArchive.Handle);
}

void typeLastKey(benchmark::State& state, const QString& typed)
{
    for (auto _ : state) {
        TypedField field{typed.chopped(1), int(typed.size()) - 1, 0};
        int key = typed.back().unicode();
        DescriptionTypeAhead(field, key, TypeAhead::WholeChart);
        if (field.selLength == 0)
            state.SkipWithError("nothing was proposed");
    }
}

void EngineKeystroke(benchmark::State& state)
{
    const int customers = int(state.range(0));
    openChart(customers);
    typeLastKey(state, middlePrefix(customers));
    VmxClose(AccountArchive.Handle);
}

// The typed letters in another case than the names': the search passes over the names' case forms.
void EngineKeystrokeAnyCase(benchmark::State& state)
{
    const int customers = int(state.range(0));
    openChart(customers);
    typeLastKey(state, middlePrefix(customers).toLower());
    VmxClose(AccountArchive.Handle);
}

// --- raw SQLite: one column per member of the account record ---

struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* equalTagged = nullptr;
    sqlite3_stmt* afterTagged = nullptr;
    sqlite3_stmt* equalName = nullptr;
    sqlite3_stmt* afterName = nullptr;

    explicit Raw(int customers)
    {
        const QString path = disk().path() + QStringLiteral("/raw%1.db").arg(customers);
        if (OpenRawDatabase(path, db)) {
            CreateRawAccountTable(db);
            sqlite3_stmt* insert = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO accounts(pk, m1, m3, m6, m7, m17, m18, m58, m59) VALUES(?1, ?2, ?3, '00001', 'c', '00005', ?4, ?5, ?6)",
                               -1, &insert, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            for (int i = 1; i <= customers; ++i) {
                const QByteArray code = QByteArray::number(i + 50).rightJustified(5, '0');
                const QByteArray name = customerName(i).toUtf8();
                const QByteArray town = townOf(i).toUtf8();
                const QByteArray sort = "0000100005" + code;
                const QByteArray tagged = 'c' + name, group = "cf" + name;
                sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 3, town.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 4, sort.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 5, tagged.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(insert, 6, group.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_step(insert);
                sqlite3_reset(insert);
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_finalize(insert);
        }
        sqlite3_prepare_v2(db, "SELECT * FROM accounts WHERE m58 = ?1", -1, &equalTagged, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM accounts WHERE m58 > ?1 ORDER BY m58 LIMIT ?2", -1, &afterTagged, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM accounts WHERE m1 = ?1", -1, &equalName, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM accounts WHERE m1 > ?1 ORDER BY m1 LIMIT 1", -1, &afterName, nullptr);
    }
    ~Raw()
    {
        for (sqlite3_stmt* s : {equalTagged, afterTagged, equalName, afterName})
            sqlite3_finalize(s);
        sqlite3_close(db);
    }

    // Steps the statement to its end, reading every column of every row as text; returns the rows
    // and the first column 1 (the name) read.
    static int readAll(sqlite3_stmt* s, QString* firstName = nullptr)
    {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(s); ++col)
                sqlite3_column_text(s, col);
            if (rows == 0 && firstName)
                *firstName = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
            ++rows;
        }
        sqlite3_reset(s);
        return rows;
    }

    // The lookup of the tagged text, then the lines that follow it in the block, with the read
    // that ends the list.
    int picker(const QByteArray& key)
    {
        sqlite3_bind_text(equalTagged, 1, key.constData(), -1, SQLITE_STATIC);
        int lines = readAll(equalTagged);
        sqlite3_bind_text(afterTagged, 1, key.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_int(afterTagged, 2, ListLines + 1);
        lines += std::min(readAll(afterTagged), ListLines);
        return lines;
    }

    // The lookup of the typed text, then the one name after it.
    QString keystroke(const QByteArray& typed)
    {
        sqlite3_bind_text(equalName, 1, typed.constData(), -1, SQLITE_STATIC);
        readAll(equalName);
        sqlite3_bind_text(afterName, 1, typed.constData(), -1, SQLITE_STATIC);
        QString next;
        readAll(afterName, &next);
        return next;
    }
};

void RawPicker(benchmark::State& state)
{
    const int customers = int(state.range(0));
    Raw raw(customers);
    const QByteArray key = 'c' + middlePrefix(customers).toUtf8();
    for (auto _ : state) {
        if (raw.picker(key) != ListLines)
            state.SkipWithError("the list is not full");
    }
}

void RawKeystroke(benchmark::State& state)
{
    const int customers = int(state.range(0));
    Raw raw(customers);
    const QByteArray typed = middlePrefix(customers).toUtf8();
    for (auto _ : state) {
        if (!raw.keystroke(typed).startsWith(QString::fromUtf8(typed)))
            state.SkipWithError("nothing was proposed");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 5;
    const int sizes[] = {500, 50000};
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        for (int customers : sizes) {
            const std::string size = SizeSuffix(customers);
            const auto add = [&](const char* name, void (*run)(benchmark::State&), int iterations) {
                benchmark::RegisterBenchmark((name + size).c_str(), run)->Arg(customers)->Iterations(iterations)->UseRealTime()->Unit(benchmark::kMicrosecond);
            };
            add("EnginePicker", EnginePicker, 2000);
            add("RawPicker", RawPicker, 2000);
            add("EngineKeystroke", EngineKeystroke, 5000);
            add("EngineKeystrokeAnyCase", EngineKeystrokeAnyCase, 5000);
            add("RawKeystroke", RawKeystroke, 5000);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [what, rawWhat] : {std::pair{"Picker", "Picker"}, std::pair{"Keystroke", "Keystroke"}, std::pair{"KeystrokeAnyCase", "Keystroke"}}) {
        for (int customers : sizes) {
            const std::string suffix = SizeSuffix(customers);
            const double engine = reporter.median(std::string("Engine") + what + suffix);
            const double raw = reporter.median(std::string("Raw") + rawWhat + suffix);
            if (engine > 0 && raw > 0)
                std::printf("%s, %d customers (medians): engine %.1f us, raw SQLite %.1f us; engine / raw SQLite %.2f\n", what,
                            customers, engine, raw, engine / raw);
        }
    }
    benchmark::Shutdown();
    return 0;
}
