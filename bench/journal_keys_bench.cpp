// What an entry's posting and its removal through the journal posting engine cost as this version's
// deletions grow since it last left the journal book: the book left at 28 February by a print of
// this version (so that every change keeps the journal's keys with it, "giornchiav"), then 0, 1,000
// or 10,000 entries of March deleted, every other one of twice as many (no two deleted keys next to
// each other), each deletion noted as every deletion of this version notes it. Each size has a
// company year of its own, made once; the sizes take turns for several rounds. Prints each size's
// time per posting and per removal (medians) and their ratio to the time with no deletion (medians
// of the rounds' ratios): what is kept of the keys, read and written again by every change, grows
// with the deletions only up to the runs of keys it keeps, fewer than 1,000.
#include "JournalYear.h"
#include "MedianReporter.h"
#include "PostingChart.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/UnitOfWork.h"
#include "journal/GenericEntry.h"
#include "journal/JournalKeysLeft.h"
#include "journal/JournalPosting.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232};
constexpr ArchiveCallSite Setup{ArchiveOperation::Write, 8, 1};
constexpr int Rounds = 10;
constexpr int EntriesPerRound = 20;
const int Sizes[] = {0, 1000, 10000};

QTemporaryDir& disk()
{
    static QTemporaryDir dir(journal_year::BenchFolderPattern(QStringLiteral("bench-journal-keys")));
    return dir;
}

// An entry of 15 March: 1,00 from "Conto 00101" to "Conto 00103".
EntryDraft marchEntry()
{
    EntryDraft entry;
    entry.registrationDate = entry.documentDate = QStringLiteral("15/03/2011");
    entry.description = QStringLiteral("Registrazione di prova");
    entry.lines = {{QStringLiteral("Conto 00101"), {}, Money::fromDouble(1), {}}, {QStringLiteral("Conto 00103"), {}, {}, Money::fromDouble(1)}};
    entry.rows = GenericEntryRows(entry.lines);
    return entry;
}

bool putCounter(const char* name, std::int32_t value, const char* text = "")
{
    CounterRecord counter;
    counter.Value = value;
    counter.Text = QLatin1String(text);
    return VmxPut(CounterArchive.Handle, QLatin1String(name), counter, WriteMode::Write) == 0;
}

void closeYear()
{
    for (ArchiveHandle* h : {&AccountArchive.Handle, &CounterArchive.Handle, &JournalArchive.Handle, &EntryRowArchive.Handle}) {
        if (*h)
            VmxClose(*h);
        *h = 0;
    }
}

// The company year of a size chosen, its archives closed.
void chooseYear(int deletions)
{
    closeYear();
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(2100 + deletions / 1000);
}

bool openYear(int deletions)
{
    chooseYear(deletions);
    return VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, EntryRowArchive.Handle) == 0;
}

// 2 × `entries` entries of two lines of 10 March written after the last key, then every other one
// deleted, as a posting and the deletions of this version note them.
bool registerAndDeleteEveryOther(int entries)
{
    std::int32_t first = 0;
    return RunUnitOfWork(Setup, [&] {
        CounterRecord counter;
        QString indexKey, primaryKey;
        if (VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey, counter) != 0)
            return false;
        first = counter.Value + 1;
        for (std::int32_t key = first; key < first + 4 * entries; ++key) {
            JournalLineRecord line;
            line.RegistrationDate = QStringLiteral("20110310");
            line.EntryNumber = QString::number(key - (key - first) % 2);
            line.AccountCode = (key - first) % 2 ? QStringLiteral("00103") : QStringLiteral("00101");
            line.Debit = (key - first) % 2 ? 0 : 1;
            line.Credit = 1 - line.Debit;
            line.Description = QStringLiteral("Registrazione di prova");
            line.EntryKind = QStringLiteral("mg");
            if (VmxPut(JournalArchive.Handle, EightDigitKey(key), line, WriteMode::Write) != 0)
                return false;
        }
        return putCounter("mc", first + 4 * entries - 1) && NoteJournalLinesRegistered();
    }) && RunUnitOfWork(Setup, [&] {
        for (std::int32_t key = first + 2; key < first + 4 * entries; key += 4) {
            for (const std::int32_t deleted : {key, key + 1}) {
                JournalLineRecord line;
                QString indexKey, primaryKey;
                if (VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(deleted), indexKey, primaryKey, line) != 0
                    || VmxDelete(JournalArchive.Handle, EightDigitKey(deleted)) != 0 || !NoteJournalLineDeleted(EightDigitKey(deleted), line))
                    return false;
            }
        }
        return true;
    });
}

// The company year of a size, made the first time: the posting chart, the book left by this version
// at 28 February with no line, an entry posted (which keeps the journal's keys), then the entries
// registered and deleted.
bool useYear(int deletions)
{
    static std::map<int, bool> made;
    if (made[deletions])
        return openYear(deletions);
    chooseYear(deletions);
    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive}) {
        if (CreateArchive(ArchiveFullName(def), def) != 0)
            return false;
    }
    if (!openYear(deletions))
        return false;
    made[deletions] = PutPostingChart() && putCounter("mc", 0) && putCounter("dati", 0) && putCounter("giornale", 0, "20110228")
        && putCounter("giornsegno", 1, "20110228,0") && PostJournalEntry(marchEntry(), Positions)
        && registerAndDeleteEveryOther(deletions);
    return made[deletions];
}

void Posting(benchmark::State& state)
{
    if (!useYear(int(state.range(0))) || !PostJournalEntry(marchEntry(), Positions)) {
        state.SkipWithError("cannot make the year");
        return;
    }
    for (auto _ : state) {
        if (!PostJournalEntry(marchEntry(), Positions))
            state.SkipWithError("a posting failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void Removal(benchmark::State& state)
{
    if (!useYear(int(state.range(0)))) {
        state.SkipWithError("cannot make the year");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<PostedEntry> posted = PostJournalEntry(marchEntry(), Positions);
        const std::optional<LoadedEntry> loaded = posted ? LoadJournalEntry(posted->entryNumber, Positions) : std::nullopt;
        state.ResumeTiming();
        if (!loaded || !RemoveJournalEntry(*loaded, Positions))
            state.SkipWithError("a removal failed");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int round = 1; round <= Rounds; ++round) {
        for (const int size : Sizes) {
            benchmark::RegisterBenchmark(("Posting" + SizeSuffix(size)).c_str(), Posting)
                ->Args({size, round})
                ->Iterations(EntriesPerRound)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Removal" + SizeSuffix(size)).c_str(), Removal)
                ->Args({size, round})
                ->Iterations(EntriesPerRound)
                ->UseRealTime()
                ->Unit(benchmark::kMicrosecond);
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* side : {"Posting", "Removal"}) {
        const std::string none = side + SizeSuffix(0);
        for (const int size : Sizes) {
            const std::string name = side + SizeSuffix(size);
            std::printf("%s after %d deletions: %.0f us (median)", side, size, reporter.median(name));
            if (size > 0)
                std::printf(", %.2f times the time after none (median of the rounds' ratios)", reporter.medianRatio(name, none));
            std::printf("\n");
        }
    }
    closeYear();
    benchmark::Shutdown();
    return 0;
}
