#include "journal/book/EarlierJournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"
#include "journal/book/EarlierBookCheck.h"
#include "journal/book/JournalBookContents.h"
#include "journal/book/JournalKeysLeft.h"

#include <QStringList>

#include <algorithm>

const QString JournalBookMarksCounter = QStringLiteral("giornsegno");
const QString JournalBookTotalsCounter = QStringLiteral("giornprog");
const QString EarlierJournalBookCounter = QStringLiteral("giornprec");

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadRecord = CallSite(Read, ArchiveDefs::CounterArchive, 1082);
constexpr ArchiveCallSite ReadLineCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1083);
constexpr ArchiveCallSite ReadMarksCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1084);
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 1085);
constexpr ArchiveCallSite WriteRecord = CallSite(Write, ArchiveDefs::CounterArchive, 1086);
constexpr ArchiveCallSite ReadJournalCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1087);
constexpr ArchiveCallSite ReadTotalsCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1089);
constexpr ArchiveCallSite WriteMarksCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1091);
constexpr ArchiveCallSite ReadKeysLeft = CallSite(Read, ArchiveDefs::CounterArchive, 1127);
constexpr ArchiveCallSite ReadKeys = CallSite(Read, ArchiveDefs::JournalArchive, 1131);
} // namespace site

const QString LineCounter = QStringLiteral("giornale");
const QString JournalCounter = QStringLiteral("mc");
constexpr CounterPositions JournalCounterRaise{1087, 1088};

// The members the tally reads of each line.
constexpr int TallyMembers[] = {1, 6, 7};

// Every line registered from now on comes under a key above `lastKey`: the journal-line counter
// is raised to it when it stands below, also where a line stands above the counter (a journal
// without the counter numbers no line).
bool raiseLineCounterTo(std::int32_t lastKey)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalCounter, site::ReadJournalCounter);
    if (!counter)
        return false;
    return !counter->found || counter->record.Value >= lastKey || RaiseCounter(JournalCounter, lastKey, JournalCounterRaise);
}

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

bool IsDigits(QStringView text, qsizetype length)
{
    return text.size() == length && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<FoundCounter> ReadBookCounter(const QString& name, const ArchiveCallSite& at)
{
    QString indexKey, primaryKey;
    FoundCounter counter;
    const std::int16_t status = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter.record);
    if (status == ArchiveStatus::NotFound)
        return FoundCounter{};
    if (!ArchiveCallOk(at, status))
        return std::nullopt;
    counter.found = true;
    return counter;
}

void EarlierJournalBook::take(const QString& key, const JournalLineRecord& line)
{
    lastKey = std::max(lastKey, key.toInt());
    if (line.RegistrationDate > printedTo)
        return;
    ++lineCount;
    debit += Money::fromDouble(line.Debit);
    credit += Money::fromDouble(line.Credit);
}

QString EarlierJournalBookText(const EarlierJournalBook& book)
{
    return QStringLiteral("%1,%2,%3,%4,%5").arg(book.printedTo).arg(book.lastLine).arg(book.lineCount).arg(book.debit.cents()).arg(book.credit.cents());
}

std::optional<EarlierJournalBook> ReadEarlierJournalBook(const CounterRecord& counter)
{
    const QStringList fields = counter.Text.trimmed().split(u',');
    if (fields.size() != 5 || !IsDigits(fields[0], 8))
        return std::nullopt;
    bool ok[4];
    EarlierJournalBook book{counter.Value, fields[0], fields[1].toInt(&ok[0]), fields[2].toInt(&ok[1]),
                            Money::fromCents(fields[3].toLongLong(&ok[2])), Money::fromCents(fields[4].toLongLong(&ok[3]))};
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || book.lastKey < 0 || book.lastLine < 0 || book.lineCount < 0)
        return std::nullopt;
    return book;
}

QString JournalBookEndText(const JournalBookEnd& end)
{
    return QStringLiteral("%1,%2").arg(end.printedTo).arg(end.lastLine);
}

std::optional<JournalBookEnd> ReadJournalBookEndText(const QString& text)
{
    const QStringList fields = text.trimmed().split(u',');
    bool numbered = false;
    JournalBookEnd end{fields.value(1).toInt(&numbered), fields[0]};
    if (fields.size() != 2 || !IsDigits(end.printedTo, 8) || !numbered || end.lastLine < 0)
        return std::nullopt;
    return end;
}

std::optional<JournalBookEnd> JournalBookLeftAt(bool linesMarked, const std::optional<JournalBookEnd>& kept,
                                                std::optional<std::int32_t> keptLast, std::int32_t lastMarked,
                                                const std::optional<EarlierJournalBook>& earlier)
{
    if (linesMarked) {
        if (kept)
            return kept;
        if (keptLast)
            return JournalBookEnd{std::max(*keptLast, lastMarked), QString()};
        return std::nullopt;
    }
    if (earlier)
        return JournalBookEnd{earlier->lastLine, earlier->printedTo};
    return std::nullopt;
}

bool PrintedSinceLeft(const std::optional<JournalBookEnd>& left, const CounterRecord& lines)
{
    return left && (left->lastLine != lines.Value || (!left->printedTo.isEmpty() && left->printedTo != lines.Text.trimmed()));
}

std::optional<std::int32_t> ReadJournalLineCounter()
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalCounter, site::ReadJournalCounter);
    if (!counter)
        return std::nullopt;
    return counter->found ? counter->record.Value : 0;
}

bool NoteEarlierJournalBook()
{
    // Most books were never printed, or were printed by this version: two or three reads.
    const std::optional<FoundCounter> lines = ReadBookCounter(LineCounter, site::ReadLineCounter);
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

bool RecordEarlierJournalBook(const EarlierJournalBook& book, const EarlierBookCheck& check)
{
    CounterRecord record;
    record.Value = book.lastKey;
    record.Text = EarlierJournalBookText(book);
    const std::int16_t status = VmxPut(CounterArchive.Handle, EarlierJournalBookCounter, record, WriteMode::Insert);
    if (status != ArchiveStatus::KeyExists && !(ArchiveCallOk(site::WriteRecord, status) && WriteEarlierBookCheck(check)))
        return false;
    // The record is made by a posting or by the first print for good alike.
    return raiseLineCounterTo(book.lastKey);
}
