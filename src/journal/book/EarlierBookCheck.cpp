#include "journal/book/EarlierBookCheck.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "journal/book/BookCounters.h"
#include "journal/book/LaterPrintLines.h"

#include <algorithm>

const QString EarlierBookDeletionsCounter = QStringLiteral("giornprecc");

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadEarlierBook = CallSite(Read, ArchiveDefs::CounterArchive, 1116);
constexpr ArchiveCallSite ReadCheck = CallSite(Read, ArchiveDefs::CounterArchive, 1117);
constexpr ArchiveCallSite WriteCheck = CallSite(Write, ArchiveDefs::CounterArchive, 1118);
constexpr ArchiveCallSite ReadKeys = CallSite(Read, ArchiveDefs::JournalArchive, 1130);
constexpr ArchiveCallSite WriteRecord = CallSite(Write, ArchiveDefs::CounterArchive, 1086);
} // namespace site

// Every key under the book: what a check that found its pages' lines leaves empty or may empty later
// never was a line on them but one of the book's own, which its count tells.
EarlierBookCheck pagesFound(const EarlierJournalBook& book)
{
    EarlierBookCheck check{EarlierBookFound::Pages, {}};
    if (book.lastKey > 0)
        check.neverOnThePages = *KeyRuns::read(QStringLiteral("1-%1").arg(book.lastKey));
    return check;
}

// Writes the check, for the unit of work that records the book. False on a failed write (reported).
bool writeEarlierBookCheck(const EarlierBookCheck& check)
{
    CounterRecord record;
    record.Value = std::int32_t(check.found);
    record.Text = check.neverOnThePages.text();
    return ArchiveCallOk(site::WriteCheck, VmxPut(CounterArchive.Handle, EarlierBookDeletionsCounter, record, WriteMode::Write));
}

} // namespace

EarlierBookCheck ReadEarlierBookCheck(const CounterRecord& counter)
{
    const std::optional<KeyRuns> keys = KeyRuns::read(counter.Text);
    if (!keys || counter.Value < 0 || counter.Value > std::int32_t(EarlierBookFound::NotPagesWhenTaken))
        return {};
    return {EarlierBookFound(counter.Value), *keys};
}

bool EarlierBookHoldsItsPages(const EarlierJournalBook& book, const JournalKeys& keys, const KeyRuns& neverOnThePages)
{
    if (book.lineCount != book.lastLine || !keys.keyed)
        return false;
    std::vector<LaterPrintLine> lines;
    for (const KeyedLine& line : keys.lines) {
        if (line.key <= book.lastKey && line.date <= book.printedTo)
            lines.push_back({line.key, line.date, line.entry});
    }
    if (std::int32_t(lines.size()) != book.lineCount)
        return false;
    // A key left empty may have been a line of the pages unless it never was one, or the line after
    // it, of its entry, tells it was dated after them.
    std::int32_t mayHaveLeft = 0;
    for (const std::int32_t key : keys.empty()) {
        if (key > book.lastKey)
            break;
        const KeyedLine* after = keys.entryLineAfter(key);
        if (!neverOnThePages.contains(key) && !(after && after->date > book.printedTo))
            ++mayHaveLeft;
    }
    if (book.lastLine == 0)
        return true;
    // The journal held its first line before any print was made.
    const std::vector<LaterPlace> places = PlaceLaterPrintLines(lines, book.lastLine, 1, mayHaveLeft);
    return std::all_of(places.begin(), places.end(), [](LaterPlace place) { return place == LaterPlace::Numbered; });
}

EarlierBookCheck CheckEarlierBookTaken(const EarlierJournalBook& book, const JournalKeys& keys)
{
    if (EarlierBookHoldsItsPages(book, keys, {}))
        return pagesFound(book);
    return {EarlierBookFound::NotPagesWhenTaken, {}};
}

bool NoteDeletedAfterEarlierBook(std::int32_t key, const JournalLineRecord& line)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(EarlierJournalBookCounter, site::ReadEarlierBook);
    if (!counter)
        return false;
    const std::optional<EarlierJournalBook> book = counter->found ? ReadEarlierJournalBook(counter->record) : std::nullopt;
    if (!book || key > book->lastKey || line.RegistrationDate <= book->printedTo)
        return true;
    const std::optional<FoundCounter> kept = ReadBookCounter(EarlierBookDeletionsCounter, site::ReadCheck);
    if (!kept)
        return false;
    // A record that can't be read is checked anew: the keys it lost are then taken as lines that left.
    EarlierBookCheck check = kept->found ? ReadEarlierBookCheck(kept->record) : EarlierBookCheck{};
    if (check.found != EarlierBookFound::NotChecked)
        return true;
    // Checked once, with this deletion: what is kept then no longer grows.
    check.neverOnThePages.add(key);
    const std::optional<JournalKeys> keys = ReadJournalKeys(site::ReadKeys);
    if (!keys)
        return false;
    if (EarlierBookHoldsItsPages(*book, *keys, check.neverOnThePages))
        check = pagesFound(*book);
    else
        check.found = EarlierBookFound::NotPagesSince;
    return writeEarlierBookCheck(check);
}

bool RecordEarlierJournalBook(const EarlierJournalBook& book, const EarlierBookCheck& check)
{
    CounterRecord record;
    record.Value = book.lastKey;
    record.Text = EarlierJournalBookText(book);
    const std::int16_t status = VmxPut(CounterArchive.Handle, EarlierJournalBookCounter, record, WriteMode::Insert);
    if (status != ArchiveStatus::KeyExists && !(ArchiveCallOk(site::WriteRecord, status) && writeEarlierBookCheck(check)))
        return false;
    // The record is made by a posting or by the first print for good alike.
    return RaiseJournalLineCounterTo(book.lastKey);
}
