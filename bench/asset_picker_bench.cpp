// Filling the asset picker's lines at a description in the middle of 200 and of 20,000 assets,
// against raw SQLite doing the same seek and reads of whole rows on a table with one column per
// member of the asset record and the same indexes. Both sides open and close their archive around
// the fill, as the picker does. The picker reads a bounded number of records, so both must take
// the same time whatever the number of assets. Prints the engine's time divided by raw SQLite's.
#include "assets/AssetPicker.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "MedianReporter.h"
#include "RawAccountTable.h"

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

QString description(int i)
{
    return QStringLiteral("Bene %1").arg(i, 6, 10, QChar(u'0'));
}

// A text that falls between two descriptions in the middle, and the exact one in the middle.
QString middleText(int assets, bool exact)
{
    return exact ? description(assets / 2) : description(assets / 2) + u'x';
}

// An asset with a whole plan of ten years, as stored.
FixedAssetRecord sampleAsset(int i)
{
    FixedAssetRecord a;
    a.Description = description(i);
    a.Category = QStringLiteral("Automezzi");
    a.AssetClass = QStringLiteral("Classe 1");
    a.DepreciationPercent = 10;
    a.PurchaseDate = QStringLiteral("15/03/2011");
    a.Cost = a.ToDepreciate = 1000;
    a.LastPlanRow = 9;
    for (std::size_t r = 0; r < 10; ++r) {
        a.PlanYear[r] = std::int16_t(2011 + r);
        a.PlanCost[r] = 1000;
        a.PlanOrdinaryRate[r] = a.PlanTotalRate[r] = 10;
        a.PlanOrdinaryQuota[r] = a.PlanTotalQuota[r] = 100;
    }
    return a;
}

void makeAssets(int assets)
{
    DataPath = disk().path() + u'/';
    CompanyCode = assets < 1000 ? QStringLiteral("AA") : QStringLiteral("AB");
    const QString name = ArchiveFullName(ArchiveDefs::FixedAssetArchive);
    if (QFile::exists(name + QStringLiteral(".ISD")))
        return;
    CreateArchive(name, ArchiveDefs::FixedAssetArchive);
    VmxOpen(name, 0, 3, FixedAssetArchive.Handle);
    VmxBeginWork();
    for (int i = 1; i <= assets; ++i)
        VmxPut(FixedAssetArchive.Handle, QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), sampleAsset(i), WriteMode::Write);
    VmxCommitWork();
    VmxClose(FixedAssetArchive.Handle);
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

void makeRaw(int assets)
{
    sqlite3* db = nullptr;
    if (!OpenRawDatabase(rawPath(assets), db)) {
        sqlite3_close(db);
        return;
    }
    CreateRawTable(db, "assets", FixedAssetRecord::Spec);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO assets(pk, m1, m2, m3, m4, m6, m7, m9, m10, m17, m18, m19, m21, m22, m25) "
                           "VALUES(?1, ?2, 'Automezzi', 'Classe 1', 10, '15/03/2011', 1000, 1000, 9, ?3, ?4, ?5, ?5, ?6, ?6)",
                       -1, &insert, nullptr);
    // The plan arrays as the text of their 61 slots, as long as the record's.
    const auto slotText = [](const QByteArray& first, int used) {
        QByteArray text;
        for (int r = 0; r < 61; ++r)
            text += (r < used ? first : QByteArray("0")) + ',';
        return text;
    };
    const QByteArray years = slotText("2011", 10), costs = slotText("1000", 10), rates = slotText("10", 10), quotas = slotText("100", 10);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 1; i <= assets; ++i) {
        const QByteArray key = QByteArray::number(i).rightJustified(5, '0');
        const QByteArray name = description(i).toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, years.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, costs.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, rates.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, quotas.constData(), -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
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
    makeRaw(assets);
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
                const std::string suffix = "_" + std::to_string(assets) + (exact ? "_exact" : "_between");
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
            const std::string suffix = "_" + std::to_string(assets) + at;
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
