// Filling the asset picker's lines at a description in the middle of 200 and of 20,000 assets,
// against raw SQLite doing the same seek and reads of whole rows on a table with one column per
// member of the asset record and the same indexes. Both sides open and close their archive around
// the fill, as the picker does. The picker reads a bounded number of records, so both must take
// the same time whatever the number of assets. Prints the engine's time divided by raw SQLite's.
#include "assets/AssetPicker.h"
#include "BenchAssets.h"
#include "core/archives/ArchiveOpenClose.h"
#include "MedianReporter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Reads = 30;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-asset-picker-XXXXXX"));
    return dir;
}

// A text that falls between two descriptions in the middle, and the exact one in the middle.
QString middleText(int assets, bool exact)
{
    return exact ? BenchAssetDescription(assets / 2) : BenchAssetDescription(assets / 2) + u'x';
}

void makeAssets(int assets)
{
    MakeBenchAssets(disk().path(), assets < 1000 ? QStringLiteral("AA") : QStringLiteral("AB"), assets);
}

void EnginePicker(benchmark::State& state)
{
    const int assets = int(state.range(0));
    const bool exact = state.range(1) != 0;
    makeAssets(assets);
    const QString typed = middleText(assets, exact);
    for (auto _ : state) {
        if (AssetPickerLines(typed, Reads).size() != Reads + 1 + (exact ? 1 : 0))
            state.SkipWithError("the list is not full");
    }
}

// The opening and closing of the archive alone, the part of the fill that reads no asset.
void EngineOpenClose(benchmark::State& state)
{
    makeAssets(int(state.range(0)));
    for (auto _ : state) {
        OpenFixedAssetArchive();
        CloseFixedAssetArchive();
    }
}

// --- raw SQLite: one column per member of the asset record ---

QString rawPath(int assets)
{
    return disk().path() + QStringLiteral("/raw%1.db").arg(assets);
}

// Steps the statement to its end, reading every column of every row; returns the rows.
int readAll(sqlite3_stmt* s)
{
    int rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int col = 0; col < sqlite3_column_count(s); ++col)
            sqlite3_column_text(s, col);
        ++rows;
    }
    return rows;
}

// Opens the database, looks the text up, reads the rows after it, closes.
int rawPicker(const QString& path, const QByteArray& typed)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* equal = nullptr;
    sqlite3_stmt* after = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM assets WHERE m1 = ?1", -1, &equal, nullptr);
    sqlite3_prepare_v2(db, "SELECT * FROM assets WHERE m1 > ?1 ORDER BY m1 LIMIT ?2", -1, &after, nullptr);
    sqlite3_bind_text(equal, 1, typed.constData(), -1, SQLITE_STATIC);
    int lines = readAll(equal);
    sqlite3_bind_text(after, 1, typed.constData(), -1, SQLITE_STATIC);
    sqlite3_bind_int(after, 2, Reads + 1);
    lines += readAll(after);
    sqlite3_finalize(equal);
    sqlite3_finalize(after);
    sqlite3_close(db);
    return lines;
}

void RawPicker(benchmark::State& state)
{
    const int assets = int(state.range(0));
    const bool exact = state.range(1) != 0;
    MakeRawBenchAssets(rawPath(assets), assets);
    const QString path = rawPath(assets);
    const QByteArray typed = middleText(assets, exact).toUtf8();
    for (auto _ : state) {
        if (rawPicker(path, typed) != Reads + 1 + (exact ? 1 : 0))
            state.SkipWithError("the list is not full");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    constexpr int Rounds = 5;
    const int sizes[] = {200, 20000};
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        for (int assets : sizes) {
            for (int exact : {0, 1}) {
                const std::string suffix = SizeSuffix(assets) + (exact ? "_exact" : "_between");
                benchmark::RegisterBenchmark(("Engine" + suffix).c_str(), EnginePicker)->Args({assets, exact})->Iterations(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark(("Raw" + suffix).c_str(), RawPicker)->Args({assets, exact})->Iterations(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
            }
            benchmark::RegisterBenchmark(("EngineOpenClose_" + std::to_string(assets)).c_str(), EngineOpenClose)->Arg(assets)->Iterations(500)->UseRealTime()->Unit(benchmark::kMicrosecond);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int assets : sizes) {
        for (const char* at : {"_between", "_exact"}) {
            const std::string suffix = SizeSuffix(assets) + at;
            const double engine = reporter.median("Engine" + suffix);
            const double raw = reporter.median("Raw" + suffix);
            if (engine > 0 && raw > 0)
                std::printf("%d assets, text %s (medians): engine %.1f us, raw SQLite %.1f us; engine / raw SQLite %.2f\n", assets,
                            at + 1, engine, raw, engine / raw);
        }
        std::printf("%d assets: opening and closing the archive alone %.1f us\n", assets,
                    reporter.median("EngineOpenClose_" + std::to_string(assets)));
    }
    benchmark::Shutdown();
    return 0;
}
