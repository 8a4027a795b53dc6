#include "journal/book/JournalBookContents.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/UnitOfWork.h"
#include "journal/JournalScan.h"
#include "journal/book/BookCounters.h"
#include "journal/book/EarlierBookCheck.h"
#include "journal/book/JournalKeys.h"
#include "journal/book/LaterPrintLines.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>
#include <optional>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadMarked = CallSite(Read, ArchiveDefs::JournalArchive, 1076);
constexpr ArchiveCallSite WriteMark = CallSite(Write, ArchiveDefs::JournalArchive, 1077);
constexpr ArchiveCallSite WriteMarksCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1078);
constexpr ArchiveCallSite ReadMarksCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1079);
constexpr ArchiveCallSite ReadTotalsCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1080);
constexpr ArchiveCallSite WriteTotalsCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1081);
constexpr ArchiveCallSite ReadEarlierBook = CallSite(Read, ArchiveDefs::CounterArchive, 1082);
constexpr ArchiveCallSite ReadForChange = CallSite(Read, ArchiveDefs::JournalArchive, 1090);
constexpr ArchiveCallSite WriteUntoldCounter = CallSite(Write, ArchiveDefs::CounterArchive, 1093);
constexpr ArchiveCallSite ReadKeys = CallSite(Read, ArchiveDefs::JournalArchive, 1094);
constexpr ArchiveCallSite ReadUntoldCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1095);
constexpr ArchiveCallSite ReadKeysLeftCounter = CallSite(Read, ArchiveDefs::CounterArchive, 1108);
constexpr ArchiveCallSite ReadEarlierDeletions = CallSite(Read, ArchiveDefs::CounterArchive, 1119);
constexpr ArchiveCallSite TellUntold = CallSite(Write, ArchiveDefs::CounterArchive, 1122);
constexpr ArchiveCallSite ReadTold = CallSite(Read, ArchiveDefs::CounterArchive, 1124);
constexpr ArchiveCallSite WriteTold = CallSite(Write, ArchiveDefs::CounterArchive, 1125);
constexpr ArchiveCallSite ReadToldEarlierBook = CallSite(Read, ArchiveDefs::CounterArchive, 1126);
} // namespace site

// The members the book prints, sums and marks; the journal is read once with these alone.
constexpr int BookMembers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16};

struct Mark {
    QString printEnd;
    std::int32_t number = 0;
};

std::optional<Mark> readMark(const QString& member)
{
    if (!CarriesBookMark(member))
        return std::nullopt;
    return Mark{member.left(8), member.mid(8).toInt()};
}

// Member 16 as the mark leaves it; written only when the print is recorded.
QString markText(const JournalBookContents::LineMark& mark)
{
    if (mark.printEnd.isEmpty())
        return QString();
    return mark.printEnd + QStringLiteral("%1").arg(mark.number, BookMarkNumberDigits, 10, QChar(u'0'));
}

struct ScannedLine {
    QString key;
    JournalLineRecord line;
    std::optional<Mark> mark;
};

// A year's lines, kept where they were read: a deque grows without moving them.
using ScannedLines = std::deque<ScannedLine>;

// Debit and credit summed.
struct Sums {
    Money debit;
    Money credit;
    void add(const JournalLineRecord& line)
    {
        debit += Money::fromDouble(line.Debit);
        credit += Money::fromDouble(line.Credit);
    }
    bool operator==(const Sums&) const = default;
};

// The totals kept of the last print ending by line `last`, as the totals to go on from (into
// `sums`); the last line of that print, after which the lines printed for good add to them.
std::int32_t carryKept(Sums& sums, const std::vector<PrintedTotals>& prints, std::int32_t last)
{
    const std::optional<PrintedTotals> kept = PrintedTotalsBy(prints, last);
    if (!kept)
        return 0;
    sums = {kept->debit, kept->credit};
    return kept->lastLine;
}

