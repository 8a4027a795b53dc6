// An office that updates one workstation at a time: a workstation still on the earlier version and
// this version post entries of two or three lines, revise, delete entries or single lines, print the
// book for good and print it again, in an order and for a number of steps drawn from a seed. The
// earlier version first prints January for good, and may go on changing and printing the book,
// and this version then registers an entry (recording that version's book). What went on paper,
// print after print of either version, is kept; after each definitive print: every number on paper
// once, with no gap; no journal line on paper twice; every line dated up to the book's date on
// paper, under the number its mark gives it, or taken without a number after the user was told, or
// in the earlier version's first book the user was told of; no pages left untold; no entry with
// lines on an earlier version's pages and lines printed by this version; the totals printed equal
// to the sums of the lines on paper, but for pages the user was told of, whose lines count as the
// journal holds them; a trial print equal to the definitive one. A reprint gives the lines, numbers
// and totals on paper, skipping only lines no longer in the journal, or is refused for pages of the
// earlier version it reaches; pages printed by this version alone are always given.
//
// The seeds run are a fixed list for each way of playing; ZELPA_JOURNAL_BOOK_SEEDS runs others by
// hand, every way ("1-500", or "7,12,40"). A failure names its seed and the operations of its run.
#include "TwoVersionsBook.h"

#include "journal/SingleLineDeletion.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <random>
#include <set>

