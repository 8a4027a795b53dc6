#pragma once

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "journal/SampleJournal.h"
#include "support/ChosenCompany.h"

#include <gtest/gtest.h>

#include <QString>

#include <vector>

// A workstation still on the earlier version of the program, as it leaves the archives of company
// "AB", year 2011 (it is not this program's code: it is played here). It registers each entry's two
// lines (the amount in debit of "00101", in credit of "00103") or three (the amount in debit of
// "00101" and of "00102", twice the amount in credit of "00103", each line's description ending in
// "a", "b" or "c") under the next keys of the journal-line counter "mc", without a mark; revises an
// entry by deleting its lines and registering them anew, same date and count, under new keys;
// deletes an entry's lines, or one line alone (nothing else kept); and prints the book for
// good from the day after the date "giornale" holds, numbering every line the journal then holds up
// to the date typed, in the book's order (date, then document), on from "giornale", and writes
// "giornale" and "paggiorn" alone. It knows nothing of what this version keeps.
class EarlierVersionWorkstation {
public:
    // A line on the pages of one of its prints.
    struct PrintedLine {
        int number = 0;
        int key = 0;
        JournalLineRecord line;
    };

    // Registers an entry of two or three lines; its number (the key of its first line).
    static int post(const char* ymd, const QString& description, double amount, int lineCount = 2)
    {
        const int first = ChosenCompany::counterValue(QStringLiteral("mc")) + 1;
        const QByteArray entry = QByteArray::number(first);
        const bool three = lineCount == 3;
        const QByteArray texts[] = {(description + (three ? QStringLiteral("a") : QString())).toLatin1(),
                                    (description + QStringLiteral("b")).toLatin1(),
                                    (description + (three ? QStringLiteral("c") : QString())).toLatin1()};
        std::vector<WrittenLine> lines{{first, ymd, entry.constData(), "mg", "", "", "", "00101", amount, 0, texts[0].constData()}};
        if (three)
            lines.push_back({first + 1, ymd, entry.constData(), "mg", "", "", "", "00102", amount, 0, texts[1].constData()});
        lines.push_back({first + int(lines.size()), ymd, entry.constData(), "mg", "", "", "", "00103", 0, three ? 2 * amount : amount,
                         texts[2].constData()});
        ArchiveHandle journal = open();
        for (const WrittenLine& w : lines)
            EXPECT_EQ(VmxPut(journal, EightDigitKey(w.number), JournalLineOf(w), WriteMode::Write), 0);
        VmxClose(journal);
        EXPECT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), lines.back().number));
        return first;
    }
    // Revises the entry numbered `entry`: registered anew with `amount`, its date and count kept (two
    // lines at least); the new entry's number.
    static int revise(int entry, const QString& description, double amount)
    {
        const std::vector<std::pair<int, JournalLineRecord>> lines = entryLines(entry);
        EXPECT_FALSE(lines.empty()) << entry;
        if (lines.empty())
            return 0;
        remove(entry);
        return post(lines.front().second.RegistrationDate.toLatin1().constData(), description, amount, lines.size() > 2 ? 3 : 2);
    }
    static void remove(int entry)
    {
        for (const auto& [key, line] : entryLines(entry))
            removeLine(key);
    }
    // Deletes the line under `key` alone.
    static void removeLine(int key)
    {
        ArchiveHandle journal = open();
        EXPECT_EQ(VmxDelete(journal, EightDigitKey(key)), 0);
        VmxClose(journal);
    }
    // The print for good to `toYmd` (not before the date "giornale" holds): its pages' lines.
    static std::vector<PrintedLine> printFor(const QString& toYmd)
    {
        CounterRecord lines = counter(QStringLiteral("giornale"));
        const QString after = lines.Text.trimmed();
        std::vector<PrintedLine> printed;
        ArchiveHandle journal = open();
        JournalLineRecord line;
        VmxScan(journal, 12, CurrentYear, line, [&](const QString& key) {
            if (line.RegistrationDate > toYmd)
                return false;
            if (line.RegistrationDate > after)
                printed.push_back({lines.Value + int(printed.size()) + 1, key.toInt(), line});
            return true;
        });
        VmxClose(journal);
        EXPECT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), lines.Value + int(printed.size()), toYmd));
        EXPECT_TRUE(ChosenCompany::putCounter(QStringLiteral("paggiorn"), counter(QStringLiteral("paggiorn")).Value + 1));
        return printed;
    }

    // The lines of entry `entry`, by key.
    static std::vector<std::pair<int, JournalLineRecord>> entryLines(int entry)
    {
        std::vector<std::pair<int, JournalLineRecord>> lines;
        ArchiveHandle journal = open();
        JournalLineRecord line;
        VmxScan(journal, 0, QString(), line, [&](const QString& key) {
            if (line.EntryNumber.toInt() == entry)
                lines.emplace_back(key.toInt(), line);
            return true;
        });
        VmxClose(journal);
        return lines;
    }

private:
    static ArchiveHandle open()
    {
        ArchiveHandle journal = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        return journal;
    }
    static CounterRecord counter(const QString& name)
    {
        CounterRecord record;
        QString indexKey, primaryKey;
        VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, record);
        return record;
    }
};
