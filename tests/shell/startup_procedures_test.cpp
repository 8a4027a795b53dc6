/*
 * Runs the start-up procedures against temporary data directories: choosing the directory from
 * "rr", installing and opening the global archives, applying first-run settings and checking the
 * print font. The procedures pass their results on through globals such as DataPath,
 * ParameterArchive and PrintFontName, so the tests set and inspect those. Order matters: DataPath
 * must be set before InstallGlobalArchives, which in turn comes before OpenRunArchives. Messages
 * are caught by a scripted presenter and checked by number, text or position.
 */
#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/dates/MonthNames.h"
#include "core/print/PrintSettings.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "shell/DataDirectory.h"
#include "shell/FirstField.h"
#include "shell/SessionArchives.h"
#include "shell/Startup.h"
#include "shell/StartupValues.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"
#include "support/StoredParameters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// "rr" with `content`, written as the program writes it: the user's alone whatever the umask.
void writeRr(const QByteArray& content)
{
    // A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
    ASSERT_TRUE(ReplaceConfigFile(QStringLiteral("rr"), content));
}

} // namespace

TEST(FirstField, TakesTheTextUpToTheFirstCommaOrTheQuotedField)
{
    // Quotes protect a comma inside the field, and the blanks around an unquoted one are trimmed,
    // as in the date case.
    const struct {
        const char* line;
        const char* field;
    } cases[] = {
        {"mono\r\n", "mono"},
        {"/srv/zelpa/,other", "/srv/zelpa/"},
        {"\"Rossi, Bianchi & C.\",x", "Rossi, Bianchi & C."},
        {"  12/03/2024  \n", "12/03/2024"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstFieldOf(QString::fromUtf8(c.line)), QString::fromUtf8(c.field)) << c.line;
    // An unreadable file gives no value at all, which differs from the empty text that an empty
    // line gives.
    EXPECT_FALSE(ReadFirstField(QStringLiteral("/nonexistent/rr")).has_value());
}

TEST(DataDirectory, RrNamesTheDataDirectoryUnlessEmptyOrMono)
{
    TempDataDir program;
    const QString dir = program.path();
    EXPECT_EQ(DataPathFromRr(), dir);  // no rr
    // Only lower-case "mono" or an empty first field means the program's own directory. "MONO" is
    // taken as a path, and "/srv/zelpa" comes back as written, without a final "/" being added.
    const struct {
        const char* content;
        QString expected;
    } cases[] = {
        {"mono\r\n", dir},
        {"", dir},
        {"\r\n", dir},
        {"MONO\r\n", QStringLiteral("MONO")},
        {"/srv/zelpa/\r\n", QStringLiteral("/srv/zelpa/")},
        {"/srv/zelpa\r\n", QStringLiteral("/srv/zelpa")},
    };
    for (const auto& c : cases) {
        writeRr(c.content);
        EXPECT_EQ(DataPathFromRr(), c.expected) << c.content;
    }
}

TEST(StartupProcedures, FirstRunStoresTheThreeFirstRunValuesAndKeepsTheRest)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    // The installed record does not carry the started mark yet, so the next call treats this as a
    // first run.
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    startup::ReadStartupParameters();
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(ParameterArchive.Handle, 0);  // closed again
    // Read from the archive, because the first run has to store its three values and not merely
    // hold them in memory.
    const ParameterRecord stored = StoredParameterRecord();
    EXPECT_EQ(stored.ParametersInitialised, 1);
    EXPECT_EQ(stored.ToolbarVisible, 2);
    EXPECT_EQ(stored.MainWindowPicture, 1.0);
    // A freshly built installed record serves as the reference for members that the first run must
    // leave alone.
    const ParameterRecord installed = InstalledParameterRecord(DataPath);
    EXPECT_EQ(stored.PrintFontSetting, installed.PrintFontSetting);
    EXPECT_EQ(stored.BackupReminderDays, installed.BackupReminderDays);
    EXPECT_EQ(stored.NotesLayout, installed.NotesLayout);
}

