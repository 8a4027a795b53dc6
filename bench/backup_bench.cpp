// The backup of the shared year of books (200,000 journal lines with their entry rows, VAT
// registers and chart of 1,000 accounts) with the common archives, and its restore in place,
// against the zip and unzip programs packing and unpacking the same files under the same names in
// the same run. The backup copies each records file through the archive engine, writes the zip at
// the library's default compression, reads every entry back and makes the file durable; the
// restore checks every entry and archive before it puts the files in place. The sides take turns
// for several rounds; the ratios printed are the medians of the rounds' ratios.
#include "BookYear.h"
#include "MedianReporter.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupZip.h"
#include "maintenance/RestoreBackup.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Rounds = 5;

BookYear& books()
{
    return RunBookYear(QStringLiteral("backup"));
}

std::vector<BackupFile> set()
{
    return GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false});
}

QString engineZip()
{
    return books().folder() + QStringLiteral("/Temp/engine.zip");
}

QString programZip()
{
    return books().folder() + QStringLiteral("/Temp/program.zip");
}

void run(const QString& program, const QStringList& arguments)
{
    if (QProcess::execute(program, arguments) != 0) {
        std::fprintf(stderr, "%s failed\n", program.toUtf8().constData());
        std::exit(1);
    }
}

void engineBackup(benchmark::State& state)
{
    for (auto _ : state)
        if (WriteBackupZip(set(), engineZip(), DataPath + QStringLiteral("Temp")) != backup_zip::Done)
            state.SkipWithError("backup failed");
}

void programBackup(benchmark::State& state)
{
    for (auto _ : state) {
        QFile::remove(programZip());
        QStringList arguments{QStringLiteral("-q"), programZip()};
        for (const BackupFile& f : set())
            arguments << f.path;
        run(QStringLiteral("zip"), arguments);
    }
}

void engineRestore(benchmark::State& state)
{
    for (auto _ : state)
        if (RestoreBackup({engineZip(), DataPath, {}, true}) != RestoreResult::Done)
            state.SkipWithError("restore failed");
}

void programRestore(benchmark::State& state)
{
    for (auto _ : state)
        run(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-qq"), programZip(), QStringLiteral("-d"), QStringLiteral("/")});
}

void registerRound(const char* name, void (*fn)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, fn)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    books().use();
    // Nothing keeps the archives open while they are replaced.
    for (ArchiveHandle* h : {&AccountArchive.Handle, &CounterArchive.Handle})
        if (*h)
            VmxClose(*h);
    for (int round = 0; round < Rounds; ++round) {
        // The sides take turns, the first in turn from round to round; each restore puts back the
        // zip its own side has just written.
        if (round % 2 == 0) {
            registerRound("Backup/engine", engineBackup);
            registerRound("Backup/zip", programBackup);
            registerRound("Restore/engine", engineRestore);
            registerRound("Restore/unzip", programRestore);
        } else {
            registerRound("Backup/zip", programBackup);
            registerRound("Backup/engine", engineBackup);
            registerRound("Restore/unzip", programRestore);
            registerRound("Restore/engine", engineRestore);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-10s %8s %10s %10s %8s\n", "", "lines", "engine ms", "zip ms", "ratio");
    std::printf("%-10s %8d %10.1f %10.1f %8.2f\n", "Backup", BookYear::Lines, reporter.median("Backup/engine"),
                reporter.median("Backup/zip"), reporter.medianRatio("Backup/engine", "Backup/zip"));
    std::printf("%-10s %8d %10.1f %10.1f %8.2f\n", "Restore", BookYear::Lines, reporter.median("Restore/engine"),
                reporter.median("Restore/unzip"), reporter.medianRatio("Restore/engine", "Restore/unzip"));
    benchmark::Shutdown();
    return 0;
}
