#include "books/JournalBookContents.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "journal/JournalScan.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadMarked = CallSite(Read, ArchiveDefs::JournalArchive, 1076);
constexpr ArchiveCallSite WriteMark = CallSite(Write, ArchiveDefs::JournalArchive, 1077);
constexpr ArchiveCallSite WriteMarksCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1078);
constexpr ArchiveCallSite WriteTotalsCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1081);
} // namespace site

constexpr int NumberDigits = 7;

// The members the book prints, sums and marks; the journal is read once with these alone.
constexpr int BookMembers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16};

struct Mark {
    QString printEnd;
    std::int32_t number = 0;
};

std::optional<Mark> readMark(const QString& member)
{
    if (member.size() != 8 + NumberDigits)
        return std::nullopt;
    for (const QChar c : member) {
        if (!c.isDigit())
            return std::nullopt;
    }
    return Mark{member.left(8), member.mid(8).toInt()};
}

// Member 16 as the mark leaves it; written only when the print is recorded.
QString markText(const JournalBookContents::LineMark& mark)
{
    if (mark.printEnd.isEmpty())
        return QString();
    return mark.printEnd + QStringLiteral("%1").arg(mark.number, NumberDigits, 10, QChar(u'0'));
}

struct ScannedLine {
    QString key;
    JournalLineRecord line;
    std::optional<Mark> mark;
};

// A year's lines, kept where they were read: a deque grows without moving them.
using ScannedLines = std::deque<ScannedLine>;

void add(JournalBookContents& contents, const JournalLineRecord& line)
{
    contents.debit += Money::fromDouble(line.Debit);
    contents.credit += Money::fromDouble(line.Credit);
}

// The totals kept of the last print ending by line `last`, as the totals to go on from; the last
// line of that print, after which the lines printed for good add to them.
std::int32_t carryKept(JournalBookContents& contents, const std::vector<PrintedTotals>& prints, std::int32_t last)
{
    const std::optional<PrintedTotals> kept = PrintedTotalsBy(prints, last);
    if (!kept)
        return 0;
    contents.debit = kept->debit;
    contents.credit = kept->credit;
    return kept->lastLine;
}

// The totals the book printed under line `last`: those kept of the last print ending by it, then
// the lines printed for good after that print up to it, as they are now.
void carry(JournalBookContents& contents, const ScannedLines& scanned, const std::vector<PrintedTotals>& prints,
           std::int32_t last)
{
    const std::int32_t after = carryKept(contents, prints, last);
    for (const ScannedLine& s : scanned) {
        if (s.mark && s.mark->number > after && s.mark->number <= last)
            add(contents, s.line);
    }
}

// The print that printed a line for good: the print kept that holds its number, else (a print
// whose totals were not kept) the end date of its print.
struct PrintOf {
    std::optional<std::size_t> kept;
    QString end;
    bool operator==(const PrintOf& other) const { return kept || other.kept ? kept == other.kept : end == other.end; }
};

// The lines printed for good with their own numbers, from `firstLine` on: the rest of the print
// that holds it, as far as its lines are dated by `toYmd` (each print is in date order), then every
// later print ending by `toYmd`.
void reprint(JournalBookContents& contents, const ScannedLines& scanned, const std::vector<PrintedTotals>& prints,
             const QString& toYmd, std::int32_t firstLine, const JournalBookLineVisit& print)
{
    std::vector<const ScannedLine*> printed;
    for (const ScannedLine& s : scanned) {
        if (s.mark && s.mark->number >= firstLine)
            printed.push_back(&s);
    }
    std::stable_sort(printed.begin(), printed.end(), [](const ScannedLine* a, const ScannedLine* b) { return a->mark->number < b->mark->number; });
    // The print holding the number typed, also when its line left the journal since.
    std::optional<PrintOf> first;
    if (const auto kept = PrintHolding(prints, firstLine))
        first = PrintOf{kept, QString()};
    std::int32_t last = firstLine - 1;
    bool cutInsideFirst = false;
    for (const ScannedLine* s : printed) {
        const PrintOf printOf{PrintHolding(prints, s->mark->number), s->mark->printEnd};
        if (!first)
            first = printOf;
        const bool inFirst = printOf == *first;
        if (inFirst ? s->line.RegistrationDate > toYmd : printOf.end > toYmd) {
            cutInsideFirst = inFirst;
            break;
        }
        print(s->line, s->mark->number);
        ++contents.lineCount;
        last = s->mark->number;
    }
    // A print given whole ends, as printed, at its last number, whatever line left it since.
    if (!cutInsideFirst) {
        if (const auto held = PrintHolding(prints, last))
            last = prints[*held].lastLine;
        if (first && first->kept)
            last = std::max(last, prints[*first->kept].lastLine);
    }
    carry(contents, scanned, prints, last);
}

