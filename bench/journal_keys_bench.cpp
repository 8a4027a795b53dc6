// What this version's changes cost as its deletions grow since it last left the journal book, for
// each record of keys they keep. Posting and removal: the book left at 28 February by a print of
// this version (so that every change keeps the journal's keys with it, "giornchiav"), then 0, 1,000
// or 10,000 entries of March deleted, every other one of twice as many (no two deleted keys next to
// each other), each deletion noted as every deletion of this version notes it. Deletion: one entry
// deleted by this version, after as many such deletions, of entries of March the earlier version
// registered since this version's last change (the keys kept with the book left at 28 February), or
// of entries of March under the keys of the earlier version's first book, printed to 28 February
// and recorded by an earlier build of this version with no check of its pages ("giornprecc"). Each
// size of each kind has a company year of its own, made once; the sizes take turns for several
// rounds. Prints each size's time per change (medians) and its ratio to the time with no deletion
// (medians of the rounds' ratios): what is kept of the keys, read and written again by every
// change, grows with the deletions only up to the runs of keys it keeps, fewer than 1,000.
#include "JournalYear.h"
#include "MedianReporter.h"
#include "PostingChart.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/UnitOfWork.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "journal/book/JournalBook.h"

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

// The deletions a year was made with: of lines dated after the book this version left, registered
// by it (posting and removal are timed there), or by the earlier version since this version's last
// change, or under the keys of the earlier version's first book (deletions are timed there).
enum class Deleted { AfterTheBook, SinceTheLastChange, UnderTheFirstBook };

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

std::int32_t counterValue(const char* name)
{
    CounterRecord counter;
    QString indexKey, primaryKey;
    return VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QLatin1String(name), indexKey, primaryKey, counter) == 0 ? counter.Value : -1;
}

void closeYear()
{
    for (ArchiveHandle* h : {&AccountArchive.Handle, &CounterArchive.Handle, &JournalArchive.Handle, &EntryRowArchive.Handle}) {
        if (*h)
            VmxClose(*h);
        *h = 0;
    }
}

// The company year of a kind and size chosen, its archives closed.
void chooseYear(Deleted kind, int deletions)
{
    closeYear();
    DataPath = disk().path() + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QString::number(2100 + 20 * int(kind) + deletions / 1000);
}

bool openYear(Deleted kind, int deletions)
{
    chooseYear(kind, deletions);
    return VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, EntryRowArchive.Handle) == 0;
}

// `entries` entries of two lines of 10 March written after the last key, noted as this version's
// posting notes them (`noted`) or left as the earlier version leaves them; the first key.
std::int32_t registerEntries(int entries, bool noted)
{
    std::int32_t first = 0;
    const bool done = RunUnitOfWork(Setup, [&] {
        first = counterValue("mc") + 1;
        for (std::int32_t key = first; key < first + 2 * entries; ++key) {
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
        return putCounter("mc", first + 2 * entries - 1) && (!noted || NoteJournalLinesRegistered());
    });
    return done ? first : 0;
}

// The entry of two lines under `key` and the next deleted, each deletion noted as every deletion of
// this version notes it.
bool deleteLinesOf(std::int32_t key)
{
    for (const std::int32_t deleted : {key, key + 1}) {
        JournalLineRecord line;
        QString indexKey, primaryKey;
        if (VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(deleted), indexKey, primaryKey, line) != 0
            || VmxDelete(JournalArchive.Handle, EightDigitKey(deleted)) != 0 || !NoteJournalLineDeleted(EightDigitKey(deleted), line))
            return false;
    }
    return true;
}

// The entry under `key` deleted by this version in a unit of work of its own, with what the journal
// holds of the book noted first, as its deletions are.
bool deleteEntryAt(std::int32_t key)
{
    return RunUnitOfWork(Setup, [&] { return NoteEarlierJournalBook() && deleteLinesOf(key); });
}

// Every other one of the `entries` entries from `first` deleted, in one unit of work: no two
// deleted keys next to each other.
bool deleteEveryOther(std::int32_t first, int entries)
{
    return RunUnitOfWork(Setup, [&] {
        for (int i = 1; i < entries; i += 2) {
            if (!deleteLinesOf(first + 2 * i))
                return false;
        }
        return true;
    });
}

