// The backup window "BACK1" and the restore window "BACK2", driven through their controls.
#include "accounts_windows/AccountWindowFixture.h"
#include "core/RunValues.h"
#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/StatusReport.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/dialogs/FolderLists.h"
#include "maintenance/windows/BACK1.h"
#include "maintenance/windows/BACK2.h"
#include "shell/ExitProcedures.h"
#include "support/NoRoomForFiles.h"
#include "support/OfficeAccounts.h"
#include "support/ScriptedSystemDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the backup and restore windows by the names of their child controls, then judges them by
// the boxes recorded in `messages`, the files under `out` and the program's own files in the data
// directory. The restore tests start from a zip made through the backup window itself and hold the
// program's run lock, from `join` to `leave`, around the restore. Boxes pile up during a test, so
// a test that compares the whole list clears it just before the click it is about.
class BackupWindows : public AccountWindowTest {
protected:
    // A file that cannot be opened reads as empty, the same as an empty file, so a check that a
    // text is absent from the log also holds when there is no log.
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString text(QWidget* window, const char* name) { return find<QLineEdit>(window, name)->text(); }
    // Looks for the common button base, so one helper serves push buttons, check boxes and option
    // buttons alike.
    static void click(QWidget* window, const char* name) { QTest::mouseClick(find<QAbstractButton>(window, name), Qt::LeftButton); }
    static void setText(QWidget* window, const char* name, const QString& value) { find<EditField>(window, name)->setText(value); }
    // Lets the program run until the disc write begun in `window` has ended, the writing library's
    // threads included: the library ends them a while after it says the write is over, and a
    // write begun meanwhile, as the next test's, would find its drive still in use.
    static void waitForTheDiscWrite(QWidget* window)
    {
        // The button is the only sign of the end: the loop relies on the window having disabled it
        // before the click returned, otherwise it would be passed at once.
        auto* ok = find<QPushButton>(window, "command1");
        // Sleeps until an event arrives instead of spinning. The loop has no time limit of its
        // own.
        while (!ok->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // One is the main thread alone. The wait keeps events running and gives up after Qt's
        // default of five seconds, which fails the expectation.
        EXPECT_TRUE(QTest::qWaitFor([] { return threadsNamedAsTheProgram() == 1; }));
    }
    // The main thread and those the libraries start unnamed; Qt names its own.
    static int threadsNamedAsTheProgram()
    {
        // On Linux a new thread inherits the name of the one that starts it, so a library thread
        // that was never renamed carries the same name as the main thread.
        const QByteArray name = readFile(QStringLiteral("/proc/self/comm"));
        int count = 0;
        // Each entry is a thread's number. The comparison adds 1 or 0: three threads of which one
        // has its own name give 2. A thread that ends between the listing and the read gives an
        // empty name and is not counted.
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            count += readFile(QStringLiteral("/proc/self/task/") + task + QStringLiteral("/comm")) == name;
        return count;
    }
    // A backup of the current company and year made through the backup window into `folder`: its path.
    QString makeBackup(const QString& folder)
    {
        // Company and year stay as the window proposes them. The name is given without extension
        // and the window adds it: "copia" becomes "copia.zip". The boxes shown here remain in
        // `messages`. A missing zip fails the test but the path is still returned, since a fatal
        // assertion cannot be used in a function that returns a value.
        auto* backup = show(new BACK1);
        find<DirectoryList>(backup, "Dir1")->setPath(folder);
        setText(backup, "text1", QStringLiteral("copia"));
        click(backup, "command1");
        backup->close();
        const QString zip = folder + QStringLiteral("/copia.zip");
        EXPECT_TRUE(QFile::exists(zip));
        return zip;
    }
    // Texts only, in the order shown. Comparing the result with a list of one text therefore also
    // proves that no second box appeared.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto& m : messages.shown)
            texts << m.text;
        return texts;
    }

    // Fresh and empty for each test, and removed with its contents afterwards, which lets a test
    // prove that nothing was written by finding it empty.
    QTemporaryDir out;
    ScriptedSystemDialogs dialogs;
};