// The totals the book printed under line `last`: those kept of the last print ending by it, then
// the lines printed for good after that print up to it, as they are now.
Sums carried(const ScannedLines& scanned, const std::vector<PrintedTotals>& prints, std::int32_t last)
{
    Sums sums;
    const std::int32_t after = carryKept(sums, prints, last);
    for (const ScannedLine& s : scanned) {
        if (s.mark && s.mark->number > after && s.mark->number <= last)
            sums.add(s.line);
    }
    return sums;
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
// later print ending by `toYmd`, up to the book's end (`book`).
void reprint(JournalBookContents& contents, const ScannedLines& scanned, const std::vector<PrintedTotals>& prints,
             const JournalBookEnd& book, const QString& toYmd, std::int32_t firstLine, const JournalBookLineVisit& print)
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
    bool cut = false;
    bool cutInsideFirst = false;
    for (const ScannedLine* s : printed) {
        const PrintOf printOf{PrintHolding(prints, s->mark->number), s->mark->printEnd};
        if (!first)
            first = printOf;
        const bool inFirst = printOf == *first;
        if (inFirst ? s->line.RegistrationDate > toYmd : printOf.end > toYmd) {
            cut = true;
            cutInsideFirst = inFirst;
            break;
        }
        print(s->line, s->mark->number);
        ++contents.lineCount;
        last = s->mark->number;
    }
    // A print given whole ends, as printed, at its last number, whatever line left it since; to the
    // book's date, the book ends at its last number, also after prints none of whose lines is left.
    if (!cut && toYmd >= book.printedTo)
        last = std::max(last, book.lastLine);
    if (!cutInsideFirst) {
        if (const auto held = PrintHolding(prints, last))
            last = prints[*held].lastLine;
        if (first && first->kept)
            last = std::max(last, prints[*first->kept].lastLine);
    }
    const Sums totals = carried(scanned, prints, last);
    contents.debit = totals.debit;
    contents.credit = totals.credit;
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
// The lines an earlier version's print holds without a number are summed apart (UntoldPages); so
// are the lines of the earlier version's first book that plainly lacks lines, and, by the print that
// marks the book first, those of a first book whose pages' lines the journal no longer held when it
// was recorded (`firstBookUntold`), which that print gives the number 0.
class PrintingOn {
public:
    PrintingOn(JournalBookContents& contents, const JournalBookStand& stand, const std::optional<EarlierJournalBook>& earlier,
               bool firstBookUntold, const QString& toYmd, std::int32_t firstLine, const JournalBookLineVisit& print,
               std::vector<QString>& unmarked, std::vector<PrintedTotals> prints)
        : m_contents(contents), m_linesMarked(stand.linesMarked), m_earlier(earlier), m_firstBookUntold(firstBookUntold),
          m_toYmd(toYmd), m_firstLine(firstLine), m_print(print), m_unmarked(unmarked), m_prints(std::move(prints)),
          m_after(carryKept(m_totals, m_prints, std::numeric_limits<std::int32_t>::max()))
    {
    }
    void line(const QString& key, const JournalLineRecord& line, const std::optional<Mark>& mark)
    {
        if (mark) {
            if (mark->number == 0)
                m_untold.add(line);
            else if (mark->number > m_after)
                m_totals.add(line);
            return;
        }
        const bool held = m_earlier && m_earlier->holds(key, line.RegistrationDate);
        if (held && m_firstBookUntold) {
            m_untold.add(line);
            m_contents.marks.push_back({key, m_earlier->printedTo, 0});
            return;
        }
        if (held && m_earlier->lacksLines())
            m_untold.add(line);
        if (!held && line.RegistrationDate <= m_toYmd)
            take(key, line);
        else if (!m_linesMarked && readMark(line.Reserved16))
            m_unmarked.push_back(key);
    }
    const std::vector<PrintedTotals>& prints() const { return m_prints; }
    // The progressive totals under the last line, from the totals kept of the last print.
    const Sums& totals() const { return m_totals; }
    const Sums& untold() const { return m_untold; }

private:
    // The next line of the print: into the totals and the marks, then printed.
    void take(const QString& key, const JournalLineRecord& line)
    {
        m_totals.add(line);
        const std::int32_t number = m_firstLine + m_contents.lineCount++;
        m_contents.marks.push_back({key, m_toYmd, number});
        m_print(line, number);
    }

    JournalBookContents& m_contents;
    bool m_linesMarked;
    const std::optional<EarlierJournalBook>& m_earlier;
    bool m_firstBookUntold;
    const QString& m_toYmd;
    std::int32_t m_firstLine;
    const JournalBookLineVisit& m_print;
    std::vector<QString>& m_unmarked;
    std::vector<PrintedTotals> m_prints;
    Sums m_totals;
    std::int32_t m_after;
    Sums m_untold;
};

// The lines of the earlier version's book numbered in the book's order up to its last line, for a
// reprint from a number of its pages: only while they are, one for one, the lines it counts and
// those it held when recorded, and still its pages' lines (journal/book/EarlierBookCheck.h); false
// otherwise, also when the read of the journal's keys failed (reported).
bool numberEarlierBook(ScannedLines& scanned, const EarlierJournalBook& earlier, const EarlierBookCheck& check)
{
    if (check.found == EarlierBookFound::NotPagesSince || check.found == EarlierBookFound::NotPagesWhenTaken)
        return false;
    std::vector<ScannedLine*> lines;
    for (ScannedLine& s : scanned) {
        if (!s.mark && earlier.holds(s.key, s.line.RegistrationDate))
            lines.push_back(&s);
    }
    if (earlier.lineCount != earlier.lastLine || std::int32_t(lines.size()) != earlier.lineCount)
        return false;
    const std::optional<JournalKeys> keys = ReadJournalKeys(site::ReadKeys);
    if (!keys || !EarlierBookHoldsItsPages(earlier, *keys, check.neverOnThePages))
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

// A print for good an earlier version made since this version left the book at `left`, taken into
// the scanned lines: the lines it holds get their marks, kept for the record too.
struct LaterPrint {
    JournalBookEnd left;
    std::optional<UntoldPrint> untold;  // its pages, when its lines are taken without a number
    Sums sums;                          // of its lines
};

LaterPrint takeLaterPrint(JournalBookContents& contents, ScannedLines& scanned, const JournalBookStand& stand,
                          const std::optional<EarlierJournalBook>& earlier, const JournalBookEnd& left, const JournalKeys& keys)
{
    LaterPrint later{left, std::nullopt, {}};
    // The date this version left the book at, where not kept: the latest print of the book whose
    // lines still carry it, else the earlier version's first book.
    QString leftTo = left.printedTo;
    if (leftTo.isEmpty()) {
        leftTo = earlier ? earlier->printedTo : QString();
        for (const ScannedLine& s : scanned) {
            if (s.mark)
                leftTo = std::max(leftTo, s.mark->printEnd);
        }
    }
    // The lines that print may hold: dated after where this version left the book, up to its date,
    // printed by neither this version nor in the earlier version's first book. Those dated up to
    // where this version left it are late lines, not on its pages: this version prints them.
    std::vector<ScannedLine*> held;
    std::vector<LaterPrintLine> candidates;
    for (ScannedLine& s : scanned) {
        if (s.mark || (earlier && earlier->holds(s.key, s.line.RegistrationDate)) || s.line.RegistrationDate > stand.printedTo
            || s.line.RegistrationDate <= leftTo)
            continue;
        held.push_back(&s);
        candidates.push_back({s.key.toInt(), s.line.RegistrationDate, s.line.EntryNumber.toInt()});
    }
    // A print of no line holds none; one that numbers back from where this version left the book has
    // pages none of its own.
    const std::int32_t counted = stand.lastLine - left.lastLine;
    if (counted == 0)
        return later;
    std::vector<LaterPlace> places(held.size(), LaterPlace::Untold);
    if (counted > 0) {
        // The journal's keys as this version left the book tell only while it stands there.
        std::optional<JournalKeysLeft> keysLeft = stand.keysLeft;
        if (keysLeft && !(keysLeft->left == JournalBookEnd{left.lastLine, leftTo}))
            keysLeft.reset();
        places = PlaceLaterPrintLines(candidates, counted, keysLeft ? keysLeft->lastKey : 0,
                                      LinesThatMayHaveLeft(keys, keysLeft, leftTo, stand.printedTo));
    }
    std::int32_t number = left.lastLine;
    std::int32_t untold = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
        if (places[i] == LaterPlace::Late)
            continue;
        ScannedLine* s = held[i];
        s->mark = Mark{stand.printedTo, places[i] == LaterPlace::Numbered ? ++number : 0};
        contents.marks.push_back({s->key, s->mark->printEnd, s->mark->number});
        later.sums.add(s->line);
        untold += places[i] == LaterPlace::Untold ? 1 : 0;
    }
    // Pages whose lines are not all there with their numbers can't be printed again. Those holding
    // more lines than the journal gives them, whatever the reason, carry totals above the lines
    // found: the lines missing are told with them.
    const std::int32_t missing = std::max(0, counted - (number - left.lastLine) - untold);
    if (number != stand.lastLine)
        later.untold = UntoldPrint{std::min(left.lastLine, stand.lastLine) + 1, stand.lastLine, stand.printedTo, untold, missing};
    return later;
}

// The prints kept once the earlier version's later print is among them, with the totals it brings
// forward: those of the book as this version left it, then its lines. A print that numbers back
// ("giornale" below where this version left it) stands as no print of its own.
std::vector<PrintedTotals> withLaterPrint(std::vector<PrintedTotals> prints, const ScannedLines& scanned, const LaterPrint& later,
                                          std::int32_t lastLine)
{
    if (lastLine <= later.left.lastLine)
        return prints;
    const Sums before = carried(scanned, prints, later.left.lastLine);
    return WithPrintedTotals(std::move(prints), {later.left.lastLine + 1, lastLine, before.debit + later.sums.debit,
                                                 before.credit + later.sums.credit});
}

// The highest number the lines carry in their marks, 0 for none.
std::int32_t lastMarked(const ScannedLines& scanned)
{
    std::int32_t last = 0;
    for (const ScannedLine& s : scanned)
        last = std::max(last, s.mark ? s.mark->number : 0);
    return last;
}

// The pages an earlier version printed that a reprint from `firstLine` to `toYmd` would reach and
// the journal can't give, if any.
std::optional<UntoldPrint> untoldReached(const std::vector<UntoldPrint>& prints, std::int32_t firstLine, const QString& toYmd)
{
    for (const UntoldPrint& print : prints) {
        if (firstLine <= print.lastLine && (firstLine >= print.firstLine || print.printedTo <= toYmd))
            return print;
    }
    return std::nullopt;
}

// The contents of one print by `stand`; none when the stand, read again after a read of the
// journal whose lines are kept, is no longer the one they were read by.
std::optional<JournalBookContents> contentsBy(const JournalBookStand& stand, const CounterRecord& lines, const QString& toYmd,
                                              std::int32_t firstLine, const ArchiveCallSite& read, const JournalBookLineVisit& print)
{
    JournalBookContents contents;
    contents.reprint = firstLine <= stand.lastLine;
    // Lines printed for good lie up to the date printed to; the print needs none after the later.
    const QString lastYmd = std::max(toYmd, stand.printedTo);
    contents.end = {firstLine - 1, lastYmd};
    std::vector<QString> unmarked;
    std::optional<EarlierJournalBook> earlier = stand.earlier;
    EarlierBookCheck check = stand.earlierCheck;
    // An earlier version's book not recorded: the lines the journal holds now, up to its date.
    const bool unrecorded = !stand.linesMarked && !stand.printedTo.isEmpty() && !earlier;
    // Its pages' lines no longer in the journal when it was recorded (and no more lines than the
    // pages): the print that marks the book first takes its lines without a number.
    const auto firstBookUntold = [&] {
        return earlier && !stand.linesMarked && !earlier->lacksLines() && check.found == EarlierBookFound::NotPagesWhenTaken;
    };
    // "giornale" no longer where this version left it: an earlier version printed the book since.
    std::optional<JournalBookEnd> left = JournalBookLeftAt(stand.linesMarked, stand.left, stand.keptLast, 0, earlier);
    bool printedSince = PrintedSinceLeft(left, lines);
    std::vector<PrintedTotals> prints;
    std::vector<UntoldPrint> untoldPrints = stand.untold ? stand.untold->prints : std::vector<UntoldPrint>{};
    Sums untold;
    Sums untoldTaken;  // of the lines without a number that the prints kept bring forward already
    const auto printedOn = [&](const PrintingOn& on) {
        prints = on.prints();
        untold = on.untold();
        contents.debit = on.totals().debit;
        contents.credit = on.totals().credit;
    };
    if (!contents.reprint && !unrecorded && !printedSince) {
        // Every line the book's order brings is printed as it comes: those dated before the range
        // come before the range's own in that order, and a line's mark alone tells whether it was
        // printed for good. The totals go on from the book's.
        PrintingOn on(contents, stand, earlier, firstBookUntold(), toYmd, firstLine, print, unmarked,
                      withEarlierBook(stand.printedTotals, earlier));
        contents.whole = scanBook(stand, lastYmd, read, unmarked, nullptr,
                                  [&](const QString& key, const JournalLineRecord& line, const std::optional<Mark>& mark) {
            on.line(key, line, mark);
        });
        printedOn(on);
    } else {
        ScannedLines scanned;
        EarlierJournalBook tally{0, stand.printedTo, stand.lastLine, 0, {}, {}};
        if (unrecorded) {
            // Its keys count from the journal-line counter, so that a line deleted above the last
            // one is known.
            const std::optional<std::int32_t> lineCounter = ReadJournalLineCounter();
            if (!lineCounter)
                return contents;
            tally.lastKey = *lineCounter;
        }
        contents.whole = scanBook(stand, lastYmd, read, unmarked, unrecorded ? &tally : nullptr,
                                  [&](const QString& key, const JournalLineRecord& line, std::optional<Mark> mark) {
            scanned.push_back({key, line, std::move(mark)});
        });
        if (!contents.whole)
            return contents;
        // The keys tell which of the lines an earlier version's print may hold are on its pages, and
        // whether those of its first book are still its pages' lines.
        std::optional<JournalKeys> keys;
        if ((printedSince || unrecorded) && !(keys = ReadJournalKeys(read))) {
            contents.whole = false;
            return contents;
        }
        // Read after the journal: a change of another copy that recorded the earlier version's
        // book, or took a later print into the book, meanwhile took them from the lines before its
        // own; the lines are read again by what it left.
        const std::optional<JournalBookStand> again = ReadJournalBookStand(lines);
        if (!again) {
            contents.whole = false;
            return contents;
        }
        if (!(*again == stand))
            return std::nullopt;
        if (unrecorded) {
            earlier = tally;
            check = CheckEarlierBookTaken(tally, *keys);
            contents.recordEarlier = true;
            contents.earlierCheck = check;
        }
        if (printedSince && stand.keptLast && !stand.left) {
            // A build that marked its lines but kept no totals may have printed since: its marks tell.
            left = JournalBookLeftAt(stand.linesMarked, stand.left, stand.keptLast, lastMarked(scanned), earlier);
            printedSince = PrintedSinceLeft(left, lines);
        }
        std::vector<PrintedTotals> kept = withEarlierBook(stand.printedTotals, earlier);
        if (printedSince) {
            const LaterPrint later = takeLaterPrint(contents, scanned, stand, earlier, *left, *keys);
            if (later.untold) {
                untoldPrints.push_back(*later.untold);
                untoldTaken = later.sums;
            }
            kept = withLaterPrint(std::move(kept), scanned, later, stand.lastLine);
        }
        if (contents.reprint) {
            contents.earlier = earlier;
            contents.recordEarlier = false;
            contents.marks.clear();
            if (earlier && firstLine <= earlier->lastLine && !numberEarlierBook(scanned, *earlier, check)) {
                contents.refused = UntoldPrint{1, earlier->lastLine, earlier->printedTo, 0};
                return contents;
            }
            contents.refused = untoldReached(untoldPrints, firstLine, toYmd);
            if (!contents.refused)
                reprint(contents, scanned, kept, {stand.lastLine, stand.printedTo}, toYmd, firstLine, print);
            return contents;
        }
        PrintingOn on(contents, stand, earlier, firstBookUntold(), toYmd, firstLine, print, unmarked, std::move(kept));
        for (const ScannedLine& s : scanned)
            on.line(s.key, s.line, s.mark);
        printedOn(on);
    }
    contents.earlier = earlier;
    contents.earlierLacking = earlier && !stand.linesMarked && earlier->lacksLines();
    contents.end.lastLine = firstLine - 1 + contents.lineCount;
    // The lines without a number count as the journal holds them: those revised or deleted since the
    // prints kept brought them forward leave the totals (their entries registered anew are late
    // lines, counted as they are printed). A first book whose lines are taken so now brings forward
    // theirs as the prints kept hold them: its own totals.
    Sums broughtForward = stand.untold ? Sums{stand.untold->debit, stand.untold->credit}
                                       : earlier && earlier->lacksLines() ? Sums{earlier->debit, earlier->credit} : Sums{};
    if (firstBookUntold()) {
        broughtForward.debit += earlier->debit;
        broughtForward.credit += earlier->credit;
        untoldPrints.insert(untoldPrints.begin(), EarlierBookPages(*earlier));
    }
    contents.debit += untold.debit - broughtForward.debit - untoldTaken.debit;
    contents.credit += untold.credit - broughtForward.credit - untoldTaken.credit;
    const PrintedTotals printed{firstLine, contents.end.lastLine, contents.debit, contents.credit};
    contents.printedTotals = WithPrintedTotals(prints, printed);
    // A print kept holds them as they are now; a print of no line that is not kept leaves them as
    // the prints kept hold them, for the next print to count.
    const Sums keptUntold = contents.printedTotals.back() == printed
        ? untold
        : Sums{broughtForward.debit + untoldTaken.debit, broughtForward.credit + untoldTaken.credit};
    if (stand.untold || !(keptUntold == broughtForward) || !untoldPrints.empty())
        contents.untold = UntoldPages{keptUntold.debit, keptUntold.credit, untoldPrints};
    for (const QString& key : unmarked)
        contents.marks.push_back({key, QString(), 0});
    return contents;
}

} // namespace

