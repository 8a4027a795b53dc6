// Postings to account balances with the data directory held open for the run, every archive file
// (records, journal, lock file, definition) reached from the folder held, against the same postings
// with the data directory reached by its path. Prints the held time per posting divided by the
// named one: it should stay at 1 within the noise of the disk.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/files/OwnFiles.h"
#include "core/isam/Isam.h"
#include "core/posting/AccountPosting.h"
#include "MedianReporter.h"
#include "PostingChart.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>

namespace {

QTemporaryDir& disk()
{
    static QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-held-XXXXXX"));
    return dir;
}

// Each run posts to a chart of its own year, so that both sides start alike.
void Postings(benchmark::State& state, bool held)
{
    DataPath = disk().path() + u'/';
    own_files::holdDataFolder(held ? ::open(QFile::encodeName(DataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1, DataPath);
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(2000 + int(state.range(0)) * 2 + (held ? 1 : 0));
    const QString name = ArchiveFullName(ArchiveDefs::AccountArchive);
    CreateArchive(name, ArchiveDefs::AccountArchive);
    VmxOpen(name, 0, 3, AccountArchive.Handle);
    if (!PutPostingChart())
        state.SkipWithError("the chart was not written");
    const QString account = QLatin1String(PostingChart[4][0]);
    for (auto _ : state) {
        if (!PostAmountsToAccountProgressives(account, 1.00, 0))
            state.SkipWithError("a posting failed");
    }
    state.SetItemsProcessed(state.iterations());
    VmxClose(AccountArchive.Handle);
    own_files::holdDataFolder(-1, QString());
}

void HeldPostings(benchmark::State& state)
{
    Postings(state, true);
}

void NamedPostings(benchmark::State& state)
{
    Postings(state, false);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The two sides take turns, so that other work on the shared disk weighs on both alike.
    constexpr int Rounds = 7;
    for (int round = 1; round <= Rounds; ++round) {
        benchmark::RegisterBenchmark("HeldPostings", HeldPostings)->Arg(round)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("NamedPostings", NamedPostings)->Arg(round)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double held = reporter.median("HeldPostings"), named = reporter.median("NamedPostings");
    if (held > 0 && named > 0)
        std::printf("\npostings per second (medians): held folder %.0f, by path %.0f; held time / by-path time %.2f\n", 1e6 / held,
                    1e6 / named, held / named);
    benchmark::Shutdown();
    return 0;
}
