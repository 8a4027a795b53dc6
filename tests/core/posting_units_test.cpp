// Postings in one unit of work: the "mc" and "dati" counters, the journal lines, the typed rows
// and the balances of the accounts and their parents are written whole or not at all.
#include "core/RunValues.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/SamplePosting.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Two mastri, a conto below each, two accounts below each conto.
class UnitPostings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ChosenCompany::putAccount("00001", "m", "00001", ""));
        ASSERT_TRUE(ChosenCompany::putAccount("00002", "m", "00002", ""));
        ASSERT_TRUE(ChosenCompany::putAccount("00010", "cc", "00001", "00010"));
        ASSERT_TRUE(ChosenCompany::putAccount("00020", "cc", "00002", "00020"));
        ASSERT_TRUE(ChosenCompany::putAccount("00101", "s", "00001", "00010", 10));
        ASSERT_TRUE(ChosenCompany::putAccount("00102", "s", "00001", "00010"));
        ASSERT_TRUE(ChosenCompany::putAccount("00103", "s", "00002", "00020"));
        ASSERT_TRUE(ChosenCompany::putAccount("00104", "s", "00002", "00020"));
        ASSERT_TRUE(ChosenCompany::putCounter("mc", 0));
        ASSERT_TRUE(ChosenCompany::putCounter("dati", 0));
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, EntryRowArchive.Handle), 0);
    }
    void TearDown() override
    {
        VmxClose(JournalArchive.Handle);
        VmxClose(EntryRowArchive.Handle);
    }

    // Every archive of the posting as the dump tool prints it.
    static QStringList dumps()
    {
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                             ArchiveDefs::AccountArchive}) {
            QStringList lines;
            EXPECT_EQ(archive_dump::dump(ArchiveFullName(def), lines), 0);
            all += lines;
        }
        return all;
    }

    static double progressiveDebit(const QString& code)
    {
        AccountRecord account;
        QString indexKey, primaryKey;
        return VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account) == 0 ? account.ProgressiveDebit : -1;
    }

    static int loggedReports()
    {
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Errore: ")) : 0;
    }

    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                        ArchiveDefs::EntryRowArchive}};
    ScriptedMessagePresenter boxes;
};

TEST_F(UnitPostings, AnEntryWritesItsLinesRowsCountersAndBalancesTogether)
{
    EXPECT_EQ(PostSampleEntry(FourLineEntry()), 1);
    EXPECT_EQ(PostSampleEntry(FourLineEntry()), 5);
    EXPECT_EQ(ChosenCompany::counterValue("mc"), 8);
    EXPECT_EQ(ChosenCompany::counterValue("dati"), 8);
    EXPECT_EQ(progressiveDebit("00101"), 200);
    EXPECT_EQ(progressiveDebit("00010"), 200);
    EXPECT_EQ(progressiveDebit("00001"), 200);
    EXPECT_EQ(progressiveDebit("00020"), 1);
    QStringList rows;
    ASSERT_EQ(archive_dump::dump(ArchiveFullName(ArchiveDefs::EntryRowArchive), rows), 0);
    ASSERT_EQ(rows.size(), 9);
    EXPECT_EQ(rows[8], QStringLiteral(" 8 | 5 | Conto 00104 | Riga di prova | 0.50 | 0.50"));
    EXPECT_TRUE(boxes.shown.empty());
}

// A full disk or an input/output error at any single write or sync of a posting (the journals
// and the commit included) leaves every archive as it was, counters too; the caller learns that
// nothing was posted and the user sees the failure once. The next posting takes the next numbers.
TEST_F(UnitPostings, AFaultAtAnyWriteOfAPostingLeavesEveryArchiveAsItWas)
{
    FaultyDisk disk;
    disk.countWrites();
    ASSERT_EQ(PostSampleEntry(FourLineEntry()), 1);
    const int writes = disk.writesCounted();
    ASSERT_GT(writes, 8);
    const QStringList before = dumps();

    // A full disk's fixed text is followed by the words that name the archive and what was not
    // saved.
    struct Case {
        int code;
        const char* box;
    };
    const QString full = QStringLiteral("DISCO PIENO\rI dati non sono stati salvati: il sistema non ha consentito la scrittura "
                                        "nell'archivio \"");
    for (const Case& c : {Case{SQLITE_FULL, "\" perché lo spazio sul disco è esaurito."}, Case{SQLITE_IOERR, "ERRORE DISCO"}}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("%1 at write %2 of %3").arg(QString::fromUtf8(c.box)).arg(n).arg(writes).toStdString());
            boxes.shown.clear();
            QFile::remove(EventLogPath());
            disk.failWrite(n, c.code);
            EXPECT_EQ(PostSampleEntry(FourLineEntry()), 0);
            EXPECT_EQ(dumps(), before);
            ASSERT_EQ(boxes.shown.size(), 2u);
            // A sync that fails is an input/output error, also on a full disk.
            const QString& first = boxes.shown[0].text;
            const bool told = c.code == SQLITE_FULL ? first.startsWith(full) && first.endsWith(QString::fromUtf8(c.box))
                                                    : first == QLatin1String(c.box);
            EXPECT_TRUE(told || first == QLatin1String("ERRORE DISCO")) << first.toStdString();
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(loggedReports(), 1);
        }
    }
    disk.failWrite(0, SQLITE_OK);
    boxes.shown.clear();
    EXPECT_EQ(PostSampleEntry(FourLineEntry()), 5);
    EXPECT_TRUE(boxes.shown.empty());
}

// An account whose mastro is gone stops the posting: in a unit none of its records moves, the
// lines written before it included, and the read that failed is reported once.
TEST_F(UnitPostings, AnAccountWithoutItsParentPostsNothingAtAll)
{
    ASSERT_TRUE(ChosenCompany::putAccount("00105", "s", "00099", "00010"));
    const QStringList before = dumps();
    std::vector<SampleLine> lines = FourLineEntry();
    lines[2].account = QStringLiteral("00105");
    EXPECT_EQ(PostSampleEntry(lines), 0);
    EXPECT_EQ(dumps(), before);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: piano conti\rPosizione:  13"));
}

} // namespace
