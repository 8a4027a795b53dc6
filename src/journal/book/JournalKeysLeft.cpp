#include "journal/book/JournalKeysLeft.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveCall.h"
#include "journal/JournalScan.h"
#include "journal/book/BookCounters.h"

#include <algorithm>
#include <limits>

const QString JournalKeysLeftCounter = QStringLiteral("giornchiav");

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadKeys = CallSite(Read, ArchiveDefs::JournalArchive, 1113);
constexpr ArchiveCallSite ReadKeysLeft = CallSite(Read, ArchiveDefs::CounterArchive, 1114);
constexpr ArchiveCallSite WriteKeysLeft = CallSite(Write, ArchiveDefs::CounterArchive, 1115);
constexpr ArchiveCallSite ReadLineCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1128);
constexpr ArchiveCallSite ReadKeysRegistered = CallSite(Read, ArchiveDefs::JournalArchive, 1129);
} // namespace site

bool writeKeysLeft(const JournalKeysLeft& keys)
{
    CounterRecord record;
    record.Value = keys.lastKey;
    record.Text = JournalKeysLeftText(keys);
    return ArchiveCallOk(site::WriteKeysLeft, VmxPut(CounterArchive.Handle, JournalKeysLeftCounter, record, WriteMode::Write));
}

// The keys kept, where the book stands where they say ("giornale" as they left it, `lines`), carried
// on to every line the journal holds now: it held each of them while this version left the book
// there, so that a print an earlier version makes later holds those dated in its range. Keys this
// version deleted up to the new last key are counted with neither: left out. Whether they stand
// there; none when a read failed (reported).
std::optional<bool> carryToJournal(JournalKeysLeft& keys, const CounterRecord& lines)
{
    if (!(keys.left == JournalBookEnd{lines.Value, lines.Text.trimmed()}))
        return false;
    const std::optional<std::int32_t> lineCounter = ReadJournalLineCounter();
    if (!lineCounter)
        return std::nullopt;
    std::int32_t lastKey = std::max(keys.lastKey, *lineCounter);
    std::int32_t after = 0;
    JournalLineRecord line;  // the journal's read buffer stays as the change left it
    constexpr int DateAndMark[] = {1, 16};
    const std::int16_t status = VmxScan(JournalArchive.Handle, 0, EightDigitKey(keys.lastKey + 1), line, [&](const QString& key) {
        const std::int32_t number = key.toInt();
        if (number <= keys.lastKey)
            return true;
        lastKey = std::max(lastKey, number);
        after += line.RegistrationDate > keys.left.printedTo && !CarriesBookMark(line.Reserved16) ? 1 : 0;
        return true;
    }, DateAndMark);
    if (!JournalReadEndedWell(status, site::ReadKeysRegistered))
        return std::nullopt;
    keys.deleted.dropBetween(keys.lastKey, lastKey);
    keys.lastKey = lastKey;
    keys.linesAfter += after;
    return true;
}

// How many runs of deleted keys are kept before deletions leave them otherwise: every change reads
// and writes the keys kept, and a key kept is what tells this version's own deletion from a line
// the earlier version deleted, so that pages holding no such line are numbered.
constexpr std::size_t MostDeletionRunsKept = 500;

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

bool NoteLinesRegisteredInKeysLeft()
{
    const std::optional<FoundCounter> lines = ReadBookCounter(JournalBookLineCounter, site::ReadLineCounter);
    const std::optional<FoundCounter> counter = lines ? ReadBookCounter(JournalKeysLeftCounter, site::ReadKeysLeft) : std::nullopt;
    if (!counter)
        return false;
    std::optional<JournalKeysLeft> keys = counter->found ? ReadJournalKeysLeft(counter->record) : std::nullopt;
    if (!keys)
        return true;
    const JournalKeysLeft before = *keys;
    const std::optional<bool> carried = carryToJournal(*keys, lines->record);
    if (!carried)
        return false;
    return !*carried || *keys == before || writeKeysLeft(*keys);
}

// The deletion kept where it may be taken for a line of the book as this version left it that
// left the journal: the line registered since, or dated after the book. Its key is kept; where it
// would make the keys kept more than MostDeletionRunsKept runs, what is kept stops growing. A line
// registered since the keys were last carried on to the journal carries them on to it as it now
// stands, the line deleted counted by neither: the lines the journal holds were there while this
// version left the book, as at a posting. A line under the keys kept, dated after the book with no
// mark, one the count of such lines holds, leaves the count instead. Any other is left out: the
// lines that left the journal otherwise are still told (LinesThatMayHaveLeft), but the keys this
// version emptied may then be taken for lines of the earlier version's pages, which tells of them
// rather than number them.
bool NoteLineDeletedInKeysLeft(std::int32_t key, const JournalLineRecord& line)
{
    const std::optional<FoundCounter> counter = ReadBookCounter(JournalKeysLeftCounter, site::ReadKeysLeft);
    if (!counter)
        return false;
    std::optional<JournalKeysLeft> keys = counter->found ? ReadJournalKeysLeft(counter->record) : std::nullopt;
    if (!keys || (key <= keys->lastKey && line.RegistrationDate <= keys->left.printedTo) || keys->deleted.contains(key))
        return true;
    KeyRuns deleted = keys->deleted;
    deleted.add(key);
    if (deleted.runCount() <= MostDeletionRunsKept) {
        keys->deleted = std::move(deleted);
    } else if (key > keys->lastKey) {
        const std::optional<FoundCounter> lines = ReadBookCounter(JournalBookLineCounter, site::ReadLineCounter);
        const std::optional<bool> carried = lines ? carryToJournal(*keys, lines->record) : std::nullopt;
        if (!carried)
            return false;
        if (!*carried)
            return true;  // the keys no longer tell the book: nothing to keep
    } else if (!CarriesBookMark(line.Reserved16) && keys->linesAfter > 0) {
        --keys->linesAfter;
    } else {
        return true;
    }
    return writeKeysLeft(*keys);
}

std::int32_t LinesThatMayHaveLeft(const JournalKeys& keys, const std::optional<JournalKeysLeft>& left, const QString& after,
                                  const QString& to)
{
    if (!keys.keyed)
        return std::numeric_limits<std::int32_t>::max();
    const KeyRuns none;
    const KeyRuns& deleted = left ? left->deleted : none;
    const std::int32_t keptKey = left ? left->lastKey : 0;
    std::int32_t under = 0;
    std::int32_t above = 0;
    for (const std::int32_t key : keys.empty()) {
        if (deleted.contains(key))
            continue;
        const KeyedLine* line = keys.entryLineAfter(key);
        if (line && (line->date <= after || line->date > to))
            continue;
        ++(key <= keptKey ? under : above);
    }
    if (left) {
        // Under the keys of then, only lines dated after the book may have been on those pages.
        const auto still = std::count_if(keys.lines.begin(), keys.lines.end(), [&](const KeyedLine& line) {
            return line.key <= keptKey && line.date > left->left.printedTo && !line.marked;
        });
        const std::int32_t gone = left->linesAfter - std::int32_t(still) - deleted.countUpTo(keptKey);
        if (gone >= 0)
            under = std::min(under, gone);
    }
    return under + above;
}