TEST_F(BackupWindows, OpensOnTheCurrentCompanyAndYearWithItsProposedName)
{
    auto* window = show(new BACK1);
    EXPECT_EQ(find<QComboBox>(window, "combo1")->currentText(), QStringLiteral("Azienda di prova"));
    EXPECT_EQ(find<QComboBox>(window, "combo2")->currentText(), thisYear());
    EXPECT_EQ(text(window, "text1"), QStringLiteral("Backup archivi Azienda di prova ") + thisYear());
    EXPECT_TRUE(find<QCheckBox>(window, "check2")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(window, "Check1")->isEnabled());
    EXPECT_FALSE(find<QComboBox>(window, "cboDevices")->isEnabled());
    click(window, "Check3");
    EXPECT_EQ(text(window, "text1"), QStringLiteral("Backup archivi directory Zelpa 6"));
    // Unticking does not bring back the opening text: the name is composed again, this time
    // without the word "archivi". Both forms are expected.
    click(window, "Check3");
    EXPECT_EQ(text(window, "text1"), QStringLiteral("Backup Azienda di prova ") + thisYear());
    window->close();
}

// The open company is proposed, whichever sorts last in the company list, and stays the one the
// exit remembers.
TEST_F(BackupWindows, ProposesTheOpenCompanyWhereverItSorts)
{
    // "Azienda AAAAAAAAA" sorts before "Azienda di prova", so a window that simply stayed on one
    // end of the list would fail for one of the two.
    for (const QString& open : {QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("Azienda di prova")}) {
        SCOPED_TRACE(open.toStdString());
        // Closes the archives of the company open so far, and zeroes the handles because a handle
        // other than 0 stands for an open archive.
        for (ArchiveHandle* handle : {&AccountArchive.Handle, &CounterArchive.Handle, &YearStatusArchive.Handle}) {
            VmxClose(*handle);
            *handle = 0;
        }
        ASSERT_TRUE(OpenChosenCompany(open, thisYear()));
        auto* window = show(new BACK1);
        EXPECT_EQ(find<QComboBox>(window, "combo1")->currentText(), open);
        EXPECT_EQ(find<QComboBox>(window, "combo2")->currentText(), thisYear());
        EXPECT_EQ(text(window, "text1"), QStringLiteral("Backup archivi ") + open + u' ' + thisYear());
        // The record buffer is shared by the whole program, and the box on screen could be right
        // while the buffer held another company. It is checked with the window open and again
        // after it closes.
        EXPECT_EQ(CompanyArchive.Read.Name, open);
        window->close();
        EXPECT_EQ(CompanyArchive.Read.Name, open);
    }
}

TEST_F(BackupWindows, ARefusedNameIsToldAndNothingIsWritten)
{
    auto* window = show(new BACK1);
    find<DirectoryList>(window, "Dir1")->setPath(out.path());
    // One name with a dot and one with a single backslash, written double for C++. Both get the
    // same box.
    for (const char* name : {"copia.zip", "a\\b"}) {
        setText(window, "text1", QString::fromUtf8(name));
        click(window, "command1");
        // Must stop the test here: `back()` on an empty list is undefined.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text,
                  QStringLiteral("Nel nome del file di backup non è possibile utilizzare i seguenti caratteri:  . * ? < > / | \""));
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("Errore"));
    }
    // A company name typed that no company has: a beep, nothing packed.
    setText(window, "text1", QStringLiteral("copia"));
    find<QComboBox>(window, "combo1")->setEditText(QStringLiteral("Nessuna azienda"));
    // The two refusals above are still in the list, so silence is shown by a count that does not
    // change.
    const std::size_t shown = messages.shown.size();
    click(window, "command1");
    EXPECT_EQ(messages.shown.size(), shown);
    EXPECT_TRUE(QDir(out.path()).isEmpty());
    EXPECT_FALSE(QFile::exists(BackupDateFilePath()));
    window->close();
}