// The next line of a print numbering on from the book: into the totals and the marks, then printed.
void takeLine(JournalBookContents& contents, const QString& key, const JournalLineRecord& line, const QString& toYmd,
              std::int32_t firstLine, const JournalBookLineVisit& print)
{
    add(contents, line);
    const std::int32_t number = firstLine + contents.lineCount++;
    contents.marks.push_back({key, toYmd, number});
    print(line, number);
}

// The prints kept, the earlier version's book first as one print up to its last line, unless a
// print kept already ends there (this version's first print kept it so).
std::vector<PrintedTotals> withEarlierBook(std::vector<PrintedTotals> prints, const std::optional<EarlierJournalBook>& earlier)
{
    if (earlier && !PrintedTotalsBy(prints, earlier->lastLine) && (prints.empty() || prints.front().firstLine > earlier->lastLine))
        prints.insert(prints.begin(), PrintedTotals{1, earlier->lastLine, earlier->debit, earlier->credit});
    return prints;
}

// A print numbering on from the book, given each line in the book's order: a line printed for good
// adds to the totals once past the prints kept, a line of the earlier version's book stays as it
// is, and every other line dated by `toYmd` is taken, those dated before the range coming first in
// that order. Until lines are marked, what member 16 holds is no mark: cleared in the lines left.
class PrintingOn {
public:
    PrintingOn(JournalBookContents& contents, const JournalBookStand& stand, const std::optional<EarlierJournalBook>& earlier,
               const QString& toYmd, std::int32_t firstLine, const JournalBookLineVisit& print, std::vector<QString>& unmarked)
        : m_contents(contents), m_linesMarked(stand.linesMarked), m_earlier(earlier), m_toYmd(toYmd), m_firstLine(firstLine),
          m_print(print), m_unmarked(unmarked), m_prints(withEarlierBook(stand.printedTotals, earlier)),
          m_after(carryKept(contents, m_prints, std::numeric_limits<std::int32_t>::max()))
    {
    }
    void line(const QString& key, const JournalLineRecord& line, const std::optional<Mark>& mark)
    {
        if (mark) {
            if (mark->number > m_after)
                add(m_contents, line);
        } else if (line.RegistrationDate <= m_toYmd && !(m_earlier && m_earlier->holds(key, line.RegistrationDate))) {
            takeLine(m_contents, key, line, m_toYmd, m_firstLine, m_print);
        } else if (!m_linesMarked && readMark(line.Reserved16)) {
            m_unmarked.push_back(key);
        }
    }
    const std::vector<PrintedTotals>& prints() const { return m_prints; }

private:
    JournalBookContents& m_contents;
    bool m_linesMarked;
    const std::optional<EarlierJournalBook>& m_earlier;
    const QString& m_toYmd;
    std::int32_t m_firstLine;
    const JournalBookLineVisit& m_print;
    std::vector<QString>& m_unmarked;
    std::vector<PrintedTotals> m_prints;
    std::int32_t m_after;
};

// The lines of the earlier version's book numbered in the book's order up to its last line, for a
// reprint from a number of its pages: only while they are, one for one, the lines it counts and
// those it held when recorded; false otherwise.
bool numberEarlierBook(ScannedLines& scanned, const EarlierJournalBook& earlier)
{
    std::vector<ScannedLine*> lines;
    for (ScannedLine& s : scanned) {
        if (!s.mark && earlier.holds(s.key, s.line.RegistrationDate))
            lines.push_back(&s);
    }
    if (earlier.lineCount != earlier.lastLine || std::int32_t(lines.size()) != earlier.lineCount)
        return false;
    std::int32_t number = 0;
    for (ScannedLine* s : lines)
        s->mark = Mark{earlier.printedTo, ++number};
    return true;
}

// Reads the journal's lines up to `lastYmd` (the date of the last line the print needs), handing
// each to `take` with the mark it carries, and every line of the year to `tally` when given. Until
// lines are marked, whatever member 16 holds is no mark: the lines after `lastYmd` that hold one go
// to `unmarked`, so that the first marked print clears it in the lines it leaves for later.
template <class Take>
bool scanBook(const JournalBookStand& stand, const QString& lastYmd, const ArchiveCallSite& read, std::vector<QString>& unmarked,
              EarlierJournalBook* tally, Take take)
{
    return ScanJournalInOneRead(12, CurrentYear, read, [&](const QString& key, const JournalLineRecord& line) {
        if (tally)
            tally->take(key, line);
        if (line.RegistrationDate > lastYmd) {
            if (stand.linesMarked)
                return false;
            if (readMark(line.Reserved16))
                unmarked.push_back(key);
            return true;
        }
        take(key, line, stand.linesMarked ? readMark(line.Reserved16) : std::nullopt);
        return true;
    }, BookMembers);
}

} // namespace

