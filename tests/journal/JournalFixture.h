#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

// A chart of two mastri, a conto below each and two accounts below each conto ("Conto 00101" to
// "Conto 00104"), empty counters, and the journal and typed rows created.
class JournalFixture : public ::testing::Test {
public:
    static void putChart()
    {
        ASSERT_TRUE(ChosenCompany::putAccount("00001", "m", "00001", ""));
        ASSERT_TRUE(ChosenCompany::putAccount("00002", "m", "00002", ""));
        ASSERT_TRUE(ChosenCompany::putAccount("00010", "cc", "00001", "00010"));
        ASSERT_TRUE(ChosenCompany::putAccount("00020", "cc", "00002", "00020"));
        for (const char* code : {"00101", "00102", "00123"})
            ASSERT_TRUE(ChosenCompany::putAccount(code, "s", "00001", "00010"));
        for (const char* code : {"00103", "00104"})
            ASSERT_TRUE(ChosenCompany::putAccount(code, "s", "00002", "00020"));
        ASSERT_TRUE(ChosenCompany::putCounter("mc", 0));
        ASSERT_TRUE(ChosenCompany::putCounter("dati", 0));
    }

public:
    void SetUp() override { putChart(); }

    static constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232,
                                                       458, 460, 462, 461, 463};

    // A balanced entry of four lines on 00101 to 00104.
    static EntryDraft fourLines(double first = 100, double second = 40)
    {
        EntryDraft entry;
        entry.registrationDate = QStringLiteral("15/03/2011");
        entry.documentNumber = QStringLiteral("7");
        entry.documentDate = QStringLiteral("15/03/2011");
        entry.description = QStringLiteral("Giroconto");
        entry.lines = {{QStringLiteral("Conto 00101"), QStringLiteral("gen"), Money::fromDouble(first), {}},
                       {QStringLiteral("Conto 00102"), {}, Money::fromDouble(second), {}},
                       {QStringLiteral("Conto 00103"), {}, {}, Money::fromDouble(first)},
                       {QStringLiteral("Conto 00104"), {}, {}, Money::fromDouble(second)}};
        entry.rows = GenericEntryRows(entry.lines);
        return entry;
    }

    static QStringList dump(const ArchiveDefinition& def)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(def), lines), 0);
        return lines;
    }
    // Every archive a posting writes.
    static QStringList dumps()
    {
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                             ArchiveDefs::AccountArchive})
            all += dump(def);
        return all;
    }
    // Progressive debit and credit of an account.
    static std::pair<double, double> progressives(const QString& code)
    {
        AccountRecord account;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account), 0) << code.toStdString();
        return {account.ProgressiveDebit, account.ProgressiveCredit};
    }
    // The book as a build that marked its lines but kept no totals left it after printing lines 3-4
    // of entry 1 for good to 31 March, this version having printed lines 1-2: the lines marked,
    // "giornale" at line 4, "giornsegno" with no text, "giornprog" holding lines 1-2 alone.
    static void markingBuildPrinted()
    {
        for (int number = 1; number <= 4; ++number) {
            const QString key = QStringLiteral("%1").arg(number, 8, 10, QChar(u'0'));
            QString indexKey, primaryKey;
            JournalLineRecord line;
            EXPECT_EQ(VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, line), 0);
            line.Reserved16 = QStringLiteral("20110331%1").arg(number, 7, 10, QChar(u'0'));
            EXPECT_EQ(VmxPut(JournalArchive.Handle, key, line, WriteMode::Write), 0);
        }
        EXPECT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
        EXPECT_TRUE(ChosenCompany::putCounter("giornsegno", 1));
        EXPECT_TRUE(ChosenCompany::putCounter("giornprog", 2, "1,2,14000,0"));
    }
    // The book left by this version's print for good to 28 February with no line, the journal's keys
    // kept with it then none, and as many runs of keys it deleted since as are kept: their text.
    static QString manyDeletionsKept()
    {
        QStringList runs;
        for (int key = 10; runs.size() < 500; key += 3)
            runs << QStringLiteral("%1-%2").arg(key).arg(key + 1);
        const QString kept = QStringLiteral("20110228,0,0;") + runs.join(u',');
        EXPECT_TRUE(ChosenCompany::putCounter("giornale", 0, "20110228"));
        EXPECT_TRUE(ChosenCompany::putCounter("giornsegno", 1, "20110228,0"));
        EXPECT_TRUE(ChosenCompany::putCounter("giornprog", 0, ""));
        EXPECT_TRUE(ChosenCompany::putCounter("giornchiav", 0, kept));
        return kept;
    }
    // The book an earlier version printed for good to 28 February with no line, recorded by an
    // earlier build of this version with no check of its pages, under the keys of entry 1.
    static void firstBookRecordedUnchecked()
    {
        EXPECT_TRUE(ChosenCompany::putCounter("giornale", 0, "20110228"));
        EXPECT_TRUE(ChosenCompany::putCounter("giornprec", 4, "20110228,0,0,0,0"));
    }
    static int loggedReports()
    {
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Errore: ")) : 0;
    }

    // A data directory with company "AB", year 2011, and the archives of the postings.
    struct Books {
        TempDataDir dir;
        ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                            ArchiveDefs::EntryRowArchive}};
    };

    Books books;
    ScriptedMessagePresenter boxes;
};