// A backup refused by the system is told in one box, naming the file and the cause: another user's
// link at the zip's name is not followed (nothing is made where it leads), and nothing is dated.
TEST_F(BackupWindows, ARefusedBackupIsToldOnceByItsFileAndCause)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to give a link to another account";
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);  // the archives the window opens again afterwards
    QTemporaryDir elsewhere;
    // A name that does not exist in an empty folder: following the link would create the file
    // there, and the folder would no longer be empty.
    const QString ledTo = elsewhere.path() + QStringLiteral("/copia.zip");
    const QString zip = out.path() + QStringLiteral("/copia.zip");
    ASSERT_TRUE(QFile::link(ledTo, zip));
    ASSERT_TRUE(GiveTo(zip, SecondAccount));
    auto* window = show(new BACK1);
    find<DirectoryList>(window, "Dir1")->setPath(out.path());
    setText(window, "text1", QStringLiteral("copia"));
    messages.shown.clear();
    click(window, "command1");
    EXPECT_EQ(shownTexts(),
              QStringList{QStringLiteral("Il backup non è stato effettuato: al posto del file \"%1\" si trova un collegamento di un altro "
                                         "utente, che non è stato seguito né modificato. Rimuoverlo, o scegliere per il backup un altro "
                                         "nome o un'altra cartella.")
                              .arg(zip)});
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    // The link itself must survive too, neither replaced by the zip nor removed.
    EXPECT_EQ(QFileInfo(zip).symLinkTarget(), ledTo);
    EXPECT_FALSE(QFile::exists(BackupDateFilePath()));
    window->close();
}

TEST_F(BackupWindows, ABackupIsVerifiedThenDatedAndLogged)
{
    auto* window = show(new BACK1);
    find<DirectoryList>(window, "Dir1")->setPath(out.path());
    setText(window, "text1", QStringLiteral("Società Forlì"));
    click(window, "command1");
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Operazione effettuata"))) << shownTexts().join(u'|').toStdString();
    const QString zip = out.path() + QStringLiteral("/Società Forlì.zip");
    // An independent program reads the whole zip and checks its sums. The result is also not 0
    // when `unzip` cannot be started.
    EXPECT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-tqq"), zip}), 0);
    // Compared whole: the file holds just the day's date and one CR LF.
    EXPECT_EQ(readFile(BackupDateFilePath()), (TodayText + QStringLiteral("\r\n")).toUtf8());
    EXPECT_TRUE(readFile(EventLogPath()).contains("Effettuato backup Azienda di prova"));
    // The kept-open archives are open again, on the current company.
    EXPECT_NE(CompanyArchive.Handle, 0);
    EXPECT_NE(AccountArchive.Handle, 0);
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda di prova"));
    window->close();
}

TEST_F(BackupWindows, ADiscWrittenToThePseudoDriveHoldsTheLabelAndTheZip)
{
    const QString image = out.path() + QStringLiteral("/disco.iso");
    // Set before the window exists, so that its device list can offer the image file as a drive.
    // The variable stays set in the process after the test.
    qputenv("ZELPA6_CD_IMAGE", QFile::encodeName(image));
    auto* window = show(new BACK1);
    click(window, "Check4");
    auto* devices = find<QComboBox>(window, "cboDevices");
    ASSERT_GE(devices->count(), 1);
    // The pseudo drive is looked for at the end of the list, as real drives of the machine may
    // come before it.
    EXPECT_EQ(devices->itemText(devices->count() - 1), QStringLiteral("stdio: ") + image + u' ');
    setText(window, "text90", QStringLiteral("BACKUP2011"));
    setText(window, "text1", QStringLiteral("Backup su disco"));
    click(window, "command1");
    // The click returns while the write is still running, so nothing about the disc can be checked
    // before this.
    waitForTheDiscWrite(window);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Operazione di scrittura su CD completata"))) << shownTexts().join(u'|').toStdString();
    EXPECT_EQ(readFile(BackupDateFilePath()), (TodayText + QStringLiteral("\r\n")).toUtf8());

    QProcess xorriso;
    // Reads the image back with another program: the volume label is printed, and the zip is
    // extracted, which `-osirrox on` has to allow first.
    xorriso.start(QStringLiteral("xorriso"), {QStringLiteral("-indev"), image, QStringLiteral("-pvd_info"), QStringLiteral("-osirrox"),
                                               QStringLiteral("on"), QStringLiteral("-extract"), QStringLiteral("/Backup su disco.zip"),
                                               out.path() + QStringLiteral("/estratto.zip")});
    ASSERT_TRUE(xorriso.waitForFinished(60000));
    const QByteArray said = xorriso.readAllStandardOutput() + xorriso.readAllStandardError();
    EXPECT_TRUE(said.contains("Volume Id    : BACKUP2011")) << said.constData();
    // The zip is packed in the data directory's "Temp" folder and stays there after the write, so
    // the copy on the disc can be compared with it byte by byte.
    EXPECT_EQ(readFile(out.path() + QStringLiteral("/estratto.zip")), readFile(DataPath + QStringLiteral("Temp/Backup su disco.zip")));
    window->close();
}