std::optional<std::int32_t> ReadLastMarkedLine(const QString& upToYmd, const ArchiveCallSite& read)
{
    std::int32_t last = 0;
    JournalLineRecord line;  // the journal's read buffer stays as the change left it
    constexpr int DateAndMark[] = {1, 16};
    const std::int16_t status = VmxScan(JournalArchive.Handle, 12, CurrentYear, line, [&](const QString&) {
        if (line.RegistrationDate > upToYmd)
            return false;
        if (const std::optional<Mark> mark = readMark(line.Reserved16))
            last = std::max(last, mark->number);
        return true;
    }, DateAndMark);
    if (!JournalReadEndedWell(status, read))
        return std::nullopt;
    return last;
}

UntoldPrint EarlierBookPages(const EarlierJournalBook& earlier)
{
    return {1, earlier.lastLine, earlier.printedTo, earlier.lineCount, std::max(0, earlier.lastLine - earlier.lineCount)};
}

std::optional<JournalBookStand> ReadJournalBookStand(const CounterRecord& lines)
{
    JournalBookStand stand;
    stand.lastLine = lines.Value;
    stand.printedTo = lines.Text.trimmed();
    const std::optional<FoundCounter> marks = ReadBookCounter(JournalBookMarksCounter, site::ReadMarksCounter);
    const std::optional<FoundCounter> totals = marks ? ReadBookCounter(JournalBookTotalsCounter, site::ReadTotalsCounter) : std::nullopt;
    const std::optional<FoundCounter> untold = totals ? ReadBookCounter(UntoldPagesCounter, site::ReadUntoldCounter) : std::nullopt;
    const std::optional<FoundCounter> earlier = untold ? ReadBookCounter(EarlierJournalBookCounter, site::ReadEarlierBook) : std::nullopt;
    const std::optional<FoundCounter> keys = earlier ? ReadBookCounter(JournalKeysLeftCounter, site::ReadKeysLeftCounter) : std::nullopt;
    const std::optional<FoundCounter> deleted =
        keys ? ReadBookCounter(EarlierBookDeletionsCounter, site::ReadEarlierDeletions) : std::nullopt;
    if (!deleted)
        return std::nullopt;
    // Either one, when it can't be read, tells nothing: the lines it would tell are not taken for
    // those of pages printed.
    if (keys->found)
        stand.keysLeft = ReadJournalKeysLeft(keys->record);
    if (deleted->found)
        stand.earlierCheck = ReadEarlierBookCheck(deleted->record);
    stand.linesMarked = marks->found && marks->record.Value != 0;
    if (stand.linesMarked)
        stand.left = ReadJournalBookEndText(marks->record.Text);
    stand.printedTotals = ReadPrintedTotalsText(totals->record.Text);
    if (totals->found)
        stand.keptLast = totals->record.Value;
    if (untold->found) {
        stand.untold = ReadUntoldPagesText(untold->record.Text);
        if (!stand.untold)
            stand.unreadableAt = site::ReadUntoldCounter.position;
    }
    if (earlier->found) {
        stand.earlier = ReadEarlierJournalBook(earlier->record);
        if (!stand.earlier)
            stand.unreadableAt = site::ReadEarlierBook.position;
    }
    return stand;
}

