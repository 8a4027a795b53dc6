// What the damage check at an archive's first open in a run costs on a journal of 200,000 lines:
// the first open of the run (with the check) against a later open of the same archive (without).
// The journal is written once through the engine into a folder in memory, and then read from the
// page cache, as a journal a bookkeeper works on every day would be.
#include "JournalFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace journal_file;

void FirstOpenInTheRun(benchmark::State& state)
{
    Journal& j = journal();
    for (auto _ : state) {
        state.PauseTiming();
        const QString copy = j.freshCopy();
        state.ResumeTiming();
        ArchiveHandle h = 0;
        if (VmxOpen(copy, 0, 3, h) != 0)
            state.SkipWithError("open failed");
        VmxClose(h);
        state.PauseTiming();
        j.removeCopy();
        state.ResumeTiming();
    }
}

void LaterOpen(benchmark::State& state)
{
    Journal& j = journal();
    ArchiveHandle h = 0;
    VmxOpen(j.name, 0, 3, h);
    VmxClose(h);
    for (auto _ : state) {
        if (VmxOpen(j.name, 0, 3, h) != 0)
            state.SkipWithError("open failed");
        VmxClose(h);
    }
}

} // namespace

BENCHMARK(FirstOpenInTheRun)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LaterOpen)->MinWarmUpTime(0.2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