JournalBookContents ReadJournalBookContents(const JournalBookStand& stand, const QString& toYmd, std::int32_t firstLine,
                                            const ArchiveCallSite& read, const JournalBookLineVisit& print)
{
    JournalBookContents contents;
    contents.reprint = firstLine <= stand.lastLine;
    // Lines printed for good lie up to the date printed to; the print needs none after the later.
    const QString lastYmd = std::max(toYmd, stand.printedTo);
    std::vector<QString> unmarked;
    std::optional<EarlierJournalBook> earlier = stand.earlier;
    if (earlier && !stand.linesMarked && (earlier->printedTo != stand.printedTo || earlier->lastLine != stand.lastLine)) {
        contents.earlier = earlier;
        contents.printedAgainByEarlier = true;
        return contents;
    }
    // An earlier version's book not recorded: the lines the journal holds now, up to its date.
    const bool unrecorded = !stand.linesMarked && !stand.printedTo.isEmpty() && !earlier;
    std::vector<PrintedTotals> prints;
    if (!contents.reprint && !unrecorded) {
        // Every line the book's order brings is printed as it comes: those dated before the range
        // come before the range's own in that order, and a line's mark alone tells whether it was
        // printed for good. The totals go on from the book's.
        PrintingOn on(contents, stand, earlier, toYmd, firstLine, print, unmarked);
        contents.whole = scanBook(stand, lastYmd, read, unmarked, nullptr, [&](const QString& key, const JournalLineRecord& line, const std::optional<Mark>& mark) {
            on.line(key, line, mark);
        });
        prints = on.prints();
    } else {
        ScannedLines scanned;
        EarlierJournalBook tally{0, stand.printedTo, stand.lastLine, 0, {}, {}};
        contents.whole = scanBook(stand, lastYmd, read, unmarked, unrecorded ? &tally : nullptr,
                                  [&](const QString& key, const JournalLineRecord& line, std::optional<Mark> mark) {
            scanned.push_back({key, line, std::move(mark)});
        });
        if (unrecorded) {
            // Read after the journal: a record another copy wrote meanwhile was taken before any
            // line this version registered, so it holds for the lines read.
            const EarlierJournalBookRead recorded = contents.whole ? ReadEarlierJournalBookRecord() : EarlierJournalBookRead{};
            contents.whole = recorded.ok;
            earlier = recorded.book ? recorded.book : tally;
            contents.recordEarlier = contents.whole && !recorded.book;
        }
        contents.earlier = earlier;
        if (contents.reprint) {
            contents.recordEarlier = false;
            if (contents.whole && earlier && firstLine <= earlier->lastLine && !numberEarlierBook(scanned, *earlier)) {
                contents.refused = true;
                return contents;
            }
            contents.marks.clear();
            reprint(contents, scanned, withEarlierBook(stand.printedTotals, earlier), toYmd, firstLine, print);
            return contents;
        }
        PrintingOn on(contents, stand, earlier, toYmd, firstLine, print, unmarked);
        for (const ScannedLine& s : scanned)
            on.line(s.key, s.line, s.mark);
        prints = on.prints();
    }
    contents.earlier = earlier;
    contents.earlierLacking = earlier && !stand.linesMarked && earlier->lacksLines();
    contents.printedTotals = WithPrintedTotals(prints, {firstLine, firstLine - 1 + contents.lineCount, contents.debit, contents.credit});
    for (const QString& key : unmarked)
        contents.marks.push_back({key, QString(), 0});
    return contents;
}

bool RecordJournalBookPrint(const JournalBookContents& contents)
{
    for (const JournalBookContents::LineMark& mark : contents.marks) {
        QString indexKey, primaryKey;
        JournalLineRecord& line = JournalArchive.Read;
        const std::int16_t found = VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, mark.key, indexKey, primaryKey, line);
        if (found == ArchiveStatus::NotFound)
            continue;
        if (!ArchiveCallOk(site::ReadMarked, found))
            return false;
        line.Reserved16 = markText(mark);
        JournalArchive.Write = line;
        if (!ArchiveCallOk(site::WriteMark, VmxPut(JournalArchive.Handle, mark.key, JournalArchive.Write, WriteMode::Write)))
            return false;
    }
    if (contents.recordEarlier && !RecordEarlierJournalBook(*contents.earlier))
        return false;
    CounterRecord marked;
    marked.Value = 1;
    if (!ArchiveCallOk(site::WriteMarksCounter, VmxPut(CounterArchive.Handle, JournalBookMarksCounter, marked, WriteMode::Write)))
        return false;
    CounterRecord totals;
    totals.Value = contents.printedTotals.empty() ? 0 : contents.printedTotals.back().lastLine;
    totals.Text = PrintedTotalsText(contents.printedTotals);
    return ArchiveCallOk(site::WriteTotalsCounter, VmxPut(CounterArchive.Handle, JournalBookTotalsCounter, totals, WriteMode::Write));
}