JournalBookContents ReadJournalBookContents(const CounterRecord& lines, const QString& toYmd, std::int32_t firstLine,
                                            const ArchiveCallSite& read, const JournalBookLineVisit& print)
{
    for (;;) {
        const std::optional<JournalBookStand> stand = ReadJournalBookStand(lines);
        JournalBookContents contents;
        if (!stand)
            return contents;
        if (stand->unreadableAt != 0) {
            contents.unreadable = CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, stand->unreadableAt);
            return contents;
        }
        if (std::optional<JournalBookContents> by = contentsBy(*stand, lines, toYmd, firstLine, read, print))
            return std::move(*by);
    }
}

std::vector<UntoldPrint> PagesToTell(JournalBookContents& contents)
{
    if (contents.earlierLacking) {
        if (!contents.untold)
            contents.untold = UntoldPages{contents.earlier->debit, contents.earlier->credit, {}};
        std::vector<UntoldPrint>& prints = contents.untold->prints;
        const UntoldPrint pages = EarlierBookPages(*contents.earlier);
        if (std::find(prints.begin(), prints.end(), pages) == prints.end())
            prints.insert(prints.begin(), pages);
    }
    std::vector<UntoldPrint> told;
    if (contents.untold)
        std::copy_if(contents.untold->prints.begin(), contents.untold->prints.end(), std::back_inserter(told),
                     [](const UntoldPrint& print) { return print.stillToTell(); });
    return told;
}

