// An office that updates one workstation at a time: a workstation still on the earlier version and
// this version post, revise, delete, print the book for good and print it again, in an order drawn
// from a seed. The earlier version first prints January for good and this version then registers
// an entry (recording that version's book). What went on paper, print after print of either
// version, is kept; after each definitive print: every number on paper once, with no gap; no
// journal line on paper twice; every line dated up to the book's date on paper, under the number
// its mark gives it, or taken without a number after the user was told; the totals printed equal
// to the sums of the lines on paper (until the user is told lines could not be told); a trial print
// equal to the definitive one; a reprint giving the paper's lines or refused.
//
// The seeds run are a fixed list; ZELPA_JOURNAL_BOOK_SEEDS runs others by hand ("1-500", or
// "7,12,40"). A failure names its seed and the operations of its run.
#include "TwoVersionsBook.h"

#include <QDate>
#include <QSet>

#include <map>
#include <random>
#include <set>

namespace {

constexpr int OperationsPerRun = 45;

std::vector<unsigned> Seeds()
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
    // printed) and the totals that followed (57, 84).
    if (seeds.empty()) {
        for (unsigned seed = 1; seed <= 40; ++seed)
            seeds.push_back(seed);
        seeds.insert(seeds.end(), {57, 84, 95, 104, 203, 322, 504});
    }
    return seeds;
}

