#include "journal/EarlierJournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"

#include <QStringList>

#include <algorithm>

const QString JournalBookMarksCounter = QStringLiteral("giornsegno");
const QString JournalBookTotalsCounter = QStringLiteral("giornprog");
const QString EarlierJournalBookCounter = QStringLiteral("giornprec");
const QString LaterEarlierPrintCounter = QStringLiteral("giornprecs");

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
constexpr ArchiveCallSite ReadLaterPrint = CallSite(Read, ArchiveDefs::CounterArchive, 1090);
constexpr ArchiveCallSite WriteLaterPrint = CallSite(Write, ArchiveDefs::CounterArchive, 1091);
constexpr ArchiveCallSite ReadLastKey = CallSite(Read, ArchiveDefs::JournalArchive, 1092);
} // namespace site

const QString LineCounter = QStringLiteral("giornale");
const QString JournalCounter = QStringLiteral("mc");
constexpr CounterPositions JournalCounterRaise{1087, 1088};

// The members the tally reads of each line.
constexpr int TallyMembers[] = {1, 6, 7};

std::int16_t readCounter(const QString& name, CounterRecord& counter)
{
    QString indexKey, primaryKey;
    return VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, counter);
}

// A counter that may be missing: found, missing, or a failed read (reported).
enum class Found { Yes, No, Failed };
Found readOptional(const QString& name, CounterRecord& counter, const ArchiveCallSite& at)
{
    const std::int16_t status = readCounter(name, counter);
    if (status == ArchiveStatus::NotFound)
        return Found::No;
    return ArchiveCallOk(at, status) ? Found::Yes : Found::Failed;
}

template <class Kept>
KeptRecordRead<Kept> readKept(const QString& name, const ArchiveCallSite& at, std::optional<Kept> (*parse)(const CounterRecord&))
{
    CounterRecord counter;
    switch (readOptional(name, counter, at)) {
    case Found::Yes:
        if (std::optional<Kept> kept = parse(counter))
            return {true, std::move(kept)};
        ArchiveCallOk(at, ArchiveStatus::IoError);
        break;
    case Found::No:
        return {true, std::nullopt};
    case Found::Failed:
        break;
    }
    return {};
}

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

std::optional<LaterEarlierPrint> readLaterPrint(const CounterRecord& counter)
{
    const QStringList fields = counter.Text.trimmed().split(u',');
    bool numbered = false;
    LaterEarlierPrint print{counter.Value, fields[0], fields.value(1).toInt(&numbered)};
    if (fields.size() != 2 || print.printedTo.size() != 8 || !allDigits(print.printedTo) || !numbered || print.lastKey < 0)
        return std::nullopt;
    return print;
}

// The greatest key of the year's journal lines, 0 for a journal without lines; none when the read
// failed (reported).
std::optional<std::int32_t> lastJournalKey()
{
    QString indexKey, primaryKey;
    JournalLineRecord line;
    // A look-up past every key stands at the journal's end; the previous entry is its last line.
    std::int16_t status = VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, QStringLiteral("99999999"), indexKey, primaryKey, line);
    if (status == ArchiveStatus::Ok)
        return 99999999;
    if (status != ArchiveStatus::NotFound && !ArchiveCallOk(site::ReadLastKey, status))
        return std::nullopt;
    status = VmxGet(JournalArchive.Handle, 0, ReadMode::Previous, QString(), indexKey, primaryKey, line);
    if (status == ArchiveStatus::NotFound)
        return 0;
    if (!ArchiveCallOk(site::ReadLastKey, status))
        return std::nullopt;
    return primaryKey.toInt();
}

// Every line registered from now on comes under a key above `lastKey`: the journal-line counter
// is raised to it when it stands below, also where a line stands above the counter (a journal
// without the counter numbers no line).
bool raiseLineCounterTo(std::int32_t lastKey)
{
    CounterRecord counter;
    switch (readOptional(JournalCounter, counter, site::ReadJournalCounter)) {
    case Found::Yes:
        return counter.Value >= lastKey || RaiseCounter(JournalCounter, lastKey, JournalCounterRaise);
    case Found::No:
        return true;
    case Found::Failed:
        break;
    }
    return false;
}

// The first time this version works on a book an earlier version printed for good ("giornale" as
// `lines`): the lines the journal holds now up to its date are that version's book. The key counts
// from the journal-line counter as it stands, so that a line deleted above the last one is known.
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
    return RecordEarlierJournalBook(book);
}

