#include "journal/book/JournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "journal/book/BookCounters.h"
#include "journal/book/EarlierBookCheck.h"
#include "journal/book/EarlierJournalBook.h"
#include "journal/book/JournalKeys.h"
#include "journal/book/JournalKeysLeft.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadRecord = CallSite(Read, ArchiveDefs::CounterArchive, 1082);
constexpr ArchiveCallSite ReadLineCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1083);
constexpr ArchiveCallSite ReadMarksCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1084);
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 1085);
constexpr ArchiveCallSite ReadTotalsCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1089);
constexpr ArchiveCallSite WriteMarksCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1091);
constexpr ArchiveCallSite ReadKeysLeft = CallSite(Read, ArchiveDefs::CounterArchive, 1127);
constexpr ArchiveCallSite ReadKeys = CallSite(Read, ArchiveDefs::JournalArchive, 1131);
} // namespace site

// The members the tally reads of each line.
constexpr int TallyMembers[] = {1, 6, 7};

// The first time this version works on a book an earlier version printed for good ("giornale" as
// `lines`): the lines the journal holds now up to its date are that version's book, checked against
// its pages. The key counts from the journal-line counter as it stands, so that a line deleted above
// the last one is known.
bool recordEarlierBook(const CounterRecord& lines)
{
    EarlierJournalBook book;
    book.printedTo = lines.Text.trimmed();
    book.lastLine = lines.Value;
    const std::optional<std::int32_t> lineCounter = ReadJournalLineCounter();
    if (!lineCounter)
        return false;
    book.lastKey = *lineCounter;
    JournalLineRecord line;
    const std::int16_t scanned = VmxScan(JournalArchive.Handle, 12, CurrentYear, line, [&](const QString& key) {
        book.take(key, line);
        return true;
    }, TallyMembers);
    if (scanned != ArchiveStatus::NotFound && !ArchiveCallOk(site::ReadJournal, scanned))
        return false;
    const std::optional<JournalKeys> keys = ReadJournalKeys(site::ReadKeys);
    return keys && RecordEarlierJournalBook(book, CheckEarlierBookTaken(book, *keys))
        && RecordJournalKeysLeft({book.lastLine, book.printedTo});
}

// The journal's keys kept with the book where this version leaves it (`now`), unless they are
// kept already: a print of a build that doesn't keep them may have left it there.
bool keepKeysLeft(const JournalBookEnd& now)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalKeysLeftCounter, site::ReadKeysLeft);
    if (!counter)
        return false;
    const std::optional<JournalKeysLeft> kept = counter->found ? ReadJournalKeysLeft(counter->record) : std::nullopt;
    return (kept && kept->left == now) || RecordJournalKeysLeft(now);
}

} // namespace

bool NoteEarlierJournalBook()
{
    // Most books were never printed, or were printed by this version: two or three reads.
    const std::optional<FoundCounter> lines = ReadBookCounter(JournalBookLineCounter, site::ReadLineCounter);
    if (!lines)
        return false;
    if (!lines->found || lines->record.Text.trimmed().isEmpty())
        return true;
    const std::optional<FoundCounter> marks = ReadBookCounter(JournalBookMarksCounter, site::ReadMarksCounter);
    if (!marks)
        return false;
    const bool marked = marks->found && marks->record.Value != 0;
    const std::optional<JournalBookEnd> kept = marked ? ReadJournalBookEndText(marks->record.Text) : std::nullopt;
    std::optional<std::int32_t> keptLast;
    std::optional<EarlierJournalBook> earlier;
    if (marked && !kept) {
        const std::optional<FoundCounter> totals = ReadBookCounter(JournalBookTotalsCounter, site::ReadTotalsCounter);
        if (!totals)
            return false;
        if (!totals->found)
            return true;  // printed by a build that kept no totals: nothing to compare with
        keptLast = totals->record.Value;
    } else if (!marked) {
        const std::optional<FoundCounter> record = ReadBookCounter(EarlierJournalBookCounter, site::ReadRecord);
        if (!record)
            return false;
        if (!record->found)
            return recordEarlierBook(lines->record);
        // Recorded once, never again; a record that can't be read is left for the print to report.
        earlier = ReadEarlierJournalBook(record->record);
        if (!earlier)
            return true;
    }
    std::optional<JournalBookEnd> left = JournalBookLeftAt(marked, kept, keptLast, 0, earlier);
    if (keptLast && PrintedSinceLeft(left, lines->record)) {
        // A build that marked its lines but kept no totals may have printed since: its marks tell.
        const std::optional<std::int32_t> lastMarked = ReadLastMarkedLine(lines->record.Text.trimmed(), site::ReadJournal);
        if (!lastMarked)
            return false;
        left = JournalBookLeftAt(marked, kept, keptLast, *lastMarked, earlier);
    }
    // Taken in, the book is left where that print left it, with the journal's keys.
    if (PrintedSinceLeft(left, lines->record))
        return TakeEarlierPrintIntoBook(lines->record) != BookTakeIn::Failed;
    // Where this version left the book, kept once: its lines marked, "giornale" is its own (a build
    // before this one wrote it empty with its prints). The journal's keys are kept with it.
    const JournalBookEnd now{lines->record.Value, lines->record.Text.trimmed()};
    if (marked && !(kept == now)) {
        CounterRecord record;
        record.Value = 1;
        record.Text = JournalBookEndText(now);
        if (!ArchiveCallOk(site::WriteMarksCounter, VmxPut(CounterArchive.Handle, JournalBookMarksCounter, record, WriteMode::Write)))
            return false;
    }
    return keepKeysLeft(now);
}

bool NoteJournalLinesRegistered()
{
    return NoteLinesRegisteredInKeysLeft();
}

bool NoteJournalLineDeleted(const QString& key, const JournalLineRecord& line)
{
    bool numbered = false;
    const std::int32_t number = key.toInt(&numbered);
    return !numbered || (NoteLineDeletedInKeysLeft(number, line) && NoteDeletedAfterEarlierBook(number, line));
}
