#include "journal/EarlierJournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"

#include <QStringList>

#include <algorithm>

const QString JournalBookMarksCounter = QStringLiteral("giornsegno");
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
    CounterRecord counter;
    switch (readOptional(EarlierJournalBookCounter, counter, site::ReadRecord)) {
    case Found::Yes:
        // A record there whose text can't be read is no book never recorded: counting the journal
        // again would take this version's lines for that book's.
        if (const std::optional<EarlierJournalBook> book = ReadEarlierJournalBook(counter))
            return {true, book};
        ArchiveCallOk(site::ReadRecord, ArchiveStatus::IoError);
        break;
    case Found::No:
        return {true, std::nullopt};
    case Found::Failed:
        break;
    }
    return {};
}

bool NoteEarlierJournalBook()
{
    CounterRecord counter;
    // Most books were never printed, or were printed by this version: one or two reads.
    switch (readOptional(LineCounter, counter, site::ReadLineCounter)) {
    case Found::No:
        return true;
    case Found::Failed:
        return false;
    case Found::Yes:
        break;
    }
    EarlierJournalBook book;
    book.printedTo = counter.Text.trimmed();
    book.lastLine = counter.Value;
    if (book.printedTo.isEmpty())
        return true;
    switch (readOptional(JournalBookMarksCounter, counter, site::ReadMarksCounter)) {
    case Found::Yes:
        if (counter.Value != 0)
            return true;
        break;
    case Found::Failed:
        return false;
    case Found::No:
        break;
    }
    switch (readOptional(EarlierJournalBookCounter, counter, site::ReadRecord)) {
    case Found::Yes:
        return true;  // recorded once, never again
    case Found::Failed:
        return false;
    case Found::No:
        break;
    }
    JournalLineRecord line;
    const std::int16_t scanned = VmxScan(JournalArchive.Handle, 12, CurrentYear, line, [&](const QString& key) {
        book.take(key, line);
        return true;
    }, TallyMembers);
    if (scanned != ArchiveStatus::NotFound && !ArchiveCallOk(site::ReadJournal, scanned))
        return false;
    return RecordEarlierJournalBook(book);
}

bool RecordEarlierJournalBook(const EarlierJournalBook& book)
{
    CounterRecord record;
    record.Value = book.lastKey;
    record.Text = EarlierJournalBookText(book);
    const std::int16_t status = VmxPut(CounterArchive.Handle, EarlierJournalBookCounter, record, WriteMode::Insert);
    if (status != ArchiveStatus::KeyExists && !ArchiveCallOk(site::WriteRecord, status))
        return false;
    // Every line this version registers from now on comes under a greater key, also where a line
    // stands above the journal-line counter (a journal without the counter numbers no line): the
    // record is made by a posting or by the first print for good alike.
    CounterRecord counter;
    switch (readOptional(JournalCounter, counter, site::ReadJournalCounter)) {
    case Found::Yes:
        return counter.Value >= book.lastKey || RaiseCounter(JournalCounter, book.lastKey, JournalCounterRaise);
    case Found::No:
        return true;
    case Found::Failed:
        break;
    }
    return false;
}