TEST(StartupProcedures, AStartedRecordIsOnlyReadAndSearchSettingsChangeInMemoryOnly)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    ParameterRecord record = InstalledParameterRecord(DataPath);
    // Marks the record as already started, so its ToolbarVisible of 0 must not become the
    // first-run 2.
    record.ParametersInitialised = 1;
    record.ToolbarVisible = 0;
    // This 0 and the 1 below are values that start-up overrides in memory, with 30 and 0, which
    // makes the override visible.
    record.SearchListMaxEntries = 0;
    record.SearchListShowsPreceding = 1;
    record.TopMarginMm = 20;
    record.LeftMarginMm = 15;
    record.PrintFontSetting = QStringLiteral("courier new");
    ASSERT_EQ(CreateArchive(DataPath + "param", ArchiveDefs::ParameterArchive), 0);
    ASSERT_EQ(StoreParameterRecord(record), 0);

    startup::ReadStartupParameters();
    // Comes after the reading, since the margin texts are made from the settings: 20 becomes
    // "20mm".
    startup::SetRunWideValues();
    EXPECT_EQ(ParameterArchive.Read.ToolbarVisible, 0);
    EXPECT_EQ(ParameterArchive.Read.SearchListMaxEntries, 30);
    EXPECT_EQ(ParameterArchive.Read.SearchListShowsPreceding, 0);
    EXPECT_EQ(PrintTopMarginText, QStringLiteral("20mm"));
    EXPECT_EQ(PrintLeftMarginText, QStringLiteral("15mm"));
    // Months are indexed by their number, 1 to 12.
    EXPECT_EQ(MonthNames[1], QStringLiteral("Gennaio"));
    EXPECT_EQ(MonthNames[12], QStringLiteral("Dicembre"));
    EXPECT_EQ(LireEuroRate, 1936.27);
    EXPECT_EQ(EuroMode, 1);
    EXPECT_EQ(CurrentUser, QStringLiteral("amministratore"));

    // The archive still holds 0 and 1: the values overridden in memory must not be written back.
    const ParameterRecord stored = StoredParameterRecord();
    EXPECT_EQ(stored.SearchListMaxEntries, 0);
    EXPECT_EQ(stored.SearchListShowsPreceding, 1);
    EXPECT_EQ(stored.ToolbarVisible, 0);

    // The font check: the setting differs from "Courier New" in case only, so it falls back.
    startup::CheckPrinterFonts({QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans")});
    EXPECT_EQ(PrintFontName, QStringLiteral("Courier New"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StartupProcedures, AMissingParameterArchiveIsReportedAndTheDefaultsApplyInMemory)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    startup::ReadStartupParameters();
    EXPECT_EQ(ParameterArchive.Read.ParametersInitialised, 1);
    EXPECT_EQ(ParameterArchive.Read.ToolbarVisible, 2);
    QStringList positions;
    for (const auto& shown : messages.shown) {
        // Only archive errors are collected. The position number is cut out after its label and
        // trimmed, because the number of blanks before it can vary.
        if (shown.title == QStringLiteral("Errore durante operazione sugli archivi"))
            positions << shown.text.section(QStringLiteral("Posizione: "), 1).trimmed();
    }
    // The archive that did not open has nothing to close: the close reports nothing.
    EXPECT_EQ(positions, (QStringList{"109", "110", "13119", "13129"}));
}

TEST(StartupProcedures, PrintFontCheck)
{
    ScriptedMessagePresenter messages;
    // The three outcomes in order: an available font is kept, a missing one gives way silently to
    // Courier New, and when both are missing the setting stays and a warning appears.
    const struct {
        const char* setting;
        QStringList fonts;
        const char* result;
        bool warned;
    } cases[] = {
        {"Liberation Mono", {"Liberation Mono", "Courier New"}, "Liberation Mono", false},
        {"Lucida Console", {"Courier New"}, "Courier New", false},
        {"Lucida Console", {"DejaVu Sans"}, "Lucida Console", true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, because the number of messages is checked per case.
        messages.shown.clear();
        PrintFontName = QString::fromUtf8(c.setting);
        startup::CheckPrinterFonts(c.fonts);
        EXPECT_EQ(PrintFontName, QString::fromUtf8(c.result)) << c.setting;
        // An ASSERT, since messages.shown[0] is read below when a warning is expected.
        ASSERT_EQ(messages.shown.size(), c.warned ? 1u : 0u) << c.setting;
        if (c.warned) {
            EXPECT_EQ(messages.shown[0].text, QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa"));
            EXPECT_EQ(messages.shown[0].style, 64);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("ATTENZIONE"));
        }
    }
}

TEST(StartupProcedures, FreshDataDirectoryGetsItsArchivesAndFolders)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    startup::InstallGlobalArchives();
    EXPECT_TRUE(OpenRunArchives());
    // A handle of 0 means a closed archive, so these two must be open.
    EXPECT_NE(CompanyArchive.Handle, 0);
    EXPECT_NE(VatCodeArchive.Handle, 0);
    startup::CreateDataSubfolders();
    startup::CreateDataSubfolders();  // a second time: the folders exist, nothing fails
    for (const char* folder : {"Temp", "Immagini", "ElencoClientiFornitori"})
        EXPECT_TRUE(QDir(DataPath + folder).exists()) << folder;
    EXPECT_TRUE(messages.shown.empty());
}

TEST(StartupProcedures, WithoutTheCompanyListTheProgramCantGoOn)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    // Not a new installation: the installed archives are there, the company list is lost.
    InstallMissingGlobalArchives();
    // The directory already holds archives, so the missing company list is not created and the
    // opening below has to fail.
    startup::InstallGlobalArchives();
    EXPECT_FALSE(OpenRunArchives());
    // The failed opening gives two messages, the error and its position, and the third says why
    // the program stops.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ERRORE DOS"));
    EXPECT_TRUE(messages.shown[1].text.endsWith(QStringLiteral("Posizione:  113")));
    EXPECT_EQ(messages.shown[2].text, QString::fromUtf8(startup::CompanyListMissingText));
    EXPECT_EQ(messages.shown[2].style, 16);
    // Another archive file is in place, so the refusal is due to the company list and not to an
    // empty directory.
    EXPECT_TRUE(QFile::exists(DataPath + "--.isx"));
}

// "rr" naming a wrong or unreachable folder: nothing is installed there, and the company list
// check ends the program. A folder that holds archives gets the global ones it lacks.
TEST(StartupProcedures, OnlyTheDefaultDataDirectoryIsTakenForANewInstallation)
{
    TempDataDir program;
    QTemporaryDir root;
    // The current directory belongs to the whole process, so it is put back at the end for the
    // tests that follow.
    const QString previousCurrent = QDir::currentPath();
    // "MONO" is a relative path: files made under that name would land in this folder, where the
    // search below finds them.
    QDir::setCurrent(root.path());
    QDir(root.path()).mkpath("srv/zelpa");
    QDir(root.path()).mkpath("mnt/server");
    const QString cases[] = {
        QStringLiteral("MONO"),                      // taken as a folder: "MONOdataz"
        root.path() + "/srv/zelpa",                  // a server folder without its final "/"
        root.path() + "/mnt/server/",                // a mount point with nothing mounted
    };
    for (const QString& rr : cases) {
        writeRr((rr + "\r\n").toUtf8());
        // The installation works on DataPath, so it is set anew from "rr" in each round.
        DataPath = DataPathFromRr();
        ScriptedMessagePresenter messages;
        startup::InstallGlobalArchives();
        EXPECT_FALSE(OpenRunArchives()) << rr.toStdString();
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QString::fromUtf8(startup::CompanyListMissingText));
    }
    QStringList made;
    // The whole root is searched and not just the named folders, because names are appended
    // directly: "srv/zelpa" plus "dataz" would give a file "srv/zelpadataz" beside the folder.
    for (QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        made << it.next();
    EXPECT_TRUE(made.filter(QStringLiteral(".ISD")).isEmpty()) << made.join(' ').toStdString();

    // A server folder that holds the company list gets the other global archives it lacks.
    const QString server = root.path() + "/mnt/server/";
    // The company list alone is enough to mark the folder as a data directory in use.
    ASSERT_EQ(CreateArchive(server + "dataz", ArchiveDefs::CompanyArchive), 0);
    writeRr((server + "\r\n").toUtf8());
    DataPath = DataPathFromRr();
    ScriptedMessagePresenter messages;
    startup::InstallGlobalArchives();
    EXPECT_TRUE(OpenRunArchives());
    // Only the company list was created by hand, so "civa" must come from InstallGlobalArchives.
    EXPECT_TRUE(archive_files::exists(server + "civa"));
    EXPECT_TRUE(messages.shown.empty());
    // The archives opened above lie under the temporary root, so they are closed before that
    // folder is removed.
    CloseSessionArchives();
    QDir::setCurrent(previousCurrent);
}

// A company list that lost its lock file still holds the companies: it is not made anew.
TEST(StartupProcedures, ACompanyListMissingAFileIsNotMadeAnew)
{
    TempDataDir dir;
    const QString list = ArchiveFullName(ArchiveDefs::CompanyArchive);
    ASSERT_EQ(CreateArchive(list, ArchiveDefs::CompanyArchive), 0);
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(list, 0, 0, handle), 0);
    CompanyRecord company;
    company.Name = QStringLiteral("Rossi Srl");
    // The inserted record makes the list differ from a newly created one, so the byte comparison
    // at the end can detect a replacement.
    ASSERT_EQ(VmxPut(handle, "AB", company, WriteMode::Insert), 0);
    // Closed before the raw bytes are read and the lock file is removed.
    VmxClose(handle);
    QFile records(archive_files::filePath(list, archive_files::DataExt));
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    const QByteArray before = records.readAll();
    records.close();
    ASSERT_TRUE(QFile::remove(archive_files::filePath(list, archive_files::LockExt)));

    ScriptedMessagePresenter messages;
    startup::InstallGlobalArchives();
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    // Equal bytes prove that the data file was neither recreated nor changed.
    EXPECT_EQ(records.readAll(), before);
}