namespace {

// How the office works in a run: as this test first played it (entries of two lines, no line
// deleted alone, 45 steps, reprints to the book's end), or in every way it plays (`everyWay`), and
// with the earlier version changing and printing the book after January before this version first
// works on it (`earlierFirst`, played every way).
struct Run {
    bool everyWay = false;
    unsigned seed = 0;
    bool earlierFirst = false;
};

void PrintTo(const Run& run, std::ostream* out)
{
    *out << "seed " << run.seed << (run.earlierFirst ? ", the earlier version first" : run.everyWay ? ", every way" : "");
}

std::vector<Run> Runs(bool everyWay, bool earlierFirst = false)
{
    const QString asked = QString::fromLocal8Bit(qgetenv("ZELPA_JOURNAL_BOOK_SEEDS"));
    std::vector<unsigned> seeds;
    for (const QString& part : asked.split(u',', Qt::SkipEmptyParts)) {
        const unsigned first = part.section(u'-', 0, 0).toUInt();
        const unsigned last = part.contains(u'-') ? part.section(u'-', 1, 1).toUInt() : first;
        for (unsigned seed = first; seed <= last; ++seed)
            seeds.push_back(seed);
    }
    // Forty runs, and runs that met the earlier builds' faults: taking in a print's lines on its
    // count alone (95, 104, 203: its pages printed again with other lines; 322, 504: a line never
    // printed), the totals that followed (57, 84), pages holding lines that had all left the
    // journal, taken in with no word (79, 295, 904, 973), and a reprint to the book's end after a
    // print none of whose lines was left, with the totals of the print before (283).
    if (seeds.empty() && !everyWay) {
        for (unsigned seed = 1; seed <= 40; ++seed)
            seeds.push_back(seed);
        seeds.insert(seeds.end(), {57, 79, 84, 95, 104, 203, 283, 295, 322, 504, 904, 973});
    }
    // Thirty runs, and runs that met those pages (173, 214), that reprint (133, 288), and an entry of
    // three lines placed line by line: some on an earlier print's pages, some printed as late lines
    // (66, 149).
    if (seeds.empty() && everyWay && !earlierFirst) {
        for (unsigned seed = 1; seed <= 30; ++seed)
            seeds.push_back(seed);
        seeds.insert(seeds.end(), {66, 133, 149, 173, 214, 288});
    }
    // Forty runs, and runs that met the earlier version's first book taken as it stood whatever that
    // version changed before: an entry split (61), its pages printed again with totals the paper
    // lacks (64), a line of it never on paper (466).
    if (seeds.empty() && earlierFirst) {
        for (unsigned seed = 1; seed <= 40; ++seed)
            seeds.push_back(seed);
        seeds.insert(seeds.end(), {61, 64, 466});
    }
    std::vector<Run> runs;
    for (unsigned seed : seeds)
        runs.push_back({everyWay, seed, earlierFirst});
    return runs;
}

// A line as it stands on paper, and as a print shows it.
struct OnPaper {
    int key = 0;
    QString date;  // "dd/mm/yyyy"
    QString description;
    qint64 debit = 0;  // cents
    qint64 credit = 0;
    bool byEarlier = false;  // printed by the earlier version
    bool operator==(const OnPaper& o) const
    {
        return date == o.date && description == o.description && debit == o.debit && credit == o.credit;
    }
};

// The numbered lines of printed pages: number, then the line as shown (its key not known).
std::map<int, OnPaper> NumberedLines(const QStringList& page)
{
    std::map<int, OnPaper> lines;
    for (qsizetype i = 0; i + 1 < page.size(); ++i) {
        const QString& a = page[i];
        if (a.size() < 18 || a[7] != u' ' || a.left(7).toInt() <= 0 || !a.left(7).at(0).isDigit())
            continue;
        const QString& b = page[i + 1];
        lines[a.left(7).toInt()] = {0, a.mid(8, 10), b.mid(2, 37).trimmed(), ShownCents(b.mid(69, 15)), ShownCents(b.mid(84, 15))};
    }
    return lines;
}

QString Ymd(const QDate& date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}
QString Dmy(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// Debit and credit in cents.
struct Cents {
    qint64 debit = 0;
    qint64 credit = 0;
    bool operator==(const Cents&) const = default;
};

class JournalBookTwoVersions : public TwoVersionsBook, public ::testing::WithParamInterface<Run> {
protected:
    // Every line of the journal: key, line.
    static std::map<int, JournalLineRecord> journal()
    {
        std::map<int, JournalLineRecord> lines;
        ArchiveHandle handle = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, handle), 0);
        JournalLineRecord line;
        VmxScan(handle, 0, QString(), line, [&](const QString& key) {
            lines[key.toInt()] = line;
            return true;
        });
        VmxClose(handle);
        return lines;
    }
    static OnPaper shown(int key, const JournalLineRecord& line)
    {
        return {key, YmdToDate(line.RegistrationDate), line.Description.trimmed(), Money::fromDouble(line.Debit).cents(),
                Money::fromDouble(line.Credit).cents()};
    }
    static QString YmdToDate(const QString& ymd) { return QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("dd/MM/yyyy")); }

    QDate bookEnd() const
    {
        const QDate end = QDate::fromString(counter("giornale").Text.trimmed(), QStringLiteral("yyyyMMdd"));
        return end.isValid() ? end : QDate(2010, 12, 31);
    }
    QDate someDate()
    {
        const QDate date = bookEnd().addDays(std::uniform_int_distribution<int>(-35, 40)(m_random));
        return std::clamp(date, QDate(2011, 1, 1), QDate(2011, 12, 31));
    }
    double someAmount() { return std::uniform_int_distribution<int>(1, 99)(m_random); }
    int someLineCount() { return GetParam().everyWay && std::uniform_int_distribution<int>(0, 3)(m_random) == 0 ? 3 : 2; }
    QString nextDescription(char who) { return QStringLiteral("%1%2").arg(QLatin1Char(who)).arg(++m_entries); }
    // An entry the journal holds lines of, also when its first line was deleted alone.
    int someEntry()
    {
        std::set<int> entries;
        for (const auto& [key, line] : journal())
            entries.insert(line.EntryNumber.toInt());
        return pick(std::vector<int>(entries.begin(), entries.end()));
    }
    int someLine()
    {
        std::vector<int> keys;
        for (const auto& [key, line] : journal())
            keys.push_back(key);
        return pick(keys);
    }
    int pick(const std::vector<int>& among)
    {
        return among.empty() ? 0 : among[std::size_t(std::uniform_int_distribution<int>(0, int(among.size()) - 1)(m_random))];
    }

