#pragma once

#include "books/JournalBook.h"
#include "journal/book/JournalBook.h"
#include "journal/SampleJournal.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/UnitOfWork.h"
#include "core/print/PrintSettings.h"
#include "support/ChosenCompany.h"
#include "support/PrintedBookChecks.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

const QString BookRule(99, u'-');

// Where a failed unit of this version's changes to the journal, in a test, is reported.
constexpr ArchiveCallSite ThisVersionsChange{ArchiveOperation::Write, 8, 1};

// A range printed again from a line number: the lines it gives and the totals under them.
struct ReprintCase {
    const char* what;
    const char* from;
    const char* to;
    int firstLine;
    QStringList lines;
    const char* total;
};

// Books of company "AB", year 2011, "Azienda di prova" in Forlì: a chart of three accounts, the
// journal book's counters never printed, and journal lines as a test writes them.
class JournalBookFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetBookCompany();
        for (const char* code : {"00101", "00102", "00103"})
            ASSERT_TRUE(ChosenCompany::putAccount(QLatin1String(code), QStringLiteral("s"), QStringLiteral("00001"), QStringLiteral("00010")));
        setCounters(0, "", 0);
    }

    // Journal lines written in one opening of the journal.
    static void put(std::initializer_list<WrittenLine> lines) { put(std::vector<WrittenLine>(lines)); }
    static void put(const std::vector<WrittenLine>& lines)
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        for (const WrittenLine& w : lines)
            ASSERT_EQ(VmxPut(journal, EightDigitKey(w.number), JournalLineOf(w), WriteMode::Write), 0);
        VmxClose(journal);
    }

    // Every line of the journal deleted.
    static void clearJournal()
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        std::vector<QString> keys;
        JournalLineRecord line;
        VmxScan(journal, 0, QString(), line, [&](const QString& key) {
            keys.push_back(key);
            return true;
        });
        for (const QString& key : keys)
            EXPECT_EQ(VmxDelete(journal, key), 0);
        VmxClose(journal);
    }

    // Journal lines as this version registers or deletes them, in one unit of work each time:
    // what the journal holds of a book an earlier version printed for good is noted first.
    static void registerLines(const std::vector<WrittenLine>& lines)
    {
        changeJournal([&] {
            for (const WrittenLine& w : lines) {
                if (VmxPut(JournalArchive.Handle, EightDigitKey(w.number), JournalLineOf(w), WriteMode::Write) != 0)
                    return false;
            }
            return NoteJournalLinesRegistered();
        });
    }
    static void deleteLines(std::initializer_list<int> numbers)
    {
        changeJournal([&] {
            for (int number : numbers) {
                QString indexKey, primaryKey;
                JournalLineRecord line;
                if (VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(number), indexKey, primaryKey, line) != 0
                    || VmxDelete(JournalArchive.Handle, EightDigitKey(number)) != 0 || !NoteJournalLineDeleted(EightDigitKey(number), line))
                    return false;
            }
            return true;
        });
    }
    static void changeJournal(const std::function<bool()>& change)
    {
        OpenJournalArchive();
        ASSERT_EQ(LastArchiveStatus, 0);
        EXPECT_TRUE(RunUnitOfWork(ThisVersionsChange, [&] { return NoteEarlierJournalBook() && change(); }));
        CloseJournalArchive();
    }

    // "giornale" and "paggiorn" as a definitive print leaves them, of a book whose lines printed
    // for good are known from those counters alone (marks left in the lines are not read, no
    // print's totals are kept, and this version never worked on it).
    static void setCounters(int line, const char* date, int sheet)
    {
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), line, QLatin1String(date)));
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("paggiorn"), sheet));
        for (const QString& kept : {JournalBookMarksCounter, JournalBookTotalsCounter, EarlierJournalBookCounter, UntoldPagesCounter,
                                    JournalKeysLeftCounter, EarlierBookDeletionsCounter}) {
            const std::int16_t deleted = VmxDelete(CounterArchive.Handle, kept);
            ASSERT_TRUE(deleted == ArchiveStatus::Ok || deleted == ArchiveStatus::NotFound) << deleted;
        }
    }
    static CounterRecord counter(const char* name)
    {
        CounterRecord record;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QLatin1String(name), indexKey, primaryKey, record), 0) << name;
        return record;
    }

    static JournalBookChoices choices(const char* from, const char* to, int firstLine, int firstSheet = 0)
    {
        JournalBookChoices c;
        c.fromDate = QLatin1String(from);
        c.toDate = QLatin1String(to);
        c.firstLine = firstLine;
        c.options.sheetNumbers = firstSheet > 0;
        c.options.firstSheet = firstSheet;
        return c;
    }

    // The pages of a definitive print straight to the printer, recorded.
    QStringList definitive(const char* from, const char* to, int firstLine)
    {
        JournalBookChoices run = choices(from, to, firstLine);
        run.definitive = true;
        printer.printed.clear();
        EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::Recorded);
        EXPECT_EQ(printer.printed.size(), 1u);
        return printer.printed.empty() ? QStringList() : PageLines(printer.printed[0]);
    }
    // A trial print that may be refused, the boxes and the previews shown before forgotten: the
    // preview shows its pages, or a box tells why there are none.
    void trialOrRefused(const char* from, const char* to, int firstLine)
    {
        boxes.shown.clear();
        preview.shown.clear();
        JournalBookChoices run = choices(from, to, firstLine);
        run.options.preview = true;
        EXPECT_FALSE(PrintJournalBook(run));
    }
    QStringList trial(const char* from, const char* to, int firstLine)
    {
        JournalBookChoices run = choices(from, to, firstLine);
        run.options.preview = true;
        preview.shown.clear();
        EXPECT_FALSE(PrintJournalBook(run));
        EXPECT_EQ(preview.shown.size(), 1u);
        return preview.shown.empty() ? QStringList() : PageLines(preview.shown[0]);
    }

    WidgetTestApp app;
    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive}};
    ScriptedMessagePresenter boxes;
    ScriptedPreview preview;
    ScriptedPrinter printer;
};