bool RecordPagesTold(const std::vector<UntoldPrint>& told)
{
    if (told.empty())
        return true;
    return RunUnitOfWork(site::TellUntold, [&] {
        const std::optional<FoundCounter> counter = ReadBookCounter(UntoldPagesCounter, site::ReadTold);
        const std::optional<FoundCounter> earlier =
            counter ? ReadBookCounter(EarlierJournalBookCounter, site::ReadToldEarlierBook) : std::nullopt;
        if (!earlier)
            return false;
        std::optional<UntoldPages> pages = counter->found ? ReadUntoldPagesText(counter->record.Text) : std::nullopt;
        if (!pages)
            return true;  // another copy told them, or left the record for the print to report
        for (UntoldPrint& print : pages->prints) {
            if (std::find(told.begin(), told.end(), print) != told.end())
                print = print.told();
        }
        // The earlier version's first book that plainly lacks lines is kept there only until told:
        // its count tells it. Pages whose lines it took without a number stay, as a later print's.
        const std::optional<EarlierJournalBook> book = earlier->found ? ReadEarlierJournalBook(earlier->record) : std::nullopt;
        if (book && book->lacksLines())
            std::erase(pages->prints, EarlierBookPages(*book).told());
        CounterRecord record;
        record.Text = UntoldPagesText(*pages);
        return ArchiveCallOk(site::WriteTold, VmxPut(CounterArchive.Handle, UntoldPagesCounter, record, WriteMode::Write));
    });
}

