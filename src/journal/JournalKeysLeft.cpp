#include "journal/JournalKeysLeft.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveCall.h"
#include "journal/JournalScan.h"

#include <algorithm>

const QString JournalKeysLeftCounter = QStringLiteral("giornchiav");
const QString EarlierBookDeletionsCounter = QStringLiteral("giornprecc");

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadKeys = CallSite(Read, ArchiveDefs::JournalArchive, 1113);
constexpr ArchiveCallSite ReadKeysLeft = CallSite(Read, ArchiveDefs::CounterArchive, 1114);
constexpr ArchiveCallSite WriteKeysLeft = CallSite(Write, ArchiveDefs::CounterArchive, 1115);
constexpr ArchiveCallSite ReadEarlierBook = CallSite(Read, ArchiveDefs::CounterArchive, 1116);
constexpr ArchiveCallSite ReadEarlierDeletions = CallSite(Read, ArchiveDefs::CounterArchive, 1117);
constexpr ArchiveCallSite WriteEarlierDeletions = CallSite(Write, ArchiveDefs::CounterArchive, 1118);
constexpr ArchiveCallSite ReadLineCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1128);
constexpr ArchiveCallSite ReadKeysRegistered = CallSite(Read, ArchiveDefs::JournalArchive, 1129);
} // namespace site

const QString LineCounter = QStringLiteral("giornale");

bool writeKeysLeft(const JournalKeysLeft& keys)
{
    CounterRecord record;
    record.Value = keys.lastKey;
    record.Text = JournalKeysLeftText(keys);
    return ArchiveCallOk(site::WriteKeysLeft, VmxPut(CounterArchive.Handle, JournalKeysLeftCounter, record, WriteMode::Write));
}

// How many runs of deleted keys are kept before deletions the count can hold leave it instead: every
// change reads and writes the keys kept, and a key kept is what tells this version's own deletion
// from a line the earlier version deleted, so that pages holding no such line are numbered.
constexpr std::size_t MostDeletionRunsKept = 500;

// The deletion kept where it may be taken for a line of the book as this version left it that
// left the journal: the line registered since, or dated after the book. Its key is kept; where it
// would make the keys kept more than MostDeletionRunsKept runs, a line under the keys kept, dated
// after the book with no mark, one the count of such lines holds, leaves the count instead, so that
// what is kept stops growing: the lines that left the journal otherwise are still told
// (LinesThatMayHaveLeft), but the keys this version emptied may then be taken for lines of the
// earlier version's pages, which tells of them rather than number them.
bool noteDeletedSinceLeft(std::int32_t key, const JournalLineRecord& line)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalKeysLeftCounter, site::ReadKeysLeft);
    if (!counter)
        return false;
    std::optional<JournalKeysLeft> keys = counter->found ? ReadJournalKeysLeft(counter->record) : std::nullopt;
    if (!keys || (key <= keys->lastKey && line.RegistrationDate <= keys->left.printedTo) || keys->deleted.contains(key))
        return true;
    KeyRuns deleted = keys->deleted;
    deleted.add(key);
    const bool counted = key <= keys->lastKey && !CarriesBookMark(line.Reserved16) && keys->linesAfter > 0;
    if (counted && deleted.runCount() > MostDeletionRunsKept)
        --keys->linesAfter;
    else
        keys->deleted = std::move(deleted);
    return writeKeysLeft(*keys);
}

// The deletion kept where the earlier version's first book may be taken to hold the line: under
// its keys, dated after it.
bool noteDeletedAfterEarlierBook(std::int32_t key, const JournalLineRecord& line)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(EarlierJournalBookCounter, site::ReadEarlierBook);
    if (!counter)
        return false;
    const std::optional<EarlierJournalBook> earlier = counter->found ? ReadEarlierJournalBook(counter->record) : std::nullopt;
    if (!earlier || key > earlier->lastKey || line.RegistrationDate <= earlier->printedTo)
        return true;
    const std::optional<FoundCounter> deleted = ReadBookCounter(EarlierBookDeletionsCounter, site::ReadEarlierDeletions);
    if (!deleted)
        return false;
    // A text that can't be read is written anew: the keys it lost are then taken as lines that left.
    KeyRuns keys = deleted->found ? KeyRuns::read(deleted->record.Text).value_or(KeyRuns{}) : KeyRuns{};
    if (keys.contains(key))
        return true;
    keys.add(key);
    CounterRecord record;
    record.Text = keys.text();
    return ArchiveCallOk(site::WriteEarlierDeletions, VmxPut(CounterArchive.Handle, EarlierBookDeletionsCounter, record, WriteMode::Write));
}

} // namespace

