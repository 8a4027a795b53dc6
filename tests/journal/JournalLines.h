#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

// Lines as one text, for comparisons whose failures show the lines.
inline std::string Lines(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// Books of company "AB", year 2011, whose journal lines a test writes as they stand, balanced or
// not, with the chart's accounts "Conto 00101" ... and the counter "mc" at the last line written.
class JournalLines {
public:
    JournalLines()
    {
        for (const char* code : {"00101", "00102", "00103"})
            EXPECT_TRUE(ChosenCompany::putAccount(code, "s", "00001", "00010"));
        EXPECT_TRUE(ChosenCompany::putCounter("mc", 0));
    }

    // A line with the index members filled as a posting fills them; the counter follows it.
    static void put(int number, JournalLineRecord line)
    {
        line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        if (line.EntryNumber.isEmpty())
            line.EntryNumber = QString::number(number);
        if (line.EntryKind.isEmpty())
            line.EntryKind = QStringLiteral("mg");
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        ASSERT_EQ(VmxPut(journal, EightDigitKey(number), line, WriteMode::Write), 0);
        VmxClose(journal);
        if (ChosenCompany::counterValue(QStringLiteral("mc")) < number) {
            ASSERT_TRUE(ChosenCompany::putCounter("mc", number));
        }
    }

    // A line of `entry` on date "yyyymmdd" with only its amounts.
    static void put(int number, const char* ymd, double debit, double credit, int entry = 0)
    {
        JournalLineRecord line;
        line.RegistrationDate = QLatin1String(ymd);
        line.AccountCode = QStringLiteral("00101");
        line.Debit = debit;
        line.Credit = credit;
        line.EntryNumber = entry ? QString::number(entry) : QString();
        put(number, line);
    }

    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive}};
};
