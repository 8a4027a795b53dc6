#include "journal/LaterPrintLines.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// How many keys, by their rank among the lines' keys, were counted so far below a rank.
class RankCounts {
public:
    explicit RankCounts(std::size_t size) : m_tree(size + 1, 0) {}
    void add(std::size_t rank)
    {
        for (std::size_t i = rank + 1; i < m_tree.size(); i += i & (~i + 1))
            ++m_tree[i];
    }
    std::int32_t below(std::size_t rank) const
    {
        std::int32_t count = 0;
        for (std::size_t i = rank; i > 0; i -= i & (~i + 1))
            count += m_tree[i];
        return count;
    }

private:
    std::vector<std::int32_t> m_tree;
};

// The pages' lines among `lines` are those the journal held when the print covering their date was
// made: a set closed downwards in key as the date grows. Of each line, the fewest lines such a set
// holding it can have, and the most one leaving it out can.
struct Reach {
    std::vector<std::int32_t> fewestWith;
    std::vector<std::int32_t> mostWithout;
};

Reach reach(const std::vector<LaterPrintLine>& lines, std::int32_t keptKey, std::int32_t held)
{
    const std::size_t n = lines.size();
    std::vector<std::size_t> byKey(n), byDate(n), rank(n);
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) { return lines[a].key < lines[b].key; });
    for (std::size_t r = 0; r < n; ++r)
        rank[byKey[r]] = r;
    byDate = byKey;
    std::stable_sort(byDate.begin(), byDate.end(), [&](std::size_t a, std::size_t b) { return lines[a].date < lines[b].date; });
    const auto sameDate = [&](std::size_t from) {
        std::size_t to = from;
        while (to < n && lines[byDate[to]].date == lines[byDate[from]].date)
            ++to;
        return to;
    };
    Reach r{std::vector<std::int32_t>(n), std::vector<std::int32_t>(n)};
    // Holding a line holds every line dated from its date on under a lower key, and those the
    // journal held when this version left the book.
    RankCounts later(n);
    for (std::size_t end = n; end > 0;) {
        std::size_t from = end - 1;
        while (from > 0 && lines[byDate[from - 1]].date == lines[byDate[end - 1]].date)
            --from;
        for (std::size_t i = from; i < end; ++i) {
            if (lines[byDate[i]].key > keptKey)
                later.add(rank[byDate[i]]);
        }
        for (std::size_t i = from; i < end; ++i)
            r.fewestWith[byDate[i]] = held + later.below(rank[byDate[i]] + 1);
        end = from;
    }
    // Leaving a line out leaves out every line dated up to its date under a higher key.
    RankCounts earlier(n);
    std::int32_t counted = 0;
    for (std::size_t from = 0; from < n;) {
        const std::size_t to = sameDate(from);
        for (std::size_t i = from; i < to; ++i, ++counted)
            earlier.add(rank[byDate[i]]);
        for (std::size_t i = from; i < to; ++i)
            r.mostWithout[byDate[i]] = std::int32_t(n) - (counted - earlier.below(rank[byDate[i]]));
        from = to;
    }
    return r;
}

} // namespace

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

std::vector<LaterPlace> PlaceLaterPrintLines(const std::vector<LaterPrintLine>& lines, std::int32_t count, std::int32_t keptKey,
                                             std::int32_t mayHaveLeft)
{
    const std::int32_t n = std::int32_t(lines.size());
    std::vector<LaterPlace> places(lines.size(), LaterPlace::Untold);
    // Lines the journal held when this version left the book are on the pages.
    const auto heldThen = [&](std::size_t i) { return lines[i].key <= keptKey; };
    std::int32_t held = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        held += heldThen(i) ? 1 : 0;
    if (count < 1 || held > count || std::int64_t(n) + mayHaveLeft < count)
        return places;  // not pages printed as told: none of them can be told
    const Reach r = reach(lines, keptKey, held);
    // Of the pages' lines, those no longer in the journal are at most those not provably there.
    std::int32_t gone = std::min(mayHaveLeft, count - held);
    std::vector<bool> on(lines.size());
    for (;;) {
        std::int32_t onCount = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            on[i] = heldThen(i) || r.mostWithout[i] < count - gone;
            onCount += on[i] ? 1 : 0;
        }
        if (onCount > count)
            return places;
        const std::int32_t fewer = std::min(gone, count - onCount);
        if (fewer == gone)
            break;
        gone = fewer;
    }
    bool told = gone == 0;
    std::int32_t numbered = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!on[i] && r.fewestWith[i] > count)
            places[i] = LaterPlace::Late;
        else if (!on[i])
            told = false;
        numbered += on[i] ? 1 : 0;
    }
    if (told && numbered == count) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (on[i])
                places[i] = LaterPlace::Numbered;
        }
    }
    return places;
}
