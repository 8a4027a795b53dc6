/*
 * Turns one pass over the journal into its lines by key, and works out from the gaps which keys no
 * line holds. Sets of keys are held as ascending runs that neither overlap nor, when added or read
 * from text, touch; the lookups are binary searches that depend on this. The lines likewise stay
 * in the order of the scan, which finding the gaps and the line after one relies on.
 */
#include "journal/book/JournalKeys.h"

#include "core/archives/ProgramArchives.h"
#include "journal/JournalScan.h"
#include "journal/book/BookCounters.h"

#include <QStringList>

#include <algorithm>

bool CarriesBookMark(const QString& member16)
{
    return IsDigits(member16, 8 + BookMarkNumberDigits);
}

bool KeyRuns::contains(std::int32_t key) const
{
    // The first run ending at or after the key is the one run that can hold it.
    const auto run = std::lower_bound(m_runs.begin(), m_runs.end(), key, [](const auto& r, std::int32_t k) { return r.second < k; });
    return run != m_runs.end() && run->first <= key;
}

std::int32_t KeyRuns::countUpTo(std::int32_t key) const
{
    std::int32_t count = 0;
    for (const auto& [first, last] : m_runs) {
        if (first > key)
            break;
        // With runs 3-5 and 8-9, key 8 counts 3 and then 1, so 4.
        count += std::min(last, key) - first + 1;
    }
    return count;
}

void KeyRuns::add(std::int32_t key)
{
    // Comparing with k - 1 also finds a run ending just before the key, which then grows: 4 added
    // to 1-3,5-7 makes 1-4, then 1-7.
    auto run = std::lower_bound(m_runs.begin(), m_runs.end(), key, [](const auto& r, std::int32_t k) { return r.second < k - 1; });
    if (run == m_runs.end() || run->first > key + 1) {
        m_runs.insert(run, {key, key});
        return;
    }
    run->first = std::min(run->first, key);
    run->second = std::max(run->second, key);
    // A key that closes the gap to the next run joins the two.
    const auto next = run + 1;
    if (next != m_runs.end() && next->first <= run->second + 1) {
        run->second = std::max(run->second, next->second);
        m_runs.erase(next);
    }
}

void KeyRuns::dropBetween(std::int32_t above, std::int32_t upTo)
{
    // A run can leave a piece on each side: 3-9 with bounds 4 and 7 leaves 3-4 and 8-9.
    std::vector<std::pair<std::int32_t, std::int32_t>> kept;
    for (const auto& [first, last] : m_runs) {
        if (first <= above)
            kept.emplace_back(first, std::min(last, above));
        if (last > upTo)
            kept.emplace_back(std::max(first, upTo + 1), last);
    }
    m_runs = std::move(kept);
}

QString KeyRuns::text() const
{
    QStringList parts;
    for (const auto& [first, last] : m_runs)
        parts << (first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
    return parts.join(u',');
}

std::optional<KeyRuns> KeyRuns::read(QStringView text)
{
    KeyRuns runs;
    // Blank text is a readable set without keys, unlike the none returned for damaged text.
    if (text.trimmed().isEmpty())
        return runs;
    for (QStringView part : text.trimmed().split(u',')) {
        const qsizetype dash = part.indexOf(u'-');
        bool ok[2] = {false, true};
        const std::int32_t first = part.left(dash < 0 ? part.size() : dash).toInt(&ok[0]);
        const std::int32_t last = dash < 0 ? first : part.mid(dash + 1).toInt(&ok[1]);
        // Touching runs are refused too: "1-3,5" is read, "1-3,4" is not.
        if (!ok[0] || !ok[1] || first < 1 || last < first || (!runs.m_runs.empty() && first <= runs.m_runs.back().second + 1))
            return std::nullopt;
        runs.m_runs.emplace_back(first, last);
    }
    return runs;
}

std::vector<std::int32_t> JournalKeys::empty() const
{
    std::vector<std::int32_t> keys;
    std::int32_t next = 1;
    for (const KeyedLine& line : lines) {
        for (; next < line.key; ++next)
            keys.push_back(next);
        next = std::max(next, line.key + 1);
    }
    for (; next <= lastKey; ++next)
        keys.push_back(next);
    return keys;
}

const KeyedLine* JournalKeys::entryLineAfter(std::int32_t key) const
{
    const auto after =
        std::upper_bound(lines.begin(), lines.end(), key, [](std::int32_t k, const KeyedLine& line) { return k < line.key; });
    // An entry numbered above the key began after it, so its date says nothing of the deleted
    // line.
    if (after == lines.end() || after->entry < 1 || after->entry > key)
        return nullptr;
    return &*after;
}

std::optional<JournalKeys> ReadJournalKeys(const ArchiveCallSite& read)
{
    JournalKeys keys;
    const std::optional<std::int32_t> counter = ReadJournalLineCounter();
    if (!counter)
        return std::nullopt;
    JournalLineRecord line;  // the journal's read buffer stays as the caller left it
    constexpr int DateEntryAndMark[] = {1, 8, 16};
    const std::int16_t status = VmxScan(JournalArchive.Handle, 0, QString(), line, [&](const QString& key) {
        bool numbered = false;
        KeyedLine keyed{key.toInt(&numbered), line.RegistrationDate, line.EntryNumber.toInt(), CarriesBookMark(line.Reserved16)};
        // One such key clears the flag for the whole journal, and LinesThatMayHaveLeft then
        // answers with the highest count.
        if (!numbered || keyed.key < 1)
            keys.keyed = false;
        else
            keys.lines.push_back(std::move(keyed));
        return true;
    }, DateEntryAndMark);
    // A partial list would make keys not reached look like deleted lines.
    if (!JournalReadEndedWell(status, read))
        return std::nullopt;
    // Taking the counter in lets empty() report lines deleted after the last one held.
    keys.lastKey = std::max(*counter, keys.lines.empty() ? 0 : keys.lines.back().key);
    return keys;
}