// The entries left to delete while deletions are timed, by year.
std::map<QString, std::vector<std::int32_t>>& toDelete()
{
    static std::map<QString, std::vector<std::int32_t>> left;
    return left;
}

// The company year of a kind and size, made the first time: the posting chart and the book, then
// the entries registered and deleted.
bool useYear(Deleted kind, int deletions)
{
    static std::map<std::pair<Deleted, int>, bool> made;
    if (made[{kind, deletions}])
        return openYear(kind, deletions);
    chooseYear(kind, deletions);
    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive}) {
        if (CreateArchive(ArchiveFullName(def), def) != 0)
            return false;
    }
    if (!openYear(kind, deletions) || !PutPostingChart() || !putCounter("mc", 0) || !putCounter("dati", 0)
        || !putCounter("giornale", 0, "20110228"))
        return false;
    // Entries enough to delete in every round, after those deleted before.
    const int timed = Rounds * EntriesPerRound;
    std::int32_t first = 0;
    switch (kind) {
    case Deleted::AfterTheBook:
        // The book left by this version with no line, an entry posted (which keeps the journal's
        // keys), then the entries registered and deleted.
        first = putCounter("giornsegno", 1, "20110228,0") && PostJournalEntry(marchEntry(), Positions) ? registerEntries(2 * deletions, true) : 0;
        break;
    case Deleted::SinceTheLastChange:
        first = putCounter("giornsegno", 1, "20110228,0") && PostJournalEntry(marchEntry(), Positions) ? registerEntries(2 * deletions + timed, false) : 0;
        break;
    case Deleted::UnderTheFirstBook:
        // Registered by the earlier version before this version's first posting recorded its book,
        // as an earlier build did: with no check kept.
        first = registerEntries(2 * deletions + timed, false);
        if (!PostJournalEntry(marchEntry(), Positions))
            return false;
        if (const std::int16_t unchecked = VmxDelete(CounterArchive.Handle, QStringLiteral("giornprecc"));
            unchecked != ArchiveStatus::Ok && unchecked != ArchiveStatus::NotFound)
            return false;
        break;
    }
    if (first == 0 || !deleteEveryOther(first, 2 * deletions))
        return false;
    std::vector<std::int32_t>& left = toDelete()[CurrentYear];
    for (int i = 0; kind != Deleted::AfterTheBook && i < timed; ++i)
        left.push_back(first + 2 * (2 * deletions + i));
    made[{kind, deletions}] = true;
    return true;
}

void Posting(benchmark::State& state)
{
    if (!useYear(Deleted::AfterTheBook, int(state.range(0))) || !PostJournalEntry(marchEntry(), Positions)) {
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
    if (!useYear(Deleted::AfterTheBook, int(state.range(0)))) {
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

// One more entry of the year's kind deleted by this version.
void deletion(benchmark::State& state, Deleted kind)
{
    if (!useYear(kind, int(state.range(0)))) {
        state.SkipWithError("cannot make the year");
        return;
    }
    std::vector<std::int32_t>& left = toDelete()[CurrentYear];
    for (auto _ : state) {
        if (left.empty() || !deleteEntryAt(left.back()))
            state.SkipWithError("a deletion failed");
        if (!left.empty())
            left.pop_back();
    }
    state.SetItemsProcessed(state.iterations());
}

void DeletionSinceTheLastChange(benchmark::State& state)
{
    deletion(state, Deleted::SinceTheLastChange);
}

void DeletionUnderTheFirstBook(benchmark::State& state)
{
    deletion(state, Deleted::UnderTheFirstBook);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, void (*)(benchmark::State&)> changes[] = {
        {"Posting", Posting},
        {"Removal", Removal},
        {"DeletionSinceTheLastChange", DeletionSinceTheLastChange},
        {"DeletionUnderTheFirstBook", DeletionUnderTheFirstBook},
    };
    for (int round = 1; round <= Rounds; ++round) {
        for (const int size : Sizes) {
            for (const auto& [name, change] : changes) {
                benchmark::RegisterBenchmark((name + SizeSuffix(size)).c_str(), change)
                    ->Args({size, round})
                    ->Iterations(EntriesPerRound)
                    ->UseRealTime()
                    ->Unit(benchmark::kMicrosecond);
            }
        }
    }
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [side, change] : changes) {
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
