#include "journal/book/LaterPrintLines.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <utility>

namespace {

// Lines counted by the rank of their group among the groups' first keys.
class RankSums {
public:
    explicit RankSums(std::size_t size) : m_tree(size + 1, 0) {}
    void add(std::size_t rank, std::int32_t lines)
    {
        for (std::size_t i = rank + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += lines;
    }
    std::int32_t below(std::size_t rank) const
    {
        std::int32_t count = 0;
        for (std::size_t i = rank; i > 0; i -= i & (~i + 1))
            count += m_tree[i];
        return count;
    }
    std::int32_t total() const { return below(m_tree.size() - 1); }

private:
    std::vector<std::int32_t> m_tree;
};

// The lines of one entry of one date, placed together: its first key, date and lines, and whether
// the journal held it when this version left the book.
struct Group {
    std::int32_t first = std::numeric_limits<std::int32_t>::max();
    QString date;
    std::int32_t lines = 0;
    bool heldThen = false;
};

enum class Known { Not, On, Off };

// The pages' groups are those the journal held when the print covering their date was made: a set
// closed downwards in key as the date grows. Holding a group holds every group dated from its date
// on under a lower key; leaving it out leaves out every group dated up to its date under a higher
// key. What each group not known yet brings with it either way, of the groups not known yet (lines)
// and of those known (whether one is).
struct Reach {
    std::vector<std::int32_t> withIt;
    std::vector<bool> offWithIt;
    std::vector<std::int32_t> outWithout;
    std::vector<bool> onOutWithout;
};

Reach reach(const std::vector<Group>& groups, const std::vector<Known>& known)
{
    const std::size_t n = groups.size();
    std::vector<std::size_t> byKey(n), byDate(n), rank(n);
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](std::size_t a, std::size_t b) { return groups[a].first < groups[b].first; });
    for (std::size_t r = 0; r < n; ++r)
        rank[byKey[r]] = r;
    byDate = byKey;
    std::stable_sort(byDate.begin(), byDate.end(), [&](std::size_t a, std::size_t b) { return groups[a].date < groups[b].date; });
    const auto sameDate = [&](std::size_t from) {
        std::size_t to = from;
        while (to < n && groups[byDate[to]].date == groups[byDate[from]].date)
            ++to;
        return to;
    };
    Reach r{std::vector<std::int32_t>(n), std::vector<bool>(n), std::vector<std::int32_t>(n), std::vector<bool>(n)};
    RankSums later(n), laterOff(n);
    for (std::size_t end = n; end > 0;) {
        std::size_t from = end - 1;
        while (from > 0 && groups[byDate[from - 1]].date == groups[byDate[end - 1]].date)
            --from;
        for (std::size_t i = from; i < end; ++i) {
            const std::size_t g = byDate[i];
            if (known[g] == Known::Not)
                later.add(rank[g], groups[g].lines);
            else if (known[g] == Known::Off)
                laterOff.add(rank[g], 1);
        }
        for (std::size_t i = from; i < end; ++i) {
            const std::size_t g = byDate[i];
            r.withIt[g] = later.below(rank[g] + 1);
            r.offWithIt[g] = laterOff.below(rank[g] + 1) > 0;
        }
        end = from;
    }
    RankSums earlier(n), earlierOn(n);
    for (std::size_t from = 0; from < n;) {
        const std::size_t to = sameDate(from);
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t g = byDate[i];
            if (known[g] == Known::Not)
                earlier.add(rank[g], groups[g].lines);
            else if (known[g] == Known::On)
                earlierOn.add(rank[g], 1);
        }
        for (std::size_t i = from; i < to; ++i) {
            const std::size_t g = byDate[i];
            r.outWithout[g] = earlier.total() - earlier.below(rank[g]);
            r.onOutWithout[g] = earlierOn.total() - earlierOn.below(rank[g]) > 0;
        }
        from = to;
    }
    return r;
}

// Of each group, whether it is provably on the pages or off them, taking in turn what each finding
// brings to the others; none when no pages of `count` lines hold the lines as told.
std::optional<std::vector<Known>> knownGroups(const std::vector<Group>& groups, std::int32_t count, std::int32_t mayHaveLeft)
{
    std::vector<Known> known(groups.size(), Known::Not);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g].heldThen)
            known[g] = Known::On;
    }
    for (bool changed = true; changed;) {
        changed = false;
        std::int32_t on = 0, open = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            on += known[g] == Known::On ? groups[g].lines : 0;
            open += known[g] == Known::Not ? groups[g].lines : 0;
        }
        if (on > count || std::int64_t(on) + open + mayHaveLeft < count)
            return std::nullopt;
        // Of the pages' lines, those no longer in the journal are at most those not provably there.
        const std::int32_t gone = std::min(mayHaveLeft, count - on);
        const Reach r = reach(groups, known);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (known[g] != Known::Not)
                continue;
            const bool off = r.offWithIt[g] || on + r.withIt[g] > count;
            const bool onThem = r.onOutWithout[g] || on + open - r.outWithout[g] < count - gone;
            if (off && onThem)
                return std::nullopt;
            if (off || onThem) {
                known[g] = off ? Known::Off : Known::On;
                changed = true;
            }
        }
    }
    return known;
}

} // namespace

std::vector<LaterPlace> PlaceLaterPrintLines(const std::vector<LaterPrintLine>& lines, std::int32_t count, std::int32_t keptKey,
                                             std::int32_t mayHaveLeft)
{
    std::vector<LaterPlace> places(lines.size(), LaterPlace::Untold);
    if (count < 1)
        return places;  // not pages printed as told: none of them can be told
    std::vector<Group> groups;
    std::vector<std::size_t> groupOf(lines.size());
    std::map<std::pair<std::int32_t, QString>, std::size_t> entries;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LaterPrintLine& line = lines[i];
        const auto entry = line.entry > 0 ? entries.find({line.entry, line.date}) : entries.end();
        if (entry != entries.end()) {
            groupOf[i] = entry->second;
        } else {
            groupOf[i] = groups.size();
            if (line.entry > 0)
                entries.emplace(std::pair{line.entry, line.date}, groups.size());
            groups.push_back({});
            groups.back().date = line.date;
        }
        Group& group = groups[groupOf[i]];
        group.first = std::min(group.first, line.key);
        ++group.lines;
        // Lines the journal held when this version left the book are on the pages.
        group.heldThen = group.heldThen || line.key <= keptKey;
    }
    const std::optional<std::vector<Known>> known = knownGroups(groups, count, mayHaveLeft);
    if (!known)
        return places;
    std::int32_t on = 0;
    bool told = true;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        on += (*known)[g] == Known::On ? groups[g].lines : 0;
        told = told && (*known)[g] != Known::Not;
    }
    // Numbered where the lines provably on the pages are all of them.
    told = told && on == count;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Known k = (*known)[groupOf[i]];
        if (k == Known::Off)
            places[i] = LaterPlace::Late;
        else if (told)
            places[i] = LaterPlace::Numbered;
    }
    return places;
}
