/*
 * Tests what happens around leaving the program: whether a backup reminder is due, what is logged
 * when the user exits without one, and what closing the session's archives leaves behind. The
 * procedures take their input from global run values and archive records, so each test assigns the
 * ones it relies on before the call. Results are read back from return values, archive handles and
 * files written under a temporary data folder.
 */
#include "core/RunValues.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "shell/ExitProcedures.h"
#include "shell/SessionArchives.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// WriteOnly truncates, so each call replaces the date left by the previous case. A failed
// ASSERT_TRUE returns from this helper only; the calling test goes on.
void writeBackupDate(const QByteArray& content)
{
    QFile file(BackupDateFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(ExitProcedures, BackupReminderCountsDaysToTheStartDate)
{
    TempDataDir dir;
    // Company and year must be set before the path is asked for, since both are part of the file
    // name: "2024" and "AB" give 2024ABBK.DAT.
    CompanyCode = "AB";
    CurrentYear = "2024";
    TodayText = "08/03/2024";
    ParameterArchive.Read.BackupReminderDays = 7;
    EXPECT_EQ(BackupDateFilePath(), DataPath + "2024ABBK.DAT");

    using Kind = BackupReminder::Kind;
    const struct {
        const char* file;
        Kind kind;
    } cases[] = {
        {"02/03/2024\r\n", Kind::None},      // 6 days
        {"01/03/2024\r\n", Kind::Dated},     // 7 days: not less than 7
        {"29/02/2024\r\n", Kind::Dated},     // leap day, 8 days
        {"09/03/2024\r\n", Kind::None},      // later than the start date
        {"", Kind::NeverDone},
        {"non è una data\r\n", Kind::NeverDone},
        {"31/02/2024\r\n", Kind::NeverDone},
    };
    for (const auto& c : cases) {
        writeBackupDate(c.file);
        EXPECT_EQ(BackupReminderDue().kind, c.kind) << c.file;
    }
    // Text from the comma on does not count: the line still yields 01/03/2024, and the question
    // shows only that.
    writeBackupDate("01/03/2024,x\r\n");
    EXPECT_EQ(BackupReminderDue().question,
              QStringLiteral("L'ultimo backup degli archivi è stato effettuato il 01/03/2024. Effettuarlo ora?"));
    // With no file at all the question is the one for a backup never made.
    QFile::remove(BackupDateFilePath());
    EXPECT_EQ(BackupReminderDue().question,
              QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?"));
}

TEST(ExitProcedures, ExitWithoutBackupIsLogged)
{
    TempDataDir dir;
    CompanyCode = "AB";
    CurrentYear = "2024";
    TodayText = "08/03/2024";
    LogExitWithoutBackup();
    QFile log(EventLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Four pieces mean at least three line ends, so the third line, checked below, is there and
    // complete.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[2].trimmed(), QByteArray("Uscita dal programma senza fare backup"));
}

// "www" lies in the user's configuration folder and is written only when a company was chosen in
// this run.
TEST(ExitProcedures, CloseSessionArchivesClosesWhatIsOpenAndWritesWwwForAChosenCompany)
{
    const struct {
        const char* companyCode;
        const char* www;
    } cases[] = {
        {"AB", "Rossi, Bianchi & C.\r\n"},
        {"", "Azienda di prova\r\n"},  // nothing chosen: the last preselection stays
    };
    for (const auto& c : cases) {
        TempDataDir dir;
        ScriptedMessagePresenter messages;
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::CompanyArchive), ArchiveDefs::CompanyArchive), 0);
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        QFile previous(dir.configPath() + "www");
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("Azienda di prova\r\n");
        previous.close();
        ASSERT_TRUE(OpenRunArchives());
        CompanyCode = QString::fromUtf8(c.companyCode);
        // The name is set in both cases, so only the empty company code can keep the old "www"
        // content in the second.
        CompanyArchive.Read.Name = QStringLiteral("Rossi, Bianchi & C.");

        CloseSessionArchives();
        EXPECT_EQ(CompanyArchive.Handle, 0);
        EXPECT_EQ(VatCodeArchive.Handle, 0);
        EXPECT_TRUE(messages.shown.empty());  // the company's archives were never opened: nothing to close
        QFile www(dir.configPath() + "www");
        ASSERT_TRUE(www.open(QIODevice::ReadOnly));
        EXPECT_EQ(www.readAll(), QByteArray(c.www)) << c.companyCode;
        EXPECT_FALSE(QFile::exists(DataPath + "www"));
    }
}