// A line as it stands on paper, and as a print shows it.
struct OnPaper {
    int key = 0;
    QString date;  // "dd/mm/yyyy"
    QString description;
    qint64 debit = 0;  // cents
    qint64 credit = 0;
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

class JournalBookTwoVersions : public TwoVersionsBook, public ::testing::WithParamInterface<unsigned> {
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
    QString nextDescription(char who) { return QStringLiteral("%1%2").arg(QLatin1Char(who)).arg(++m_entries); }
    int someEntry()
    {
        std::vector<int> entries;
        for (const auto& [key, line] : journal()) {
            if (line.EntryNumber.toInt() == key)
                entries.push_back(key);
        }
        if (entries.empty())
            return 0;
        return entries[std::size_t(std::uniform_int_distribution<int>(0, int(entries.size()) - 1)(m_random))];
    }

public:
    // This version's operations, through its own procedures.
    void post()
    {
        const QDate date = someDate();
        const QString description = nextDescription('T');
        note(QStringLiteral("this version posts %1 of %2").arg(description, Dmy(date)));
        expect(TwoVersionsBook::post(Dmy(date), description, someAmount()) > 0, "the posting went through");
    }
    void revise()
    {
        const int entry = someEntry();
        if (entry == 0)
            return;
        const QString description = nextDescription('T');
        note(QStringLiteral("this version revises entry %1 as %2").arg(entry).arg(description));
        expect(TwoVersionsBook::revise(entry, description, someAmount()) > 0, "the revision went through");
    }
    void remove()
    {
        const int entry = someEntry();
        if (entry == 0)
            return;
        note(QStringLiteral("this version deletes entry %1").arg(entry));
        expect(TwoVersionsBook::remove(entry), "the deletion went through");
    }
    // The earlier version's.
    void earlierPost()
    {
        const QDate date = someDate();
        const QString description = nextDescription('V');
        note(QStringLiteral("the earlier version posts %1 of %2").arg(description, Dmy(date)));
        EarlierVersionWorkstation::post(Ymd(date).toLatin1().constData(), description, someAmount());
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
    void earlierPrint()
    {
        const QDate to = std::min(bookEnd().addDays(std::uniform_int_distribution<int>(1, 35)(m_random)), QDate(2011, 12, 31));
        if (to <= bookEnd())
            return;
        note(QStringLiteral("the earlier version prints for good to %1").arg(Dmy(to)));
        for (const EarlierVersionWorkstation::PrintedLine& printed : EarlierVersionWorkstation::printFor(Ymd(to)))
            onPaper(printed.number, shown(printed.key, printed.line));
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
        for (const auto& box : boxes.shown) {
            if (!expect(box.title == QStringLiteral("ATTENZIONE") && box.text.contains(QStringLiteral("prese come stampate")),
                        "no other box: " + box.text))
                return;
            m_told.insert(box.text.section(QStringLiteral("definitiva al "), 1).left(10));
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
        // Pages whose lines can't be told carry the totals of their lines as the journal holds them.
        if (!ChosenCompany::counterText(UntoldPagesCounter).contains(u';')) {
            qint64 debit = 0, credit = 0;
            for (const auto& [number, line] : m_paper) {
                debit += line.debit;
                credit += line.credit;
            }
            expect(ShownCents(book.debit) == debit && ShownCents(book.credit) == credit,
                   QStringLiteral("the totals %1 / %2 are the paper's %3 / %4").arg(book.debit, book.credit).arg(debit).arg(credit));
        }
        checkJournalOnPaper();
    }
    // A trial print from a number within the book: the paper's lines, or refused.
    void reprint()
    {
        const int last = counter("giornale").Value;
        if (last < 1)
            return;
        const int first = std::uniform_int_distribution<int>(1, last)(m_random);
        const QByteArray toText = Dmy(bookEnd()).toLatin1();
        note(QStringLiteral("this version prints again from line %1 to %2").arg(first).arg(Dmy(bookEnd())));
        boxes.shown.clear();
        preview.shown.clear();
        JournalBookChoices run = choices("01/01/2011", toText.constData(), first);
        run.options.preview = true;
        PrintJournalBook(run);
        if (preview.shown.empty()) {
            expect(boxes.shown.size() == 1 && boxes.shown[0].text.startsWith(QStringLiteral("Le pagine stampate in definitiva")),
                   "refused, and told so");
            return;
        }
        for (const auto& [number, line] : NumberedLines(PageLines(preview.shown[0]))) {
            const auto paper = m_paper.find(number);
            if (!expect(paper != m_paper.end() && paper->second == line,
                        QStringLiteral("line %1 printed again as on paper: %2 %3").arg(number).arg(line.date, line.description)))
                return;
        }
    }

protected:
    void onPaper(int number, const OnPaper& line)
    {
        expect(m_paper.emplace(number, line).second, QStringLiteral("number %1 on paper once").arg(number));
        expect(line.key > 0 && m_keysOnPaper.insert(line.key).second, QStringLiteral("line %1 on paper once").arg(line.key));
    }
    // Every line dated up to the book's date is on paper: under the number its mark gives it, or
    // taken without a number by pages the user was told of.
    void checkJournalOnPaper()
    {
        const QString end = counter("giornale").Text.trimmed();
        for (const auto& [key, line] : journal()) {
            if (line.RegistrationDate > end)
                continue;
            const int number = line.Reserved16.size() == 15 ? line.Reserved16.mid(8).toInt() : -1;
            if (number == 0 && m_told.contains(YmdToDate(line.Reserved16.left(8))))
                continue;
            if (!expect(m_keysOnPaper.contains(key), QStringLiteral("line %1 of %2 on paper").arg(key).arg(YmdToDate(line.RegistrationDate))))
                return;
            if (number > 0)
                expect(m_paper[number].key == key, QStringLiteral("line %1 carries its number on paper, %2").arg(key).arg(number));
        }
    }

    void note(const QString& what) { m_log << what; }
    bool expect(bool holds, const QString& what)
    {
        if (!holds && !m_failed) {
            m_failed = true;
            ADD_FAILURE() << "seed " << GetParam() << ": " << what.toStdString() << "\n  after:\n  " << m_log.join(QStringLiteral("\n  ")).toStdString();
        }
        return holds;
    }

    std::mt19937 m_random;
    QStringList m_log;
    std::map<int, OnPaper> m_paper;
    std::set<int> m_keysOnPaper;
    QSet<QString> m_told;  // the dates of the pages told taken without a number
    int m_entries = 0;
    bool m_failed = false;
};

TEST_P(JournalBookTwoVersions, EveryLineOnPaperOnceNumberedWithoutGapsAndTheTotalsThePapers)
{
    m_random.seed(GetParam());
    setCounters(0, "", 0);
    // January, printed for good once by the earlier version, then this version's first change.
    for (int i = std::uniform_int_distribution<int>(1, 4)(m_random); i > 0; --i) {
        const QDate date(2011, 1, std::uniform_int_distribution<int>(1, 31)(m_random));
        const QString description = nextDescription('V');
        note(QStringLiteral("the earlier version posts %1 of %2").arg(description, Dmy(date)));
        EarlierVersionWorkstation::post(Ymd(date).toLatin1().constData(), description, someAmount());
    }
    note(QStringLiteral("the earlier version prints for good to 31/01/2011"));
    for (const EarlierVersionWorkstation::PrintedLine& printed : EarlierVersionWorkstation::printFor(QStringLiteral("20110131")))
        onPaper(printed.number, shown(printed.key, printed.line));
    post();
    const std::pair<int, void (JournalBookTwoVersions::*)()> operations[] = {
        {20, &JournalBookTwoVersions::post},        {8, &JournalBookTwoVersions::revise},         {4, &JournalBookTwoVersions::remove},
        {20, &JournalBookTwoVersions::earlierPost}, {8, &JournalBookTwoVersions::earlierRevise}, {4, &JournalBookTwoVersions::earlierRemove},
        {9, &JournalBookTwoVersions::print},        {9, &JournalBookTwoVersions::earlierPrint},  {6, &JournalBookTwoVersions::reprint},
    };
    std::vector<int> weights;
    for (const auto& [weight, operation] : operations)
        weights.push_back(weight);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    for (int i = 0; i < OperationsPerRun && !m_failed; ++i)
        (this->*operations[pick(m_random)].second)();
    if (!m_failed)
        print();
}

INSTANTIATE_TEST_SUITE_P(Seeds, JournalBookTwoVersions, ::testing::ValuesIn(Seeds()));

} // namespace