TEST_F(BackupWindows, AFailedDiscWriteShowsTheErrorAndDatesNothing)
{
    // A Linux device that opens normally but refuses every write as if the disk were full.
    qputenv("ZELPA6_CD_IMAGE", "/dev/full");
    auto* window = show(new BACK1);
    click(window, "Check4");
    setText(window, "text1", QStringLiteral("Backup su disco"));
    click(window, "command1");
    waitForTheDiscWrite(window);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, QStringLiteral("Operazione di scrittura non effettuata causa errore"));
    EXPECT_FALSE(QFile::exists(BackupDateFilePath()));
    EXPECT_FALSE(readFile(EventLogPath()).contains("Effettuato backup"));
    window->close();
}

TEST_F(BackupWindows, TheRestoreWaitsForEveryOtherCopyToEnd)
{
    const QString zip = makeBackup(out.path());

    ASSERT_EQ(program_run_lock::join(DataPath), 0);
    // `ready` brings the child's lock result to the test; `hold` keeps the child alive until the
    // test closes its end.
    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    const pid_t other = fork();
    if (other == 0) {
        close(ready[0]);
        // If the child kept its own copy of this end, its read would never see the pipe close and
        // the child would not end.
        close(hold[1]);
        // The fork copied the parent's joined state; it is dropped so that the next `join` counts
        // as a separate copy of the program.
        program_run_lock::leave();
        const char c = char(program_run_lock::join(DataPath));
        (void)!write(ready[1], &c, 1);
        (void)!read(hold[0], const_cast<char*>(&c), 1);
        // Ends without running destructors or exit handlers, which would otherwise remove the
        // temporary folders the parent still uses.
        _exit(0);
    }
    // With this end closed, a child that dies before writing makes the read below return 0 instead
    // of blocking forever.
    close(ready[1]);
    close(hold[0]);
    char joined = -1;
    ASSERT_EQ(read(ready[0], &joined, 1), 1);
    ASSERT_EQ(joined, 0);

    auto* window = show(new BACK2);
    setText(window, "text1", zip);
    messages.shown.clear();
    click(window, "command2");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Il programma è in uso su un'altra postazione: chiuderlo prima di effettuare l'operazione richiesta"));
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Attenzione"));
    // The refusal comes before the restore has put this archive in the data directory.
    EXPECT_FALSE(QFile::exists(DataPath + QStringLiteral("TMPDATAZ.ISD")));

    // Closing the last writing end wakes the child, and waiting for it ensures that its hold on
    // the lock is gone before the second click.
    close(hold[1]);
    waitpid(other, nullptr, 0);
    // Same window, not reopened: a refusal must leave it ready for another attempt.
    click(window, "command2");
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("Ripristino effettuato"))) << shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(readFile(EventLogPath()).contains("Effettuato ripristino dati (con dataz) " + zip.toUtf8()));
    EXPECT_NE(AccountArchive.Handle, 0);
    program_run_lock::leave();
}