public:
    // This version's operations, through its own procedures.
    void post()
    {
        const QDate date = someDate();
        const QString description = nextDescription('T');
        const int lineCount = someLineCount();
        note(QStringLiteral("this version posts %1 of %2, %3 lines").arg(description, Dmy(date)).arg(lineCount));
        expect(TwoVersionsBook::post(Dmy(date), description, someAmount(), lineCount) > 0, "the posting went through");
    }
    void revise()
    {
        const int entry = someEntry();
        if (entry == 0)
            return;
        const QString description = nextDescription('T');
        const int lineCount = someLineCount();
        note(QStringLiteral("this version revises entry %1 as %2, %3 lines").arg(entry).arg(description).arg(lineCount));
        expect(TwoVersionsBook::revise(entry, description, someAmount(), lineCount) > 0, "the revision went through");
    }
    void remove()
    {
        const int entry = someEntry();
        if (entry == 0)
            return;
        note(QStringLiteral("this version deletes entry %1").arg(entry));
        expect(TwoVersionsBook::remove(entry), "the deletion went through");
    }
    void removeLine()
    {
        const int key = someLine();
        if (key == 0)
            return;
        note(QStringLiteral("this version deletes line %1 alone").arg(key));
        boxes.answers = {MessageResult::Yes, MessageResult::Yes};
        expect(DeleteSingleJournalLine(EightDigitKey(key)) == LineDeletion::Deleted, "the line was deleted");
        boxes.answers.clear();
    }
    // The earlier version's.
    void earlierPost()
    {
        const QDate date = someDate();
        const QString description = nextDescription('V');
        const int lineCount = someLineCount();
        note(QStringLiteral("the earlier version posts %1 of %2, %3 lines").arg(description, Dmy(date)).arg(lineCount));
        EarlierVersionWorkstation::post(Ymd(date).toLatin1().constData(), description, someAmount(), lineCount);
    }
    void earlierRevise()
    {
        const int entry = someEntry();
        if (entry == 0)
            return;
        const QString description = nextDescription('V');
        note(QStringLiteral("the earlier version revises entry %1 as %2").arg(entry).arg(description));
        EarlierVersionWorkstation::revise(entry, description, someAmount());
    }
    void earlierRemove()
    {
        const int entry = someEntry();
        if (entry == 0)
            return;
        note(QStringLiteral("the earlier version deletes entry %1").arg(entry));
        EarlierVersionWorkstation::remove(entry);
    }
    void earlierRemoveLine()
    {
        const int key = someLine();
        if (key == 0)
            return;
        note(QStringLiteral("the earlier version deletes line %1 alone").arg(key));
        EarlierVersionWorkstation::removeLine(key);
    }
    void earlierPrint()
    {
        const QDate to = std::min(bookEnd().addDays(std::uniform_int_distribution<int>(1, 35)(m_random)), QDate(2011, 12, 31));
        if (to > bookEnd())
            earlierPrintTo(to);
    }
    void earlierPrintTo(const QDate& to)
    {
        note(QStringLiteral("the earlier version prints for good to %1").arg(Dmy(to)));
        for (const EarlierVersionWorkstation::PrintedLine& printed : EarlierVersionWorkstation::printFor(Ymd(to))) {
            OnPaper line = shown(printed.key, printed.line);
            line.byEarlier = true;
            onPaper(printed.number, line);
        }
    }

    // This version's print for good from the day after the book's date, first for trial.
    void print()
    {
        const QDate from = bookEnd().addDays(1);
        const QDate to = std::min(from.addDays(std::uniform_int_distribution<int>(0, 35)(m_random)), QDate(2011, 12, 31));
        if (to < from)
            return;
        const int first = counter("giornale").Value + 1;
        note(QStringLiteral("this version prints for good from %1 to %2, line %3 on").arg(Dmy(from), Dmy(to)).arg(first));
        const std::map<int, JournalLineRecord> before = journal();
        const QByteArray fromText = Dmy(from).toLatin1();
        const QByteArray toText = Dmy(to).toLatin1();
        boxes.shown.clear();
        const QStringList trialPages = trial(fromText.constData(), toText.constData(), first);
        const QStringList pages = definitive(fromText.constData(), toText.constData(), first);
        if (!expect(trialPages == pages, "the trial print is the definitive one"))
            return;
        static const QRegularExpression toldBox(QStringLiteral("^Il giornale di contabilità è stato stampato in definitiva al "
                                                                 "(\\d\\d/\\d\\d/\\d{4}), fino alla riga (\\d+), .*(prese come "
                                                                 "stampate|righe mancanti)"));
        static const QRegularExpression firstBookBox(QStringLiteral("^Il giornale di contabilità stampato in definitiva al "
                                                                    "\\d\\d/\\d\\d/\\d{4} dalla versione precedente del programma "
                                                                    "termina alla riga (\\d+), ma "));
        for (const auto& box : boxes.shown) {
            const QRegularExpressionMatch told = toldBox.match(box.text);
            const QRegularExpressionMatch first = firstBookBox.match(box.text);
            if (!expect(box.title == QStringLiteral("ATTENZIONE") && (told.hasMatch() || first.hasMatch()), "no other box: " + box.text))
                return;
            m_firstBookTold = m_firstBookTold || first.hasMatch();
            m_told.insert(first.hasMatch() ? first.captured(1).toInt() : told.captured(2).toInt());
        }
        // The lines printed, told by the line each shows.
        std::map<std::pair<QString, bool>, int> keyOf;
        for (const auto& [key, line] : before)
            keyOf[{line.Description.trimmed(), line.Debit != 0}] = key;
        int next = first;
        for (const auto& [number, line] : NumberedLines(pages)) {
            if (!expect(number == next++, QStringLiteral("number %1 follows on").arg(number)))
                return;
            OnPaper printed = line;
            printed.key = keyOf[{line.description, line.debit != 0}];
            onPaper(number, printed);
        }
        expect(counter("giornale").Value == next - 1, "\"giornale\" at the last line printed");
        const PrintedBook book = ReadPrintedBook(pages);
        const Cents totals{ShownCents(book.debit), ShownCents(book.credit)};
        if (next > first)
            m_prints[next - 1] = {first, to, totals};
        const std::optional<Cents> paper = paperTotals();
        if (!paper)
            return;
        expect(totals == *paper, QStringLiteral("the totals %1 / %2 are the paper's %3 / %4").arg(book.debit, book.credit).arg(paper->debit).arg(paper->credit));
        checkJournalOnPaper();
        checkNoEntrySplit();
    }
    // A trial print from a number within the book to its end, or to the end of one of this
    // version's prints that still holds a line of the journal (the date of a print none of whose
    // lines is left is not known).
    void reprint()
    {
        const int last = counter("giornale").Value;
        if (last < 1)
            return;
        const int first = std::uniform_int_distribution<int>(1, last)(m_random);
        QDate to = bookEnd();
        int through = last;
        const std::map<int, JournalLineRecord> now = journal();
        std::vector<int> ends;
        for (const auto& [end, print] : m_prints) {
            const auto held = [&](const auto& line) { return line.first >= print.firstLine && line.first <= end && now.count(line.second.key); };
            if (end >= first && end < last && std::any_of(m_paper.begin(), m_paper.end(), held))
                ends.push_back(end);
        }
        if (GetParam().everyWay && !ends.empty() && std::uniform_int_distribution<int>(0, 1)(m_random) == 0) {
            through = pick(ends);
            to = m_prints[through].to;
        }
        const QByteArray toText = Dmy(to).toLatin1();
        note(QStringLiteral("this version prints again from line %1 to %2 (line %3)").arg(first).arg(Dmy(to)).arg(through));
        boxes.shown.clear();
        preview.shown.clear();
        JournalBookChoices run = choices("01/01/2011", toText.constData(), first);
        run.options.preview = true;
        PrintJournalBook(run);
        if (preview.shown.empty()) {
            static const QRegularExpression refused(QStringLiteral("^Le pagine stampate in definitiva dalla versione precedente del "
                                                                   "programma \\(al \\d\\d/\\d\\d/\\d{4}, fino alla riga (\\d+)\\)"));
            const QRegularExpressionMatch pages = boxes.shown.size() == 1 ? refused.match(boxes.shown[0].text) : QRegularExpressionMatch();
            if (!expect(pages.hasMatch(), "refused, and told so"))
                return;
            const int pagesEnd = pages.captured(1).toInt();
            expect(pagesEnd >= first && pagesEnd <= through && m_paper.count(pagesEnd) && m_paper[pagesEnd].byEarlier,
                   QStringLiteral("refused for pages of the earlier version it reaches, ending at line %1").arg(pagesEnd));
            return;
        }
        const std::map<int, OnPaper> printed = NumberedLines(PageLines(preview.shown[0]));
        if (!expect(printed.empty() || (printed.begin()->first >= first && printed.rbegin()->first <= through),
                    QStringLiteral("the lines %1 to %2 alone printed again").arg(first).arg(through)))
            return;
        for (int number = first; number <= through; ++number) {
            const auto kept = m_paper.find(number);
            if (!expect(kept != m_paper.end(), QStringLiteral("line %1 on paper").arg(number)))
                return;
            const OnPaper& paper = kept->second;
            const auto again = printed.find(number);
            if (!now.count(paper.key)) {
                if (!expect(again == printed.end(), QStringLiteral("line %1, no longer in the journal, not printed again").arg(number)))
                    return;
                continue;
            }
            if (!expect(again != printed.end() && again->second == paper,
                        QStringLiteral("line %1 printed again as on paper: %2 %3").arg(number).arg(paper.date, paper.description)))
                return;
        }
        if (const std::optional<Cents> paper = paperTotalsThrough(through)) {
            const PrintedBook book = ReadPrintedBook(PageLines(preview.shown[0]));
            expect(Cents{ShownCents(book.debit), ShownCents(book.credit)} == *paper,
                   QStringLiteral("the totals printed again %1 / %2 are the paper's %3 / %4").arg(book.debit, book.credit).arg(paper->debit).arg(paper->credit));
        }
    }

