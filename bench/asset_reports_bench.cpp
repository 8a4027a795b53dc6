// The yearly depreciation summary by category and the asset list laid out in the page model (no
// rendering) over 20,000 assets with ten-row plans, against raw SQLite holding the same members
// (one column each, the plan arrays as their 61 slots' text) and reading the same rows in the same
// description order, decoding the plan slots it needs and adding the same quotas in the same fixed
// point, with the summary's groups and lines built alike and the list's lines laid out into the same
// pages. Before the rounds the two summaries and the two lists are checked line by line.
// Prints each engine time divided by raw SQLite's, of the medians and round by round (bound 1.3).
#include "assets/AssetList.h"
#include "assets/DepreciationSummary.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportPreview.h"
#include "GuiBenchmarkMain.h"
#include "KeepingPreview.h"
#include "MedianReporter.h"
#include "RawAccountTable.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int Assets = 20000;
constexpr int Year = 2015;
constexpr int Categories = 40;

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-asset-reports-XXXXXX"));
    return dir;
}

// Descriptions out of key order, so that the index order is not the order of the records.
QString description(int i)
{
    return QStringLiteral("Bene %1").arg((i * 7919) % 100003, 6, 10, QChar(u'0'));
}

QString category(int i)
{
    return QStringLiteral("Categoria %1").arg(i % Categories);
}

FixedAssetRecord sampleAsset(int i)
{
    FixedAssetRecord a;
    a.Description = description(i);
    a.Category = category(i);
    a.AssetClass = QStringLiteral("Classe %1").arg(i % 7);
    a.AssetNotes = i % 3 == 0 ? QStringLiteral("Nota del bene %1").arg(i) : QString();
    a.Disposed = std::int16_t(i % 50 == 0);
    a.DepreciationPercent = 10;
    a.PurchaseDate = QStringLiteral("15/03/2011");
    a.Cost = a.ToDepreciate = 1000 + i % 1000;
    a.LastPlanRow = 9;
    for (std::size_t r = 0; r < 10; ++r) {
        a.PlanYear[r] = std::int16_t(2011 + r);
        a.PlanCost[r] = a.Cost;
        a.PlanOrdinaryRate[r] = a.PlanTotalRate[r] = 10;
        a.PlanOrdinaryQuota[r] = a.PlanTotalQuota[r] = a.Cost / 10;
        a.PlanPosted[r] = std::int16_t(2011 + int(r) <= Year);
    }
    return a;
}

void makeAssets()
{
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2015");
    CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
    const QString name = ArchiveFullName(ArchiveDefs::FixedAssetArchive);
    if (archive_files::exists(name))
        return;
    CreateArchive(name, ArchiveDefs::FixedAssetArchive);
    VmxOpen(name, 0, 3, FixedAssetArchive.Handle);
    VmxBeginWork();
    for (int i = 1; i <= Assets; ++i)
        VmxPut(FixedAssetArchive.Handle, QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), sampleAsset(i), WriteMode::Write);
    VmxCommitWork();
    VmxClose(FixedAssetArchive.Handle);
}

SummaryRequest summaryRequest()
{
    return {Year, SummaryGrouping::ByCategory, false};
}

void EngineSummary(benchmark::State& state)
{
    makeAssets();
    for (auto _ : state) {
        const std::optional<QStringList> lines = DepreciationSummaryLines(summaryRequest());
        if (!lines || lines->size() != Categories + 2)
            state.SkipWithError("the summary failed");
    }
}

AssetListChoices listChoices()
{
    AssetListChoices choices;
    choices.filter.withDisposed = true;
    choices.notes = true;
    return choices;
}

// The list laid out, its lines when asked for; false when it failed.
bool engineList(std::vector<QString>* lines = nullptr)
{
    ReportSequence report = AssetListReport(false);
    const bool laidOut = LayOutAssetList(listChoices(), report) && ReportPrintControl().documentPageCount() >= Assets / 60;
    if (laidOut && lines)
        *lines = DocumentLines(ReportPrintControl().document());
    report.abandon();
    return laidOut;
}

void EngineList(benchmark::State& state)
{
    makeAssets();
    for (auto _ : state) {
        if (!engineList())
            state.SkipWithError("the list failed");
    }
}

// --- raw SQLite: one column per member, the plan arrays as their slots' text ---

QString rawPath()
{
    return disk().path() + QStringLiteral("/raw.db");
}

QByteArray planSlots(const std::function<QByteArray(int)>& slot)
{
    QByteArray text;
    for (int r = 0; r < 61; ++r)
        text += slot(r) + ',';
    return text;
}

