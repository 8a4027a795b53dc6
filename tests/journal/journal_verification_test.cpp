// The day-by-day verification of the journal: one message per unbalanced day in date order, then
// the final one; a read that fails cuts the run short and says so.
#include "JournalLines.h"

#include "core/isam/StatusReport.h"
#include "journal/JournalVerification.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"

#include <QDate>
#include <sqlite3.h>

#include <functional>
#include <vector>

namespace {

// Runs the journal's balance check over lines written for each test, then compares the messages
// shown and the progress reported with what is expected. The recorder here stands in for the
// progress display: it keeps the maximum and every date and number it is told, in order. Its hook
// runs after each line, which lets a test act in the middle of a scan. Messages are captured
// apart, by a ScriptedMessagePresenter that must exist before the check runs.
class RecordedProgress : public VerificationProgress {
public:
    void setMaximum(double value) override { maximum = value; }
    void lineRead(const QString& date, double lineNumber) override
    {
        dates.push_back(date);
        numbers.push_back(lineNumber);
        // Runs after both vectors have grown, so the count includes the current line. The test
        // matters because calling an empty std::function throws.
        if (afterLine)
            afterLine(int(numbers.size()));
    }

    // A value no line count can take, so a maximum that was never set can be told from one set to
    // 0.
    double maximum = -1;
    std::vector<QString> dates;
    std::vector<double> numbers;
    std::function<void(int linesRead)> afterLine;
};

struct Line {
    const char* ymd;
    double debit;
    double credit;
    // Lines sharing this number belong to one entry; the expected messages are per day, whatever
    // the entries.
    int entry;
};

QStringList texts(const ScriptedMessagePresenter& boxes)
{
    QStringList all;
    for (const auto& box : boxes.shown)
        all << box.text;
    return all;
}

const QString Done = QStringLiteral("Operazione effettuata");

TEST(JournalVerification, EachUnbalancedDayIsToldOnceInDateOrderThenTheEnd)
{
    struct Case {
        const char* name;
        std::vector<Line> lines;  // written in this order, numbered from 1
        QStringList messages;
    };
    // The first and third cases bracket the tolerance: 0.1 + 0.2 against 0.3 leaves a tiny binary
    // remainder and must pass, while a difference of 0.004 must be told, though it prints as 0,00.
    // The sign is debit minus credit: 10 against 12.5 gives -2,50.
    const Case cases[] = {
        {"balanced days with several entries",
         {{"20110301", 100, 0, 1}, {"20110301", 0, 100, 1}, {"20110301", 40.10, 0, 3}, {"20110301", 0, 40.10, 3},
          {"20110302", 0.1, 0, 5}, {"20110302", 0.2, 0, 5}, {"20110302", 0, 0.3, 5}},
         {Done}},
        {"more debit, then later more credit; lines written out of date order",
         {{"20110305", 10, 0, 1}, {"20110305", 0, 12.5, 1}, {"20110302", 1250.75, 0, 3}, {"20110302", 0, 240.75, 3},
          {"20110303", 5, 0, 5}, {"20110303", 0, 5, 5}},
         {"Sbilancio di 1010,00 il giorno 02/03/2011", "Sbilancio di -2,50 il giorno 05/03/2011", Done}},
        {"an imbalance under half a cent",
         {{"20110301", 100.004, 0, 1}, {"20110301", 0, 100, 1}, {"20110302", 1, 0, 3}, {"20110302", 0, 1, 3}},
         {"Sbilancio di 0,00 il giorno 01/03/2011", Done}},
        {"the last day unbalanced",
         {{"20110301", 7, 0, 1}, {"20110301", 0, 7, 1}, {"20111231", 0, 0.01, 3}},
         {"Sbilancio di -0,01 il giorno 31/12/2011", Done}},
        {"two unbalanced entries of one day offset each other",
         {{"20110301", 50, 0, 1}, {"20110301", 0, 30, 1}, {"20110301", 0, 50, 3}, {"20110301", 30, 0, 3}},
         {Done}},
        {"a line of an earlier year is not read",
         {{"20101231", 99, 0, 1}, {"20110101", 1, 0, 2}, {"20110101", 0, 1, 2}},
         {Done}},
        {"an empty journal", {}, {Done}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for every case, since the line numbers start again from 1.
        JournalLines books;
        int number = 0;
        for (const Line& line : c.lines)
            JournalLines::put(++number, line.ymd, line.debit, line.credit, line.entry);
        ScriptedMessagePresenter boxes;
        RecordedProgress progress;
        EXPECT_TRUE(VerifyJournalDayBalances(progress));
        EXPECT_EQ(texts(boxes), c.messages);
        // Stops the test here because back() on an empty vector is undefined.
        ASSERT_FALSE(boxes.shown.empty());
        // Every box but the last is a day's warning; writing i + 1 on the left avoids subtracting
        // from an unsigned size.
        for (std::size_t i = 0; i + 1 < boxes.shown.size(); ++i) {
            EXPECT_EQ(boxes.shown[i].style, 48);
            EXPECT_EQ(boxes.shown[i].title, QStringLiteral("ATTENZIONE"));
        }
        EXPECT_EQ(boxes.shown.back().style, 64);
        EXPECT_EQ(boxes.shown.back().title, QString());
        // The bar's maximum is the last line number, and stays unset on an empty journal.
        EXPECT_EQ(progress.maximum, c.lines.empty() ? -1 : double(c.lines.size()));
    }
}

TEST(JournalVerification, TheProgressFollowsTheLinesInDateOrder)
{
    JournalLines books;
    JournalLines::put(1, "20110305", 10, 0);
    JournalLines::put(2, "20110305", 0, 10);
    JournalLines::put(3, "20110302", 4, 0);
    JournalLines::put(4, "20110302", 0, 4);
    ScriptedMessagePresenter boxes;
    RecordedProgress progress;
    ASSERT_TRUE(VerifyJournalDayBalances(progress));
    EXPECT_EQ(progress.dates, (std::vector<QString>{"02/03/2011", "02/03/2011", "05/03/2011", "05/03/2011"}));
    EXPECT_EQ(progress.numbers, (std::vector<double>{3, 4, 1, 2}));
    EXPECT_EQ(progress.maximum, 4);
}

// The disk stops answering after some lines: the days judged before are told, the failed read is
// reported as a read of the journal, and the run never claims to be complete.
TEST(JournalVerification, AFailedReadIsReportedAndTheRunIsNotCalledComplete)
{
    JournalLines books;
    // Enough lines that the scan must still read the disk after the first ones; day 2 is short of a
    // euro on the credit side.
    constexpr int Days = 300;
    int number = 0;
    for (int day = 0; day < Days; ++day) {
        const QByteArray ymd = QDate(2011, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // Taken before the two increments, so both lines of a day share the number of the first:
        // day 0 gets entry 1, day 1 gets entry 3.
        const int entry = number + 1;
        JournalLines::put(++number, ymd.constData(), 100, 0, entry);
        JournalLines::put(++number, ymd.constData(), 0, day == 1 ? 99 : 100, entry);
    }
    FaultyDisk disk;
    ScriptedMessagePresenter boxes;
    RecordedProgress progress;
    progress.afterLine = [&](int linesRead) {
        // With two lines a day, the ninth line opens the fifth day, so the unbalanced second day
        // has already been judged when reads begin to fail.
        if (linesRead == 9)
            disk.failReads(1, SQLITE_IOERR_READ);
    };
    EXPECT_FALSE(VerifyJournalDayBalances(progress));
    disk.failReads(0, SQLITE_OK);

    // Fewer than the 600 lines written proves that the failure struck during the scan.
    EXPECT_LT(progress.numbers.size(), std::size_t(2 * Days));
    const QStringList shown = texts(boxes);
    // Two at least, so that the day's message and the error report checked below are different
    // boxes.
    ASSERT_GE(shown.size(), 2);
    EXPECT_EQ(shown[0], QStringLiteral("Sbilancio di 1,00 il giorno 02/01/2011"));
    EXPECT_FALSE(shown.contains(Done));
    const QString report = shown.last();
    EXPECT_TRUE(report.contains(QStringLiteral("Operazione: lettura dati"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Archivio: mov. contabili"))) << report.toStdString();
    EXPECT_TRUE(report.trimmed().endsWith(QStringLiteral("1042"))) << report.toStdString();
}

} // namespace