protected:
    void onPaper(int number, const OnPaper& line)
    {
        expect(m_paper.emplace(number, line).second, QStringLiteral("number %1 on paper once").arg(number));
        expect(line.key > 0 && m_keysOnPaper.insert(line.key).second, QStringLiteral("line %1 on paper once").arg(line.key));
    }
    // The pages an earlier version printed whose lines this version could not tell, each told to
    // the user once a definitive print of this version was made (`toldBy`); none when some were
    // never told.
    struct ToldPages {
        int first = 0;
        int last = 0;  // first - 1 for pages of no line of their own
        QString printedTo;
    };
    std::optional<std::vector<ToldPages>> toldPages(bool toldBy = true)
    {
        std::vector<ToldPages> told;
        const QString text = ChosenCompany::counterText(UntoldPagesCounter);
        if (text == QStringLiteral("none"))
            return told;
        for (const QString& pages : text.split(u';').mid(1)) {
            const QStringList fields = pages.split(u',');
            const ToldPages read{fields[0].toInt(), fields.value(1).toInt(), fields.value(2)};
            if (toldBy && !expect(fields.size() == 4 && fields[3] == QStringLiteral("0") && (read.last < read.first || m_told.contains(read.last)),
                        "pages left untold: " + text))
                return std::nullopt;
            told.push_back(read);
        }
        return told;
    }
    // The earlier version's first book as this version recorded it: its last key, date and last
    // line; none before it is recorded.
    struct FirstBook {
        int lastKey = 0;
        QString printedTo;  // "yyyymmdd"
        int lastLine = 0;
    };
    static std::optional<FirstBook> firstBook()
    {
        const QString text = ChosenCompany::counterText(EarlierJournalBookCounter);
        if (text == QStringLiteral("none"))
            return std::nullopt;
        return FirstBook{ChosenCompany::counterValue(EarlierJournalBookCounter), text.section(u',', 0, 0), text.section(u',', 1, 1).toInt()};
    }
    // Whether the lines of the earlier version's first book, as recorded, are not its pages' lines
    // one for one: more than them, or found no longer theirs.
    static bool firstBookUntold()
    {
        const QString text = ChosenCompany::counterText(EarlierJournalBookCounter);
        return text != QStringLiteral("none")
            && (text.section(u',', 2, 2).toInt() > text.section(u',', 1, 1).toInt()
                || ChosenCompany::counterValue(EarlierBookDeletionsCounter) == int(EarlierBookFound::NotPagesWhenTaken));
    }
    // Whether a line is one of the earlier version's first book the user was told of, which keeps
    // no mark: it counts as the journal holds it.
    bool inFirstBookTold(int key, const JournalLineRecord& line) const
    {
        const std::optional<FirstBook> book = m_firstBookTold ? firstBook() : std::nullopt;
        return book && key <= book->lastKey && line.RegistrationDate <= book->printedTo && line.Reserved16.size() != 15;
    }
    // The totals the book carries: the lines on paper, but for pages the user was told of, whose
    // lines count as the journal holds them (number 0 in their marks, or the first book's).
    std::optional<Cents> paperTotals()
    {
        const std::optional<std::vector<ToldPages>> told = toldPages();
        if (!told)
            return std::nullopt;
        const int firstBookEnd = m_firstBookTold && firstBook() ? firstBook()->lastLine : 0;
        Cents sums;
        for (const auto& [number, line] : m_paper) {
            if (number > firstBookEnd
                && std::none_of(told->begin(), told->end(), [&](const ToldPages& pages) { return number >= pages.first && number <= pages.last; })) {
                sums.debit += line.debit;
                sums.credit += line.credit;
            }
        }
        for (const auto& [key, line] : journal()) {
            if ((line.Reserved16.size() == 15 && line.Reserved16.mid(8).toInt() == 0) || inFirstBookTold(key, line)) {
                sums.debit += Money::fromDouble(line.Debit).cents();
                sums.credit += Money::fromDouble(line.Credit).cents();
            }
        }
        return sums;
    }
    // The totals on paper under line `through`: those this version printed under the last of its
    // prints ending by it, then the lines on paper after it; not known where pages whose lines
    // can't be told lie between.
    std::optional<Cents> paperTotalsThrough(int through)
    {
        const std::optional<std::vector<ToldPages>> told = toldPages(false);
        if (!told)
            return std::nullopt;
        Cents sums;
        int after = 0;
        if (auto print = m_prints.upper_bound(through); print != m_prints.begin()) {
            --print;
            after = print->first;
            sums = print->second.totals;
        }
        if (std::any_of(told->begin(), told->end(),
                        [&](const ToldPages& pages) { return pages.last >= pages.first && pages.first > after && pages.first <= through; }))
            return std::nullopt;
        if (after == 0 && firstBookUntold())
            return std::nullopt;
        for (auto line = m_paper.upper_bound(after); line != m_paper.end() && line->first <= through; ++line) {
            sums.debit += line->second.debit;
            sums.credit += line->second.credit;
        }
        return sums;
    }
    // Every line dated up to the book's date is on paper: under the number its mark gives it, or
    // taken without a number by pages the user was told of.
    void checkJournalOnPaper()
    {
        const std::optional<std::vector<ToldPages>> told = toldPages();
        if (!told)
            return;
        const QString end = counter("giornale").Text.trimmed();
        for (const auto& [key, line] : journal()) {
            if (line.RegistrationDate > end)
                continue;
            const int number = line.Reserved16.size() == 15 ? line.Reserved16.mid(8).toInt() : -1;
            if (number == 0) {
                expect(std::any_of(told->begin(), told->end(), [&](const ToldPages& pages) { return pages.printedTo == line.Reserved16.left(8); }),
                       QStringLiteral("line %1 taken without a number by pages told").arg(key));
                continue;
            }
            if (number < 0 && inFirstBookTold(key, line))
                continue;
            if (!expect(m_keysOnPaper.contains(key), QStringLiteral("line %1 of %2 on paper").arg(key).arg(YmdToDate(line.RegistrationDate))))
                return;
            if (number > 0)
                expect(m_paper[number].key == key, QStringLiteral("line %1 carries its number on paper, %2").arg(key).arg(number));
        }
    }

    // No entry dated up to the book's date has lines on an earlier version's pages, or taken as
    // theirs, and lines printed by this version.
    void checkNoEntrySplit()
    {
        std::set<int> byThisVersion;
        for (const auto& [number, line] : m_paper) {
            if (!line.byEarlier)
                byThisVersion.insert(line.key);
        }
        const QString end = counter("giornale").Text.trimmed();
        std::map<int, std::pair<bool, bool>> sides;  // of each entry: lines of earlier pages, lines of this version's
        for (const auto& [key, line] : journal()) {
            if (line.RegistrationDate > end)
                continue;
            auto& entry = sides[line.EntryNumber.toInt()];
            (byThisVersion.count(key) ? entry.second : entry.first) = true;
        }
        for (const auto& [entry, side] : sides) {
            if (!expect(!(side.first && side.second), QStringLiteral("entry %1 on an earlier version's pages and printed by this version").arg(entry)))
                return;
        }
    }

    void note(const QString& what) { m_log << what; }
    bool expect(bool holds, const QString& what)
    {
        if (!holds && !m_failed) {
            m_failed = true;
            ADD_FAILURE() << "seed " << GetParam().seed
                          << (GetParam().earlierFirst ? " played every way, the earlier version first: "
                              : GetParam().everyWay   ? " played every way: "
                                                      : ": ")
                          << what.toStdString() << "\n  after:\n  " << m_log.join(QStringLiteral("\n  ")).toStdString();
        }
        return holds;
    }

    std::mt19937 m_random;
    QStringList m_log;
    std::map<int, OnPaper> m_paper;
    std::set<int> m_keysOnPaper;
    QSet<int> m_told;  // the last lines of the pages told
    bool m_firstBookTold = false;  // of the earlier version's first book
    struct Print {
        int firstLine = 0;
        QDate to;
        Cents totals;  // printed under its last line
    };
    std::map<int, Print> m_prints;  // this version's prints with lines, by their last line
    int m_entries = 0;
    bool m_failed = false;
};