// A restore on a disk that takes no more bytes: the books stay as they were, and the box says the disk
// is full, not only that the restore was not made.
TEST_F(BackupWindows, ARestoreOnAFullDiskSaysSo)
{
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);  // the archives the window opens again afterwards
    const QString zip = makeBackup(out.path());
    const QString chart = archive_files::filePath(ArchiveFullName(ArchiveDefs::AccountArchive), archive_files::DataExt);
    const QByteArray before = readFile(chart);
    // Without this, a wrong path would compare two empty reads below and pass.
    ASSERT_FALSE(before.isEmpty());
    ASSERT_EQ(program_run_lock::join(DataPath), 0);
    auto* window = show(new BACK2);
    setText(window, "text1", zip);
    messages.shown.clear();
    {
        // Kept to the click alone, so that the checks and the clean-up run with writing possible
        // again.
        const NoRoomForFiles full;
        click(window, "command2");
    }
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Il ripristino non è stato effettuato: il sistema non ha consentito la scrittura "
                                                       "negli archivi perché lo spazio sul disco è esaurito.")});
    EXPECT_EQ(readFile(chart), before);
    program_run_lock::leave();
}

// A restore into a folder the office shares, where the first account's restore was cut short half
// done: the second account cannot finish it, and its restore is refused naming that account, with
// nothing there touched.
TEST_F(BackupWindows, ARestoreHeldBackByAnotherAccountsUnfinishedOneNamesIt)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    QTemporaryDir shared(TestFolderTemplate());
    // Ends with a slash because file names are appended to it directly.
    const QString office = shared.path() + QStringLiteral("/ufficio/");
    ASSERT_TRUE(ShareWithOffice(office));
    // The second account also joins the run lock and opens archives in the data directory, so that
    // has to be shared as well.
    ASSERT_TRUE(ShareWithOffice(DataPath));
    ASSERT_EQ(InstallMissingGlobalArchives(), 0);  // the archives the window opens again afterwards
    // A backup is open to its maker alone: the second account restores one of its own.
    const QString zip = makeBackup(office);
    ASSERT_TRUE(GiveTo(zip, SecondAccount));
    // Lays out a restore stopped halfway: the new file waits here, the old one is still in place,
    // the folder for replaced files is empty and the journal names the one file to move.
    const QString swap = office + QStringLiteral(".ripristino-a1b2c3/");
    ASSERT_TRUE(QDir().mkpath(swap + QStringLiteral("sostituiti")));
    const std::pair<QString, QByteArray> files[] = {
        {office + QStringLiteral("NOTE.TXT"), "old"}, {swap + QStringLiteral("NOTE.TXT"), "new"}, {swap + QStringLiteral("giornale"), "avanti\nNOTE.TXT\n"}};
    for (const auto& [path, content] : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    }
    for (const QString& path : {swap, swap + QStringLiteral("sostituiti"), swap + QStringLiteral("NOTE.TXT"), swap + QStringLiteral("giornale")})
        ASSERT_TRUE(GiveTo(path, FirstAccount));
    // Only the owner may enter, so the second account can neither read the journal nor move the
    // waiting file. Done last, once the contents are written and handed over.
    ASSERT_EQ(::chmod(QFile::encodeName(swap).constData(), 0700), 0);
    {
        // The account is changed only within this block. The checks after it read inside the
        // closed folder, which the second account could not do.
        const ActingAs second(SecondAccount);
        // Essential: with the administrator's rights still in force the restore would not be held
        // back.
        ASSERT_TRUE(second.isActing());
        ASSERT_EQ(program_run_lock::join(DataPath), 0);
        auto* window = show(new BACK2);
        setText(window, "text1", zip);
        // Selects the restore into the folder typed in "text2" instead of the data directory.
        click(window, "Option2");
        setText(window, "text2", office);
        messages.shown.clear();
        click(window, "command2");
        program_run_lock::leave();
    }
    // One `arg` fills both places marked %1, so the same account is named twice.
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Il ripristino non è stato effettuato: il ripristino archivi avviato dall'utente "
                                                       "%1 in questa cartella è stato interrotto prima di essere completato, e solo "
                                                       "l'utente %1, o l'amministratore del sistema, può completarlo.")
                                            .arg(FirstAccount)});
    // Old still in place and new still waiting: the unfinished restore was neither completed nor
    // undone.
    EXPECT_EQ(readFile(office + QStringLiteral("NOTE.TXT")), QByteArray("old"));
    EXPECT_EQ(readFile(swap + QStringLiteral("NOTE.TXT")), QByteArray("new"));
}

} // namespace
