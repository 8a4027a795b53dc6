/*
 * Reads counters by name, keeping a missing counter apart from a failed read. ReadBookCounter
 * returns an empty optional only for a failure, and the two journal-line functions pass that
 * failure on. They differ on a missing counter: one reads it as 0, the other leaves it missing and
 * succeeds.
 */
#include "journal/book/BookCounters.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"

#include <algorithm>

const QString JournalBookLineCounter = QStringLiteral("giornale");

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadJournalCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1087);
} // namespace site

const QString JournalCounter = QStringLiteral("mc");
constexpr CounterPositions JournalCounterRaise{1087, 1088};

} // namespace

bool IsDigits(QStringView text, qsizetype length)
{
    // Compared by range, so digits of other scripts are refused.
    return text.size() == length && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<FoundCounter> ReadBookCounter(const QString& name, const ArchiveCallSite& at)
{
    QString indexKey, primaryKey;
    FoundCounter counter;
    const std::int16_t status = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter.record);
    // Tested before ArchiveCallOk, so that a missing counter isn't handled as an error.
    if (status == ArchiveStatus::NotFound)
        return FoundCounter{};
    if (!ArchiveCallOk(at, status))
        return std::nullopt;
    counter.found = true;
    return counter;
}

std::optional<std::int32_t> ReadJournalLineCounter()
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalCounter, site::ReadJournalCounter);
    if (!counter)
        return std::nullopt;
    return counter->found ? counter->record.Value : 0;
}

bool RaiseJournalLineCounterTo(std::int32_t lastKey)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalCounter, site::ReadJournalCounter);
    if (!counter)
        return false;
    // The tests run left to right: for `lastKey` 150, a counter at 120 is raised, while one at 150
    // or 180 is left alone.
    return !counter->found || counter->record.Value >= lastKey || RaiseCounter(JournalCounter, lastKey, JournalCounterRaise);
}
