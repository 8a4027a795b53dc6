// What the damage check at an archive's first open in a run costs on a journal of 200,000 lines:
// the first open of the run (with the check) against a later open of the same archive (without).
// The journal is written once through the engine into a folder in memory, and then read from the
// page cache, as a journal a bookkeeper works on every day would be.
#include "core/isam/Isam.h"
#include "core/records/JournalRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int JournalLines = 200000;

QString keyOf(int i) { return QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')); }

struct Journal {
    QTemporaryDir dir{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/zelpa-bench-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/zelpa-bench-XXXXXX")};
    QString name = dir.path() + QStringLiteral("/2026ABmc");
    int copies = 0;

    Journal()
    {
        VmxCreate(name, JournalLineRecord::KeyLength, 0, 0, 0, QString::fromLatin1(JournalLineRecord::Spec));
        ArchiveHandle h = 0;
        VmxOpen(name, 0, 3, h);
        JournalLineRecord line;
        for (int i = 1; i <= JournalLines; ++i) {
            const int entry = (i + 3) / 4;
            line.RegistrationDate = QStringLiteral("2026%1%2").arg(1 + entry % 12, 2, 10, QChar(u'0')).arg(1 + entry % 28, 2, 10, QChar(u'0'));
            line.DocumentNumber = QStringLiteral("%1").arg(entry, 6, 10, QChar(u'0'));
            line.DocumentDate = line.RegistrationDate;
            line.AccountCode = QStringLiteral("%1").arg(51 + (i * 7919) % 997, 5, 10, QChar(u'0'));
            line.Debit = i % 2 ? (i % 100000) / 100.0 : 0;
            line.Credit = i % 2 ? 0 : (i % 100000) / 100.0;
            line.EntryNumber = QString::number(entry * 4 - 3);
            line.Description = QStringLiteral("Fattura n. %1 del cliente").arg(entry);
            line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
            line.AccountCardKey = line.AccountCode + line.RegistrationDate;
            line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
            line.EntryKind = QStringLiteral("fv");
            line.VatRegister = QStringLiteral("1");
            VmxPut(h, keyOf(i), line, WriteMode::Insert);
        }
        VmxClose(h);
        std::printf("journal of %d lines: %lld bytes\n", JournalLines, QFileInfo(file(0, ".ISD")).size());
    }

    // The files of the journal, or of the copy `n`, with the extension `ext`.
    QString file(int n, const char* ext) const
    {
        return dir.path() + (n == 0 ? QStringLiteral("/2026ABMC") : QStringLiteral("/COPY%1").arg(n)) + QLatin1String(ext);
    }

    // The same archive under a name this run has not opened yet.
    QString freshCopy()
    {
        ++copies;
        for (const char* ext : {".ISD", ".ISM", ".ISF"})
            QFile::copy(file(0, ext), file(copies, ext));
        return dir.path() + QStringLiteral("/copy%1").arg(copies);
    }

    void removeCopy()
    {
        for (const char* ext : {".ISD", ".ISM", ".ISF"})
            QFile::remove(file(copies, ext));
    }
};

Journal& journal()
{
    static Journal j;
    return j;
}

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