// The first change after an earlier version printed the book for good again, ending at `found`:
// the lines the journal holds now are those that print may hold.
bool noteLaterEarlierPrint(const CounterRecord& found)
{
    CounterRecord counter;
    switch (readOptional(LaterEarlierPrintCounter, counter, site::ReadLaterPrint)) {
    case Found::Yes:
        // Found already; a record that can't be read is left for the print to report.
        if (const std::optional<LaterEarlierPrint> noted = readLaterPrint(counter); !noted || noted->lastLine == found.Value)
            return true;
        break;
    case Found::Failed:
        return false;
    case Found::No:
        break;
    }
    const std::optional<std::int32_t> lineCounter = ReadJournalLineCounter();
    const std::optional<std::int32_t> lastKey = lineCounter ? lastJournalKey() : std::nullopt;
    if (!lastKey)
        return false;
    const LaterEarlierPrint print{std::max(*lineCounter, *lastKey), found.Text.trimmed(), found.Value};
    CounterRecord record;
    record.Value = print.lastKey;
    record.Text = LaterEarlierPrintText(print);
    return ArchiveCallOk(site::WriteLaterPrint, VmxPut(CounterArchive.Handle, LaterEarlierPrintCounter, record, WriteMode::Write))
        && raiseLineCounterTo(print.lastKey);
}

} // namespace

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
    if (fields.size() != 5 || fields[0].size() != 8 || !std::all_of(fields[0].begin(), fields[0].end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok[4];
    EarlierJournalBook book{counter.Value, fields[0], fields[1].toInt(&ok[0]), fields[2].toInt(&ok[1]),
                            Money::fromCents(fields[3].toLongLong(&ok[2])), Money::fromCents(fields[4].toLongLong(&ok[3]))};
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || book.lastKey < 0 || book.lastLine < 0 || book.lineCount < 0)
        return std::nullopt;
    return book;
}

EarlierJournalBookRead ReadEarlierJournalBookRecord()
{
    return readKept(EarlierJournalBookCounter, site::ReadRecord, ReadEarlierJournalBook);
}

std::optional<std::int32_t> JournalBookLeftAt(bool linesMarked, std::optional<std::int32_t> keptLast,
                                              const std::optional<EarlierJournalBook>& earlier)
{
    if (linesMarked)
        return keptLast;
    if (earlier)
        return earlier->lastLine;
    return std::nullopt;
}

QString LaterEarlierPrintText(const LaterEarlierPrint& print)
{
    return QStringLiteral("%1,%2").arg(print.printedTo).arg(print.lastLine);
}

LaterEarlierPrintRead ReadLaterEarlierPrintRecord()
{
    return readKept(LaterEarlierPrintCounter, site::ReadLaterPrint, readLaterPrint);
}

std::optional<std::int32_t> ReadJournalLineCounter()
{
    CounterRecord counter;
    switch (readOptional(JournalCounter, counter, site::ReadJournalCounter)) {
    case Found::Yes:
        return counter.Value;
    case Found::No:
        return 0;
    case Found::Failed:
        break;
    }
    return std::nullopt;
}

bool NoteEarlierJournalBook()
{
    CounterRecord lines;
    // Most books were never printed, or were printed by this version: two or three reads.
    switch (readOptional(LineCounter, lines, site::ReadLineCounter)) {
    case Found::No:
        return true;
    case Found::Failed:
        return false;
    case Found::Yes:
        break;
    }
    if (lines.Text.trimmed().isEmpty())
        return true;
    CounterRecord counter;
    bool marked = false;
    switch (readOptional(JournalBookMarksCounter, counter, site::ReadMarksCounter)) {
    case Found::Yes:
        marked = counter.Value != 0;
        break;
    case Found::Failed:
        return false;
    case Found::No:
        break;
    }
    std::optional<std::int32_t> keptLast;
    std::optional<EarlierJournalBook> earlier;
    if (marked) {
        switch (readOptional(JournalBookTotalsCounter, counter, site::ReadTotalsCounter)) {
        case Found::Yes:
            keptLast = counter.Value;
            break;
        case Found::Failed:
            return false;
        case Found::No:
            return true;  // printed by a build that kept no totals: nothing to compare with
        }
    } else {
        switch (readOptional(EarlierJournalBookCounter, counter, site::ReadRecord)) {
        case Found::Yes:
            // Recorded once, never again; a record that can't be read is left for the print to report.
            earlier = ReadEarlierJournalBook(counter);
            if (!earlier)
                return true;
            break;
        case Found::Failed:
            return false;
        case Found::No:
            return recordEarlierBook(lines);
        }
    }
    const std::optional<std::int32_t> left = JournalBookLeftAt(marked, keptLast, earlier);
    return !left || *left == lines.Value || noteLaterEarlierPrint(lines);
}

bool RecordEarlierJournalBook(const EarlierJournalBook& book)
{
    CounterRecord record;
    record.Value = book.lastKey;
    record.Text = EarlierJournalBookText(book);
    const std::int16_t status = VmxPut(CounterArchive.Handle, EarlierJournalBookCounter, record, WriteMode::Insert);
    if (status != ArchiveStatus::KeyExists && !ArchiveCallOk(site::WriteRecord, status))
        return false;
    // The record is made by a posting or by the first print for good alike.
    return raiseLineCounterTo(book.lastKey);
}
