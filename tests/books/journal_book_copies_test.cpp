// Eight copies of the program print the journal book definitively at once, each day after day the
// next day not printed yet: the paper holds every line number and every sheet once, and the
// counters end at the last line, day and sheet.
#include "JournalBookFixture.h"

#include "support/WorkerProcess.h"

#include <QDate>
#include <QFile>

#include <map>

namespace {

constexpr int Copies = 8;
constexpr int RunsEach = 25;
constexpr int Days = Copies * RunsEach;

class JournalBookCopies : public JournalBookFixture {};

TEST_F(JournalBookCopies, EveryLineAndSheetIsPrintedOnceAndTheCountersEndAtTheLast)
{
    // One to three two-line entries a day, on the 200 days from 1 January.
    std::vector<WrittenLine> lines;
    std::vector<QByteArray> dates;
    for (int day = 0; day < Days; ++day)
        dates.push_back(QDate(2011, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1());
    int number = 0;
    for (int day = 0; day < Days; ++day) {
        for (int entry = 0; entry <= day % 3; ++entry) {
            const QByteArray& date = dates[std::size_t(day)];
            lines.push_back({++number, date.constData(), "", "mg", "", "", "", "00101", 10, 0, "Dare"});
            lines.push_back({++number, date.constData(), "", "mg", "", "", "", "00102", 0, 10, "Avere"});
        }
    }
    put(lines);

    std::vector<WorkerProcess> workers;
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), QByteArray::number(RunsEach)}));
    std::map<int, int> linesPrinted, sheetsPrinted;
    std::map<QByteArray, int> daysPrinted;
    const auto said = [&](const QByteArray& text) {
        const QList<QByteArray> words = text.split(' ');
        if (words.value(0) == "L")
            ++linesPrinted[words.value(1).toInt()];
        else if (words.value(0) == "S")
            ++sheetsPrinted[words.value(1).toInt()];
        else if (words.value(0) == "D")
            ++daysPrinted[words.value(1)];
    };
    for (WorkerProcess& worker : workers) {
        const int end = FinishWorkerProcess(worker, said);
        EXPECT_EQ(end, 0) << WorkerEndText(worker, end);
    }

    ASSERT_EQ(int(daysPrinted.size()), Days);
    for (const auto& [day, times] : daysPrinted)
        EXPECT_EQ(times, 1) << day.constData();
    ASSERT_EQ(int(linesPrinted.size()), number);
    EXPECT_EQ(linesPrinted.begin()->first, 1);
    EXPECT_EQ(linesPrinted.rbegin()->first, number);
    for (const auto& [line, times] : linesPrinted)
        EXPECT_EQ(times, 1) << "line " << line;
    ASSERT_FALSE(sheetsPrinted.empty());
    const int lastSheet = sheetsPrinted.rbegin()->first;
    EXPECT_EQ(sheetsPrinted.begin()->first, 1);
    EXPECT_EQ(int(sheetsPrinted.size()), lastSheet) << "no sheet number skipped";
    for (const auto& [sheet, times] : sheetsPrinted)
        EXPECT_EQ(times, 1) << "sheet " << sheet;

    EXPECT_EQ(counter("giornale").Value, number);
    EXPECT_EQ(counter("giornale").Text, QLatin1String(dates.back()));
    EXPECT_EQ(counter("paggiorn").Value, lastSheet);
}

} // namespace