void makeRaw()
{
    sqlite3* db = nullptr;
    if (!OpenRawDatabase(rawPath(), db)) {
        sqlite3_close(db);
        return;
    }
    CreateRawTable(db, "assets", FixedAssetRecord::Spec);
    // Every member the engine's record holds, the plan arrays with all their slots.
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO assets(pk, m1, m2, m3, m4, m6, m7, m9, m10, m11, m13, m17, m18, m19, m20, m21, m22, m23, m24, "
                           "m25, m26, m27) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 9, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, "
                           "?20, ?21)", -1, &insert, nullptr);
    const QByteArray zeros = planSlots([](int) { return QByteArray("0"); });
    const QByteArray noTexts(61, ',');
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 1; i <= Assets; ++i) {
        const FixedAssetRecord a = sampleAsset(i);
        const auto doubles = [&](const std::array<double, 61>& values) {
            return planSlots([&](int r) { return QByteArray::number(values[std::size_t(r)], 'g', 17); });
        };
        const auto integers = [&](const std::array<std::int16_t, 61>& values) {
            return planSlots([&](int r) { return QByteArray::number(values[std::size_t(r)]); });
        };
        const QByteArray texts[] = {QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')).toUtf8(), a.Description.toUtf8(), a.Category.toUtf8(),
                                    a.AssetClass.toUtf8(), a.PurchaseDate.toUtf8(), a.AssetNotes.toUtf8()};
        const QByteArray arrays[] = {integers(a.PlanYear), doubles(a.PlanCost), doubles(a.PlanOrdinaryRate), zeros,
                                     doubles(a.PlanTotalRate), doubles(a.PlanOrdinaryQuota), zeros, zeros,
                                     doubles(a.PlanTotalQuota), noTexts, integers(a.PlanPosted)};
        for (int t = 0; t < 4; ++t)
            sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 5, a.DepreciationPercent);
        sqlite3_bind_text(insert, 6, texts[4].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 7, a.Cost);
        sqlite3_bind_double(insert, 8, a.ToDepreciate);
        sqlite3_bind_text(insert, 9, texts[5].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 10, a.Disposed);
        for (int t = 0; t < 11; ++t)
            sqlite3_bind_text(insert, t + 11, arrays[t].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// The first `count` slots of an array column.
template <class T>
void readSlots(sqlite3_stmt* statement, int column, int count, T* into, T (*convert)(const char*, char**))
{
    const char* at = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    for (int r = 0; r < count && at && *at; ++r) {
        char* end = nullptr;
        into[r] = convert(at, &end);
        at = *end == ',' ? end + 1 : end;
    }
}

double toDouble(const char* at, char** end)
{
    return std::strtod(at, end);
}

long toLong(const char* at, char** end)
{
    return std::strtol(at, end, 10);
}

QString columnText(sqlite3_stmt* statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
}

// Reads the rows in description order and hands each to `row`.
void rawScan(const char* sql, const std::function<void(sqlite3_stmt*)>& row)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(rawPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* scan = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &scan, nullptr);
    while (sqlite3_step(scan) == SQLITE_ROW)
        row(scan);
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

// The summary's lines from the raw rows: the groups, the dash line and the total.
QStringList rawSummary()
{
    const auto amount = [](FourDecimalAmount a) { return FormatFourDecimalAmount(a, QStringLiteral("###,###,##0.00")).rightJustified(14); };
    QHash<QString, std::size_t> groupOf;
    std::vector<std::pair<QString, FourDecimalAmount>> groups;
    // Every plan row of the year counts, booked or not: the booked flags are not read.
    rawScan("SELECT m2, m10, m17, m25 FROM assets ORDER BY m1", [&](sqlite3_stmt* s) {
        const int rows = sqlite3_column_int(s, 1) + 1;
        std::array<long, 61> years{};
        std::array<double, 61> quotas{};
        readSlots(s, 2, rows, years.data(), toLong);
        readSlots(s, 3, rows, quotas.data(), toDouble);
        FourDecimalAmount sum;
        bool counted = false;
        for (int r = 0; r < rows; ++r) {
            if (years[std::size_t(r)] == Year) {
                sum += FourDecimalAmount::fromDouble(quotas[std::size_t(r)]);
                counted = true;
            }
        }
        if (!counted)
            return;
        const QString key = columnText(s, 0);
        const QString upper = key.toUpper();
        auto at = groupOf.constFind(upper);
        if (at == groupOf.constEnd()) {
            at = groupOf.insert(upper, groups.size());
            groups.emplace_back(key, FourDecimalAmount());
        }
        groups[at.value()].second += sum;
    });
    QStringList lines;
    FourDecimalAmount total;
    for (const auto& [name, sum] : groups) {
        lines << name.left(31).leftJustified(31) + amount(sum);
        total += sum;
    }
    lines << QString(31, u' ') + QString(14, u'-') << QStringLiteral("Totale") + QString(25, u' ') + amount(total);
    return lines;
}

void RawSummary(benchmark::State& state)
{
    makeRaw();
    for (auto _ : state) {
        if (rawSummary().size() != Categories + 2)
            state.SkipWithError("the raw summary failed");
    }
}

// The list laid out from the raw rows, its lines when asked for; false when it failed.
bool rawList(std::vector<QString>* document = nullptr)
{
    const QString pattern = QStringLiteral("###,###,##0.00");
    const auto amounts = [&](const QString& first, FourDecimalAmount planned, FourDecimalAmount done) {
        return first + FormatFourDecimalAmount(planned, pattern).rightJustified(14) + FormatFourDecimalAmount(done, pattern).rightJustified(16)
               + FormatFourDecimalAmount(planned - done, pattern).rightJustified(16);
    };
    ReportSequence report = AssetListReport(false);
    report.begin();
    FourDecimalAmount allPlanned, allDone;
    int listed = 0;
    rawScan("SELECT m1, m10, m11, m13, m25, m27 FROM assets ORDER BY m1", [&](sqlite3_stmt* s) {
        const int rows = sqlite3_column_int(s, 1) + 1;
        std::array<double, 61> quotas{};
        std::array<long, 61> booked{};
        readSlots(s, 4, rows, quotas.data(), toDouble);
        readSlots(s, 5, rows, booked.data(), toLong);
        FourDecimalAmount planned, done;
        for (int r = 0; r < rows; ++r) {
            const FourDecimalAmount quota = FourDecimalAmount::fromDouble(quotas[std::size_t(r)]);
            planned += quota;
            if (booked[std::size_t(r)] == 1)
                done += quota;
        }
        QStringList lines{amounts(columnText(s, 0).left(30).leftJustified(30), planned, done)};
        if (sqlite3_column_int(s, 3) == 1)
            lines[0] += QStringLiteral(" dismesso");
        const QString note = columnText(s, 2);
        if (!note.trimmed().isEmpty())
            lines << QStringLiteral("  ") + note;
        report.printItem(lines);
        allPlanned += planned;
        allDone += done;
        ++listed;
    });
    report.end({QString(30, u' ') + QString(46, u'-'), amounts(QString(30, u' '), allPlanned, allDone)}, ReportSequence::Totals::WithoutClosingRule);
    if (document)
        *document = DocumentLines(ReportPrintControl().document());
    report.abandon();
    return listed == Assets;
}

void RawList(benchmark::State& state)
{
    makeRaw();
    for (auto _ : state) {
        if (!rawList())
            state.SkipWithError("the raw list failed");
    }
}

// Both sides made the same summary and laid out the same list.
bool sameReports()
{
    makeAssets();
    makeRaw();
    const std::optional<QStringList> summary = DepreciationSummaryLines(summaryRequest());
    const QStringList rawLines = rawSummary();
    if (!summary || !SameDocument("the summary", {summary->begin(), summary->end()}, {rawLines.begin(), rawLines.end()}))
        return false;
    std::vector<QString> engine, raw;
    return engineList(&engine) && rawList(&raw) && SameDocument("the asset list", engine, raw);
}

} // namespace

int main(int argc, char** argv)
{
    DrawOffscreenUnlessNamed();
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!sameReports())
        return 1;
    constexpr int Rounds = 7;
    for (int round = 1; round <= Rounds; ++round) {
        // The two sides take turns, so that other work on the machine weighs on both alike.
        benchmark::RegisterBenchmark("EngineSummary", EngineSummary)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawSummary", RawSummary)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("EngineList", EngineList)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("RawList", RawList)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto print = [&](const char* what, const char* engine, const char* raw) {
        const double e = reporter.median(engine), r = reporter.median(raw);
        if (e > 0 && r > 0)
            std::printf("%d assets, %s (medians): engine %.1f ms, raw SQLite %.1f ms; engine / raw SQLite %.2f (round by round %.2f)\n",
                        Assets, what, e, r, e / r, reporter.medianRatio(engine, raw));
    };
    print("summary by category", "EngineSummary", "RawSummary");
    print("list laid out", "EngineList", "RawList");
    benchmark::Shutdown();
    return 0;
}
