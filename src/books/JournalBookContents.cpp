#include "books/JournalBookContents.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "journal/JournalScan.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>

const QString JournalBookMarksCounter = QStringLiteral("giornsegno");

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

// Every line not printed for good up to `toYmd`, those before `fromYmd` first, numbered from
// `firstLine`; the totals go on from the book's.
void printOn(JournalBookContents& contents, const ScannedLines& scanned, const std::vector<PrintedTotals>& prints,
             const QString& fromYmd, const QString& toYmd, std::int32_t firstLine, const JournalBookLineVisit& print)
{
    carry(contents, scanned, prints, std::numeric_limits<std::int32_t>::max());
    std::vector<const ScannedLine*> late, own;
    for (const ScannedLine& s : scanned) {
        if (s.mark)
            continue;
        if (s.line.RegistrationDate < fromYmd)
            late.push_back(&s);
        else if (s.line.RegistrationDate <= toYmd)
            own.push_back(&s);
    }
    contents.marks.reserve(contents.marks.size() + late.size() + own.size());
    for (const auto* part : {&late, &own}) {
        for (const ScannedLine* s : *part)
            takeLine(contents, s->key, s->line, toYmd, firstLine, print);
    }
}

// A book printed for good before its lines were marked kept only "giornale": its last number and
// the date printed to. It printed the lines dated by that date that the journal held then, and a
// line posted since takes a later key: its lines are the first of those in key order, as many as
// its last number (all of them where entries were deleted since), numbered in the book's order up
// to that number. The others dated by then are late lines. Recorded with the next definitive print.
void markUnmarkedBook(JournalBookContents& contents, ScannedLines& scanned, const JournalBookStand& stand)
{
    std::vector<QString> keys;
    for (const ScannedLine& s : scanned) {
        if (s.line.RegistrationDate <= stand.printedTo)
            keys.push_back(s.key);
    }
    const std::size_t printed = std::min(std::size_t(std::max(stand.lastLine, 0)), keys.size());
    if (printed == 0)
        return;
    // The keys have one length: as texts they are in the order of their numbers.
    std::nth_element(keys.begin(), keys.begin() + std::ptrdiff_t(printed - 1), keys.end());
    const QString lastKey = keys[printed - 1];
    std::int32_t number = stand.lastLine - std::int32_t(printed);
    for (ScannedLine& s : scanned) {
        if (s.line.RegistrationDate <= stand.printedTo && s.key <= lastKey) {
            s.mark = Mark{s.line.RegistrationDate, ++number};
            contents.marks.push_back({s.key, s.mark->printEnd, s.mark->number});
        }
    }
}

// Reads the journal's lines up to `lastYmd` (the date of the last line the print needs), handing
// each to `take` with the mark it carries. Until lines are marked, whatever member 16 holds is no
// mark: the lines after `lastYmd` that hold one go to `unmarked`, so that the first marked print
// clears it in the lines it leaves for later.
template <class Take>
bool scanBook(const JournalBookStand& stand, const QString& lastYmd, const ArchiveCallSite& read, std::vector<QString>& unmarked,
              Take take)
{
    return ScanJournalInOneRead(12, CurrentYear, read, [&](const QString& key, const JournalLineRecord& line) {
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

JournalBookContents ReadJournalBookContents(const JournalBookStand& stand, const QString& fromYmd, const QString& toYmd,
                                            std::int32_t firstLine, const ArchiveCallSite& read,
                                            const JournalBookLineVisit& print)
{
    JournalBookContents contents;
    contents.reprint = firstLine <= stand.lastLine;
    // Lines printed for good lie up to the date printed to; the print needs none after the later.
    const QString lastYmd = std::max(toYmd, stand.printedTo);
    std::vector<QString> unmarked;
    if (!contents.reprint && (stand.linesMarked || stand.printedTo.isEmpty())) {
        // Every line the book's order brings is printed as it comes: those dated before the range
        // come before the range's own in that order, and a line's mark alone tells whether it was
        // printed for good. The totals go on from the book's.
        const std::int32_t after = carryKept(contents, stand.printedTotals, std::numeric_limits<std::int32_t>::max());
        contents.whole = scanBook(stand, lastYmd, read, unmarked, [&](const QString& key, const JournalLineRecord& line, const std::optional<Mark>& mark) {
            if (mark) {
                if (mark->number > after)
                    add(contents, line);
            } else if (line.RegistrationDate <= toYmd) {
                takeLine(contents, key, line, toYmd, firstLine, print);
            }
        });
    } else {
        ScannedLines scanned;
        contents.whole = scanBook(stand, lastYmd, read, unmarked, [&](const QString& key, const JournalLineRecord& line, std::optional<Mark> mark) {
            scanned.push_back({key, line, std::move(mark)});
        });
        if (!stand.linesMarked && !stand.printedTo.isEmpty())
            markUnmarkedBook(contents, scanned, stand);
        if (contents.reprint) {
            contents.marks.clear();
            reprint(contents, scanned, stand.printedTotals, toYmd, firstLine, print);
            return contents;
        }
        printOn(contents, scanned, stand.printedTotals, fromYmd, toYmd, firstLine, print);
    }
    contents.printedTotals = WithPrintedTotals(stand.printedTotals, {firstLine, firstLine - 1 + contents.lineCount, contents.debit, contents.credit});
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
    CounterRecord marked;
    marked.Value = 1;
    if (!ArchiveCallOk(site::WriteMarksCounter, VmxPut(CounterArchive.Handle, JournalBookMarksCounter, marked, WriteMode::Write)))
        return false;
    CounterRecord totals;
    totals.Value = contents.printedTotals.empty() ? 0 : contents.printedTotals.back().lastLine;
    totals.Text = PrintedTotalsText(contents.printedTotals);
    return ArchiveCallOk(site::WriteTotalsCounter, VmxPut(CounterArchive.Handle, JournalBookTotalsCounter, totals, WriteMode::Write));
}