TEST_P(JournalBookTwoVersions, EveryLineOnPaperOnceNumberedWithoutGapsAndTheTotalsThePapers)
{
    const bool everyWay = GetParam().everyWay;
    m_random.seed(GetParam().seed);
    setCounters(0, "", 0);
    // January, printed for good once by the earlier version, then this version's first change.
    for (int i = std::uniform_int_distribution<int>(1, 4)(m_random); i > 0; --i) {
        const QDate date(2011, 1, std::uniform_int_distribution<int>(1, 31)(m_random));
        const QString description = nextDescription('V');
        note(QStringLiteral("the earlier version posts %1 of %2").arg(description, Dmy(date)));
        EarlierVersionWorkstation::post(Ymd(date).toLatin1().constData(), description, someAmount());
    }
    earlierPrintTo(QDate(2011, 1, 31));
    using Operation = void (JournalBookTwoVersions::*)();
    if (GetParam().earlierFirst) {
        // The earlier version goes on with the book: this version first works on it after that.
        const std::pair<int, Operation> before[] = {
            {20, &JournalBookTwoVersions::earlierPost},   {8, &JournalBookTwoVersions::earlierRevise},
            {4, &JournalBookTwoVersions::earlierRemove},  {2, &JournalBookTwoVersions::earlierRemoveLine},
            {9, &JournalBookTwoVersions::earlierPrint},
        };
        std::vector<int> weightsBefore;
        for (const auto& [weight, operation] : before)
            weightsBefore.push_back(weight);
        std::discrete_distribution<int> drawnBefore(weightsBefore.begin(), weightsBefore.end());
        for (int i = std::uniform_int_distribution<int>(1, 12)(m_random); i > 0; --i)
            (this->*before[drawnBefore(m_random)].second)();
    }
    post();
    const std::pair<int, Operation> operations[] = {
        {20, &JournalBookTwoVersions::post},        {8, &JournalBookTwoVersions::revise},         {4, &JournalBookTwoVersions::remove},
        {20, &JournalBookTwoVersions::earlierPost}, {8, &JournalBookTwoVersions::earlierRevise}, {4, &JournalBookTwoVersions::earlierRemove},
        {9, &JournalBookTwoVersions::print},        {9, &JournalBookTwoVersions::earlierPrint},  {6, &JournalBookTwoVersions::reprint},
        {2, &JournalBookTwoVersions::removeLine},   {2, &JournalBookTwoVersions::earlierRemoveLine},
    };
    std::vector<int> weights;
    for (const auto& [weight, operation] : operations)
        weights.push_back(weight);
    if (!everyWay)
        weights.resize(weights.size() - 2);  // no line deleted alone
    std::discrete_distribution<int> drawn(weights.begin(), weights.end());
    const int steps = everyWay ? std::uniform_int_distribution<int>(15, 75)(m_random) : 45;
    for (int i = 0; i < steps && !m_failed; ++i)
        (this->*operations[drawn(m_random)].second)();
    if (!m_failed)
        print();
}

INSTANTIATE_TEST_SUITE_P(Seeds, JournalBookTwoVersions, ::testing::ValuesIn(Runs(false)),
                         [](const ::testing::TestParamInfo<Run>& info) { return std::to_string(info.param.seed); });
INSTANTIATE_TEST_SUITE_P(SeedsPlayedEveryWay, JournalBookTwoVersions, ::testing::ValuesIn(Runs(true)),
                         [](const ::testing::TestParamInfo<Run>& info) { return std::to_string(info.param.seed); });
INSTANTIATE_TEST_SUITE_P(SeedsChangedByTheEarlierVersionFirst, JournalBookTwoVersions, ::testing::ValuesIn(Runs(true, true)),
                         [](const ::testing::TestParamInfo<Run>& info) { return std::to_string(info.param.seed); });

} // namespace