bool RecordJournalBookPrint(const JournalBookContents& contents)
{
    for (const JournalBookContents::LineMark& mark : contents.marks) {
        QString indexKey, primaryKey;
        JournalLineRecord line;
        const std::int16_t found = VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, mark.key, indexKey, primaryKey, line);
        if (found == ArchiveStatus::NotFound)
            continue;
        if (!ArchiveCallOk(site::ReadMarked, found))
            return false;
        line.Reserved16 = markText(mark);
        if (!ArchiveCallOk(site::WriteMark, VmxPut(JournalArchive.Handle, mark.key, line, WriteMode::Write)))
            return false;
    }
    if (contents.recordEarlier && !RecordEarlierJournalBook(*contents.earlier, contents.earlierCheck))
        return false;
    if (contents.untold) {
        CounterRecord untold;
        untold.Text = UntoldPagesText(*contents.untold);
        if (!ArchiveCallOk(site::WriteUntoldCounter, VmxPut(CounterArchive.Handle, UntoldPagesCounter, untold, WriteMode::Write)))
            return false;
    }
    CounterRecord marked;
    marked.Value = 1;
    marked.Text = JournalBookEndText(contents.end);
    if (!ArchiveCallOk(site::WriteMarksCounter, VmxPut(CounterArchive.Handle, JournalBookMarksCounter, marked, WriteMode::Write))
        || !RecordJournalKeysLeft(contents.end))
        return false;
    CounterRecord totals;
    totals.Value = contents.printedTotals.empty() ? 0 : contents.printedTotals.back().lastLine;
    totals.Text = PrintedTotalsText(contents.printedTotals);
    return ArchiveCallOk(site::WriteTotalsCounter, VmxPut(CounterArchive.Handle, JournalBookTotalsCounter, totals, WriteMode::Write));
}

BookTakeIn TakeEarlierPrintIntoBook(const CounterRecord& lines)
{
    const JournalLineRecord readBefore = JournalArchive.Read;
    // A print of no line: none is dated up to an empty date.
    JournalBookContents contents = ReadJournalBookContents(lines, QString(), lines.Value + 1, site::ReadForChange,
                                                                 [](const JournalLineRecord&, std::int32_t) {});
    JournalArchive.Read = readBefore;
    if (contents.unreadable)
        return BookTakeIn::LeftForThePrint;
    // The earlier version's first book that plainly lacks lines, marked by no print yet, is told
    // by the next one.
    PagesToTell(contents);
    return contents.whole && RecordJournalBookPrint(contents) ? BookTakeIn::Taken : BookTakeIn::Failed;
}