QString JournalKeysLeftText(const JournalKeysLeft& keys)
{
    return QStringLiteral("%1,%2;%3").arg(JournalBookEndText(keys.left)).arg(keys.linesAfter).arg(keys.deleted.text());
}

std::optional<JournalKeysLeft> ReadJournalKeysLeft(const CounterRecord& counter)
{
    const QString text = counter.Text.trimmed();
    const qsizetype semicolon = text.indexOf(u';');
    const qsizetype comma = text.lastIndexOf(u',', semicolon);
    if (semicolon < 0 || comma < 0)
        return std::nullopt;
    bool counted = false;
    const std::optional<JournalBookEnd> left = ReadJournalBookEndText(text.left(comma));
    const std::int32_t linesAfter = text.mid(comma + 1, semicolon - comma - 1).toInt(&counted);
    const std::optional<KeyRuns> deleted = KeyRuns::read(QStringView(text).mid(semicolon + 1));
    if (!left || !counted || linesAfter < 0 || !deleted || counter.Value < 0)
        return std::nullopt;
    return JournalKeysLeft{*left, counter.Value, linesAfter, *deleted};
}

JournalKeysLeft JournalKeysLeftAt(const JournalBookEnd& left, const JournalKeys& keys)
{
    JournalKeysLeft at{left, keys.lastKey, 0, {}};
    at.linesAfter = std::int32_t(std::count_if(keys.lines.begin(), keys.lines.end(),
                                               [&](const KeyedLine& line) { return line.date > left.printedTo && !line.marked; }));
    return at;
}

bool RecordJournalKeysLeft(const JournalBookEnd& left)
{
    const std::optional<JournalKeys> keys = ReadJournalKeys(site::ReadKeys);
    return keys && writeKeysLeft(JournalKeysLeftAt(left, *keys));
}

bool NoteJournalLinesRegistered()
{
    const std::optional<FoundCounter> lines = ReadBookCounter(LineCounter, site::ReadLineCounter);
    const std::optional<FoundCounter> counter = lines ? ReadBookCounter(JournalKeysLeftCounter, site::ReadKeysLeft) : std::nullopt;
    if (!counter)
        return false;
    std::optional<JournalKeysLeft> keys = counter->found ? ReadJournalKeysLeft(counter->record) : std::nullopt;
    if (!keys || !(keys->left == JournalBookEnd{lines->record.Value, lines->record.Text.trimmed()}))
        return true;
    const std::optional<std::int32_t> lineCounter = ReadJournalLineCounter();
    if (!lineCounter)
        return false;
    std::int32_t lastKey = std::max(keys->lastKey, *lineCounter);
    std::int32_t after = 0;
    JournalLineRecord line;  // the journal's read buffer stays as the change left it
    constexpr int DateAndMark[] = {1, 16};
    const std::int16_t status = VmxScan(JournalArchive.Handle, 0, EightDigitKey(keys->lastKey + 1), line, [&](const QString& key) {
        const std::int32_t number = key.toInt();
        if (number <= keys->lastKey)
            return true;
        lastKey = std::max(lastKey, number);
        after += line.RegistrationDate > keys->left.printedTo && !CarriesBookMark(line.Reserved16) ? 1 : 0;
        return true;
    }, DateAndMark);
    if (!JournalReadEndedWell(status, site::ReadKeysRegistered))
        return false;
    if (lastKey == keys->lastKey)
        return true;
    // Keys this version deleted up to the new last key are counted with neither: left out.
    keys->deleted.dropBetween(keys->lastKey, lastKey);
    keys->lastKey = lastKey;
    keys->linesAfter += after;
    return writeKeysLeft(*keys);
}

bool NoteJournalLineDeleted(const QString& key, const JournalLineRecord& line)
{
    bool numbered = false;
    const std::int32_t number = key.toInt(&numbered);
    return !numbered || (noteDeletedSinceLeft(number, line) && noteDeletedAfterEarlierBook(number, line));
}
