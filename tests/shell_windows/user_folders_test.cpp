#include "ShellFixture.h"

#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/archives/ProgramArchives.h"
#include "core/files/AccountNames.h"
#include "core/files/ConfigFolderLeftAlone.h"
#include "core/files/UserFolderLook.h"
#include "core/ProgramFiles.h"
#include "shell/DataDirectory.h"
#include "shell/StartupValues.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowRegistry.h"
#include "support/OfficeAccounts.h"
#include "support/RefusedLocks.h"
#include "support/NoRoomForFiles.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList filesBesideTheExecutable()
{
    return QDir(QCoreApplication::applicationDirPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// "rr" written as the program writes it, the user's alone whatever the umask.
void writeRr(const TempDataDir& user, const QString& content)
{
    ASSERT_EQ(ConfigFolderNow()->path(), user.configPath());
    ASSERT_TRUE(ReplaceConfigFile(QStringLiteral("rr"), (content + "\r\n").toUtf8()));
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A restore of "NOTE.TXT" into the data directory `data`, stopped with its journal written and
// nothing put in place yet: the staging folder it left.
QString leaveHalfDoneRestore(const QString& data)
{
    const QString swap = data + ".ripristino-a1b2c3/";
    EXPECT_TRUE(QDir().mkpath(swap + "sostituiti"));
    writeFile(data + "NOTE.TXT", "old");
    writeFile(swap + "NOTE.TXT", "new");
    writeFile(swap + "giornale", "avanti\nNOTE.TXT\n");
    return swap;
}

// The program starts on the data directory `user` holds and goes on, the restore left there finished
// before any archive opened, saying nothing.
void expectTheStartFinishesTheRestore(const TempDataDir& user, const ScriptedMessagePresenter& messages)
{
    DataPath.clear();
    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(contentOf(user.path() + "NOTE.TXT"), QByteArray("new"));
    EXPECT_TRUE(QDir(user.path()).entryList({".ripristino*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

// A start on a data directory the office's accounts share: the program's own objects, the user's
// folders and the folder of the accounts' configuration folders.
struct OfficeStart {
    OfficeStart() { RegisterFakeWindow("SCELTA"); }

    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    QTemporaryDir homes{TestFolderTemplate()};
};

// The program started by the second account of the office, its own configuration folder in
// `homes`, on the data directory DataPath names, named in its "rr": its start stops, opening
// nothing.
void expectTheSecondAccountsStartToStop(const QString& homes)
{
    // Its own configuration folder, reached as a home is: nothing there to tell at the start.
    ASSERT_EQ(::chmod(QFile::encodeName(homes).constData(), 0755), 0);
    const QByteArray ownConfig = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(UseConfigHomeOf(SecondAccount, homes));
    {
        const ActingAs second(SecondAccount);
        ASSERT_TRUE(second.isActing());
        // The office's books are named in "rr": the account's own data folder is its alone.
        ASSERT_TRUE(SaveRr(DataPath));
        DataPath.clear();
        EXPECT_EQ(StartApplication(StartupOptions{QDate(2024, 3, 8)}), nullptr);
    }
    qputenv("XDG_CONFIG_HOME", ownConfig);
}

} // namespace

// With no configuration the books go to the user's data folder, "www" to the configuration
// folder, and nothing is written beside the executable; the next start finds the same books.
TEST(UserFolders, AFreshStartKeepsTheBooksInTheUsersDataFolder)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    RegisterFakeWindow("SCELTA");
    const QStringList before = filesBesideTheExecutable();
    DataPath.clear();

    std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(DataPath, QString::fromUtf8(qgetenv("XDG_DATA_HOME")) + "/Zelpa6-Vestoria/");
    EXPECT_EQ(DataPath, user.path());
    EXPECT_EQ(HelpFilePath, QCoreApplication::applicationDirPath() + "/zelpa.html");
    CompanyArchive.Write.clear();
    CompanyArchive.Write.Name = QStringLiteral("Rossi Srl");
    ASSERT_EQ(VmxPut(CompanyArchive.Handle, "AB", CompanyArchive.Write, WriteMode::Write), 0);

    CompanyCode = QStringLiteral("AB");
    CompanyArchive.Read.Name = QStringLiteral("Rossi Srl");
    DispatchMenuCommand("a4");
    ASSERT_TRUE(ProgramHasEnded());
    main.reset();
    QFile www(user.configPath() + "www");
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    EXPECT_EQ(www.readAll(), QByteArray("Rossi Srl\r\n"));

    DataPath.clear();
    main.reset(StartApplication(StartupOptions{QDate(2024, 3, 9)}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(DataPath, user.path());
    QString indexKey, code;
    EXPECT_EQ(VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, "Rossi Srl", indexKey, code, CompanyArchive.Read), 0);
    EXPECT_EQ(code, QStringLiteral("AB"));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(filesBesideTheExecutable(), before);
}

// With the data on a server named in "rr", "rr" and "www" stay in the configuration folder.
TEST(UserFolders, ADataDirectoryNamedInRrIsUsedAsItIs)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    RegisterFakeWindow("SCELTA");
    QTemporaryDir server;
    const QString serverPath = server.path() + u'/';
    DataPath = serverPath;
    ASSERT_EQ(CreateArchive(serverPath + "dataz", ArchiveDefs::CompanyArchive), 0);
    writeRr(user, serverPath);

    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(DataPath, serverPath);
    EXPECT_TRUE(archive_files::exists(serverPath + "civa"));
    EXPECT_FALSE(archive_files::exists(user.path() + "dataz"));

    CompanyCode = QStringLiteral("AB");
    CompanyArchive.Read.Name = QStringLiteral("Rossi Srl");
    DispatchMenuCommand("a4");
    QFile www(user.configPath() + "www");
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    EXPECT_EQ(www.readAll(), QByteArray("Rossi Srl\r\n"));
    EXPECT_FALSE(QFile::exists(serverPath + "www"));
}

// A data directory named in "rr" through a link is the folder the link leads to: the program
// installs and works there as in any other.
TEST(UserFolders, ADataDirectoryReachedThroughALinkIsUsedAsNamed)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    RegisterFakeWindow("SCELTA");
    QTemporaryDir server;
    const QString link = QDir(user.configPath()).filePath("condivisa");
    ASSERT_TRUE(QFile::link(server.path(), link));
    DataPath = link + u'/';
    ASSERT_EQ(CreateArchive(DataPath + "dataz", ArchiveDefs::CompanyArchive), 0);
    writeRr(user, link + u'/');

    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(DataPath, link + u'/');
    EXPECT_TRUE(archive_files::exists(server.path() + "/civa"));
    EXPECT_TRUE(QDir(server.path() + "/Temp").exists());
    EXPECT_TRUE(messages.shown.empty());
}

// A restore whose copy of the program died while it put files in place is finished by the next
// start, before any archive opens; a staging folder left before the swap began only goes.
TEST(UserFolders, TheNextStartFinishesARestoreCutShort)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    RegisterFakeWindow("SCELTA");
    leaveHalfDoneRestore(user.path());
    ASSERT_TRUE(QDir().mkpath(user.path() + ".ripristino-d4e5f6/sostituiti"));
    writeFile(user.path() + ".ripristino-d4e5f6/2011ABPC.ISD", "staged");
    expectTheStartFinishesTheRestore(user, messages);
}

// A restore the first account's copy left half done, in the data directory an office's accounts
// share: the second account, which cannot finish it, is told whose restore it is and its start
// opens nothing; the next start of an account that can finish it does, and goes on.
TEST(UserFolders, AStartStopsOnARestoreAnotherAccountLeftHalfDone)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    OfficeStart office;
    ASSERT_TRUE(ShareWithOffice(office.user.path()));
    const QString swap = leaveHalfDoneRestore(office.user.path());
    for (const QString& path : {swap, swap + "sostituiti", swap + "NOTE.TXT", swap + "giornale"})
        ASSERT_TRUE(GiveTo(path, FirstAccount));
    ASSERT_EQ(::chmod(QFile::encodeName(swap).constData(), 0700), 0);
    expectTheSecondAccountsStartToStop(office.homes.path());
    EXPECT_EQ(office.messages.texts(),
              QStringList{QStringLiteral("Il ripristino archivi avviato dall'utente %1 è stato interrotto prima di essere completato: gli "
                                         "archivi sono in parte ripristinati e non possono essere aperti. Per completare il ripristino "
                                         "l'utente %1, o l'amministratore del sistema, deve avviare il programma.")
                              .arg(FirstAccount)});
    EXPECT_FALSE(QFile::exists(office.user.path() + "dataz.ISD")) << "nothing installed on the books half restored";
    EXPECT_EQ(contentOf(office.user.path() + "NOTE.TXT"), QByteArray("old"));

    office.messages.shown.clear();
    expectTheStartFinishesTheRestore(office.user, office.messages);
}

// The second account's copy cannot hold the run lock in any way: the lock file the first account
// made open to it alone (0600), or the data directory the first account made open to it alone
// (0700), the lock file in it open to all. Its start says why, naming the file or the folder it
// may not reach, and opens nothing, so that no restore ever replaces the books under a copy at work.
TEST(UserFolders, AStartThatCannotOpenTheRunLockFileStopsAndSaysWhy)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    OfficeStart office;
    const QString data = office.user.path();
    const QString shownData = QDir::toNativeSeparators(QDir::cleanPath(data));
    const QString lock = data + "programma.lck";
    const struct {
        const char* what;
        mode_t lockMode;
        uid_t dataOwner;
        mode_t dataMode;
        QString told;
    } cases[] = {
        {"the lock file open to its maker alone", 0600, 0, 02775,
         QStringLiteral("Il programma non può essere avviato: questo utente non ha il permesso di aprire il file \"programma.lck\" della "
                        "cartella dei dati %1, che ogni postazione tiene aperto mentre lavora sugli archivi, perché nessun ripristino li "
                        "sostituisca intanto. Chiedere a chi lo ha creato di consentirne la lettura e la modifica agli utenti del gruppo.")
             .arg(shownData)},
        {"the data directory open to its maker alone", 0666, FirstAccount, 0700,
         QStringLiteral("Il programma non può essere avviato: questo utente non ha il permesso di accedere alla cartella dei dati %1. "
                        "Chiedere a chi l'ha creata di consentirne l'accesso agli utenti del gruppo.")
             .arg(shownData)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ShareWithOffice(data));
        writeFile(lock, QByteArray());
        ASSERT_TRUE(GiveTo(lock, FirstAccount));
        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), c.lockMode), 0);
        ASSERT_EQ(::chown(QFile::encodeName(data).constData(), c.dataOwner, OfficeGroup), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), c.dataMode), 0);
        office.messages.shown.clear();
        expectTheSecondAccountsStartToStop(office.homes.path());
        EXPECT_EQ(office.messages.texts(), QStringList{c.told});
        ASSERT_FALSE(office.messages.shown.empty());
        EXPECT_EQ(office.messages.shown.front().style, 16);
        EXPECT_FALSE(QFile::exists(data + "dataz.ISD")) << "nothing installed by a copy holding no lock";
    }
}

// An account whose group is its own, as systems give each new account one, under umask 002: the
// configuration home, and the configuration folder, "rr" and "www" an earlier version made, are
// open to that group alone, which holds nobody else. The start says nothing, works on the data
// directory "rr" names, and remembers the company chosen; "rr" is saved, the user's alone.
TEST(UserFolders, FilesOpenToTheUsersOwnGroupAloneAreTheUsersAlone)
{
    if (!IsPrivateGroupOf(::getegid(), ::geteuid()))
        GTEST_SKIP() << "needs an account whose group is its own";
    WidgetTestApp app;
    RegisterFakeWindow("SCELTA");
    const struct {
        const char* what;
        mode_t home;
        bool earlier;
    } cases[] = {
        {"a fresh user, the home open to the user alone", 0700, false},
        {"a fresh user, the home open to all to read", 0755, false},
        {"a fresh user, the home open to the user's group", 0775, false},
        {"a user of an earlier version, the home open to all to read", 0755, true},
        {"a user of an earlier version, the home open to the user's group", 0775, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessagePresenter messages;
        TempDataDir user;
        QTemporaryDir server;
        const QString serverPath = server.path() + u'/';
        if (c.earlier) {
            DataPath = serverPath;
            ASSERT_EQ(CreateArchive(serverPath + "dataz", ArchiveDefs::CompanyArchive), 0);
            writeRr(user, serverPath);
            writeFile(user.configPath() + "www", "Rossi Srl\r\n");
            for (const QString& path : {user.configPath(), user.configPath() + "rr", user.configPath() + "www"})
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), path.endsWith(u'/') ? 0775 : 0664), 0);
        }
        const QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), c.home), 0);
        const QString expected = c.earlier ? serverPath : user.path();
        DataPath.clear();
        std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(DataPath, expected);
        EXPECT_EQ(messages.texts(), QStringList());
        CompanyCode = QStringLiteral("AB");
        CompanyArchive.Read.Name = QStringLiteral("Bianchi Spa");
        // The company choice closes itself once its events are handled.
        QCoreApplication::processEvents();
        DispatchMenuCommand("a4");
        EXPECT_TRUE(ProgramHasEnded()) << messages.texts().join(u'|').toStdString();
        main.reset();
        EXPECT_EQ(contentOf(user.configPath() + "www"), QByteArray("Bianchi Spa\r\n"));
        EXPECT_TRUE(SaveRr(QStringLiteral("mono")));
        EXPECT_EQ(contentOf(user.configPath() + "rr"), QByteArray("mono\n"));
        for (const QString& path : {user.configPath(), user.configPath() + "rr", user.configPath() + "www"}) {
            struct stat st = {};
            EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, path.endsWith(u'/') ? 0700u : 0600u) << path.toStdString();
        }
    }
}

// On a disk that keeps no locks (a share mounted without its lock service) the lock file opens but
// cannot be locked: the start says so, not that the file cannot be opened, and opens nothing.
TEST(UserFolders, AStartThatCannotLockTheRunLockFileStopsAndSaysWhy)
{
    OfficeStart office;
    {
        const RefusedLocks refused;
        DataPath.clear();
        EXPECT_EQ(StartApplication(StartupOptions{QDate(2024, 3, 8)}), nullptr);
    }
    EXPECT_EQ(office.messages.texts(),
              QStringList{QStringLiteral("Il programma non può essere avviato: il file \"programma.lck\" della cartella dei dati %1, che ogni "
                                         "postazione tiene aperto mentre lavora sugli archivi, perché nessun ripristino li sostituisca "
                                         "intanto, non può essere bloccato perché il disco non consente di bloccare i file.")
                              .arg(QDir::toNativeSeparators(QDir::cleanPath(office.user.path())))});
    EXPECT_FALSE(QFile::exists(office.user.path() + "dataz.ISD")) << "nothing installed by a copy holding no lock";
}

namespace {

// Who may do what with `path`, its own bits: a folder made in the office's shared folder is
// set-group-id as well, which grants nobody anything.
mode_t permissionsOf(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

bool makeFolderOf(const QString& path, uid_t account, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), mode) == 0 && ::chown(name.constData(), account, OfficeGroup) == 0
        && ::chmod(name.constData(), mode) == 0;
}

bool linkOf(const QString& target, const QString& path, uid_t account)
{
    return QFile::link(target, path) && GiveTo(path, account);
}

// Every name below `folder`, links not followed, in order, but the configuration folders, which
// any start may make.
QStringList treeOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next().mid(folder.size());
        if (!name.startsWith("/config-"))
            names << name;
    }
    names.sort();
    return names;
}

// Each file below `folder` that is not open to its owner alone (0600), and each folder not so
// (0700), with its modes, in order: links not followed.
std::string notClosedIn(const QString& folder)
{
    QStringList open;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st = {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || (st.st_mode & 07777) != (S_ISDIR(st.st_mode) ? 0700u : 0600u))
            open << QStringLiteral("%1 %2").arg(path.mid(folder.size())).arg(st.st_mode & 07777, 4, 8, QChar(u'0'));
    }
    open.sort();
    return open.join(u' ').toStdString();
}

// Starts the program as the first account, its configuration home in `homes` and its data home
// `home`/.local/share, and hands `check` what the start gave (none: it stopped) while the program
// still runs as that account.
void startAsFirstAccount(const QString& homes, const QString& home, const std::function<void(const MDIForm1* main)>& check)
{
    ASSERT_TRUE(UseConfigHomeOf(FirstAccount, homes));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    const ActingAs first(FirstAccount);
    ASSERT_TRUE(first.isActing());
    DataPath.clear();
    const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
    check(main.get());
}

} // namespace

// A fresh start under the umasks that leave new files open to the group or to all to read: every
// file the start makes in the data folder is open to the user alone (0600), every folder (0700).
TEST(UserFolders, WhatAFreshStartMakesInTheDataFolderIsTheUsersAloneWhateverTheUmask)
{
    WidgetTestApp app;
    RegisterFakeWindow("SCELTA");
    for (const mode_t mask : {mode_t(002), mode_t(022)}) {
        SCOPED_TRACE(mask);
        ScriptedMessagePresenter messages;
        TempDataDir user;
        const mode_t before = ::umask(mask);
        DataPath.clear();
        std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
        EXPECT_NE(main, nullptr);
        CompanyCode = QStringLiteral("AB");
        CompanyArchive.Read.Name = QStringLiteral("Rossi Srl");
        QCoreApplication::processEvents();
        DispatchMenuCommand("a4");
        main.reset();
        ::umask(before);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_TRUE(archive_files::exists(user.path() + "dataz"));
        EXPECT_EQ(notClosedIn(user.path()), "");
        EXPECT_EQ(notClosedIn(user.configPath()), "");
    }
}

// The first account of an office whose accounts share the office's group as their primary group,
// umask 002, its home 0750. Its data folder, where a one-workstation install keeps its books, and
// the folders above it in the home that the start makes, are the user's alone; what another
// account put at their names, or on the way to them, is neither followed nor changed: the start
// names it, says what to do, and stops, writing nothing where it leads. The user's own link there,
// in a folder only the user may write, to a folder of the user's alone, is the user's choice.
TEST(UserFolders, TheDataFolderIsOnlyAFolderOfTheUsersAlone)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const QString shared = QStringLiteral("/Zelpa6-Vestoria");
    const auto fileAtLocal = [](uid_t account) {
        return [account](const QString& home, const QString&, const QString&) {
            writeFile(home + "/.local", "non una cartella\n");
            return GiveTo(home + "/.local", account);
        };
    };
    const struct {
        const char* what;
        // Run as the administrator in the home `home`; the user's private folder and another
        // account's books stand ready. False when it cannot.
        std::function<bool(const QString& home, const QString& privateFolder, const QString& othersBooks)> before;
        const char* told;  // empty: the start goes on, on the books in `where`
        const char* where; // below the home
        mode_t folders = 0; // the mode of ~/.local, ~/.local/share and the data folder after the start, when checked
    } cases[] = {
        {"a fresh user", [](const QString&, const QString&, const QString&) { return true; }, "", "/.local/share/Zelpa6-Vestoria/", 0700},
        {"another account's link at the data folder's name to the user's private folder",
         [&](const QString& home, const QString& privateFolder, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && linkOf(privateFolder, home + "/.local/share" + shared, SecondAccount);
         },
         "al posto della cartella dei dati %1 si trova un collegamento di un altro utente: non è stato seguito", ""},
        {"another account's link at the data folder's name to its own books open to all",
         [&](const QString& home, const QString&, const QString& othersBooks) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && linkOf(othersBooks, home + "/.local/share" + shared, SecondAccount);
         },
         "al posto della cartella dei dati %1 si trova un collegamento di un altro utente: non è stato seguito", ""},
        {"another account's link leading nowhere",
         [&](const QString& home, const QString&, const QString& othersBooks) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && linkOf(othersBooks + "/nuova", home + "/.local/share" + shared, SecondAccount);
         },
         "al posto della cartella dei dati %1 si trova un collegamento di un altro utente: non è stato seguito", ""},
        {"another account's own folder at the data folder's name",
         [&](const QString& home, const QString&, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && makeFolderOf(home + "/.local/share" + shared, SecondAccount, 0777);
         },
         "la cartella dei dati %1 è di un altro utente: non è stata usata né modificata", ""},
        {"another account's link at ~/.local to its own books",
         [&](const QString& home, const QString&, const QString& othersBooks) { return linkOf(othersBooks, home + "/.local", SecondAccount); },
         "si trova un collegamento di un altro utente, %3: non è stato seguito", ""},
        {"the user's folders an earlier version left open to the office",
         [&](const QString& home, const QString&, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0775) && makeFolderOf(home + "/.local/share", FirstAccount, 0775)
                 && makeFolderOf(home + "/.local/share" + shared, FirstAccount, 0775);
         },
         "la cartella %3, sul percorso della cartella dei dati %1, può essere modificata da altri utenti, che potrebbero mettere al posto "
         "delle cartelle che contiene una cartella o un collegamento loro. Togliere agli altri utenti il permesso di modificarla (chmod go-w "
         "%3).",
         "", 0775},
        {"an upgrading user's ~/.local left open to the office, the user's own folder at ~/.local/share",
         [&](const QString& home, const QString&, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0775) && makeFolderOf(home + "/.local/bin", FirstAccount, 0700)
                 && QDir().rename(home + "/.local/bin", home + "/.local/share");
         },
         "la cartella %3, sul percorso della cartella dei dati %1, può essere modificata da altri utenti, che potrebbero mettere al posto "
         "delle cartelle che contiene una cartella o un collegamento loro. Togliere agli altri utenti il permesso di modificarla (chmod go-w "
         "%3).",
         ""},
        {"a home open to the office",
         [&](const QString& home, const QString&, const QString&) { return ::chmod(QFile::encodeName(home).constData(), 0775) == 0; },
         "la cartella %4, sul percorso della cartella dei dati %1, può essere modificata da altri utenti", ""},
        {"a sticky home open to all, the user's own folders in it",
         [&](const QString& home, const QString&, const QString&) {
             return ::chmod(QFile::encodeName(home).constData(), 01777) == 0 && makeFolderOf(home + "/.local", FirstAccount, 0700)
                 && makeFolderOf(home + "/.local/share", FirstAccount, 0700);
         },
         "", "/.local/share/Zelpa6-Vestoria/", 0700},
        {"a sticky home open to all where another account made ~/.local first, open to all",
         [&](const QString& home, const QString&, const QString&) {
             return ::chmod(QFile::encodeName(home).constData(), 01777) == 0 && makeFolderOf(home + "/.local", SecondAccount, 0777);
         },
         "la cartella %3, sul percorso della cartella dei dati %1, è di un altro utente, che potrebbe mettere al posto delle cartelle che "
         "contiene una cartella o un collegamento suo: non è stata usata.",
         ""},
        {"another account's sticky home open to all, the user's own folders in it",
         [&](const QString& home, const QString&, const QString&) {
             return ::chown(QFile::encodeName(home).constData(), SecondAccount, OfficeGroup) == 0
                 && ::chmod(QFile::encodeName(home).constData(), 01777) == 0 && makeFolderOf(home + "/.local", FirstAccount, 0700)
                 && makeFolderOf(home + "/.local/share", FirstAccount, 0700);
         },
         "la cartella %4, sul percorso della cartella dei dati %1, è di un altro utente", ""},
        {"another account's file at ~/.local",
         fileAtLocal(SecondAccount),
         "al posto della cartella %3, sul percorso della cartella dei dati %1, si trova un file che non è una cartella: non è stato usato "
         "né modificato. È di un altro utente: farlo rimuovere dall'amministratore del sistema",
         ""},
        {"the user's own file at ~/.local",
         fileAtLocal(FirstAccount),
         "al posto della cartella %3, sul percorso della cartella dei dati %1, si trova un file che non è una cartella: non è stato usato "
         "né modificato. Spostarlo altrove, e il programma farà la cartella.",
         ""},
        {"the user's own link at the data folder's name to the user's private folder",
         [&](const QString& home, const QString& privateFolder, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && linkOf(privateFolder, home + "/.local/share" + shared, FirstAccount);
         },
         "", "/privata/"},
        {"the user's own link at the data folder's name to a folder of the user's in a folder open to the office",
         [&](const QString& home, const QString&, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && makeFolderOf(home + "/Dati", FirstAccount, 0775) && makeFolderOf(home + "/Dati/zelpa", FirstAccount, 0700)
                 && linkOf(home + "/Dati/zelpa", home + "/.local/share" + shared, FirstAccount);
         },
         "la cartella %4/Dati, sul percorso della cartella dei dati %1 (un collegamento di questo utente), può essere modificata da altri "
         "utenti, che potrebbero mettere al posto delle cartelle che contiene una cartella o un collegamento loro. Togliere agli altri "
         "utenti il permesso di modificarla (chmod go-w %4/Dati).",
         ""},
        {"another account's link to the user's private folder behind the user's own at the data folder's name",
         [&](const QString& home, const QString& privateFolder, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/.local/share", FirstAccount, 0700)
                 && makeFolderOf(home + "/Dati", FirstAccount, 0755) && linkOf(privateFolder, home + "/Dati/zelpa", SecondAccount)
                 && linkOf(home + "/Dati/zelpa", home + "/.local/share" + shared, FirstAccount);
         },
         "il collegamento %4/Dati/zelpa, sul percorso della cartella dei dati %1 (un collegamento di questo utente), è di un altro utente: "
         "non è stato seguito, e dove porta non è stato né creato né modificato nulla.",
         ""},
        {"the user's own link at ~/.local/share to a folder of the user's alone",
         [&](const QString& home, const QString&, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/Dati", FirstAccount, 0755)
                 && makeFolderOf(home + "/Dati/share", FirstAccount, 0700) && linkOf("../Dati/share", home + "/.local/share", FirstAccount);
         },
         "", "/Dati/share/Zelpa6-Vestoria/"},
        {"the user's own link at ~/.local/share to a folder of the user's in a folder open to the office",
         [&](const QString& home, const QString&, const QString&) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/Dati", FirstAccount, 0775)
                 && makeFolderOf(home + "/Dati/share", FirstAccount, 0700) && linkOf(home + "/Dati/share", home + "/.local/share", FirstAccount);
         },
         "la cartella %4/Dati, sul percorso della cartella dei dati %1, può essere modificata da altri utenti", ""},
        {"another account's link to its own books behind the user's own at ~/.local/share",
         [&](const QString& home, const QString&, const QString& othersBooks) {
             return makeFolderOf(home + "/.local", FirstAccount, 0700) && makeFolderOf(home + "/Dati", FirstAccount, 0755)
                 && linkOf(othersBooks, home + "/Dati/share", SecondAccount) && linkOf(home + "/Dati/share", home + "/.local/share", FirstAccount);
         },
         "sul percorso della cartella %2, che contiene la cartella dei dati %1, si trova un collegamento di un altro utente, %4/Dati/share: "
         "non è stato seguito",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OfficeStart office;
        ASSERT_TRUE(ShareWithOffice(office.homes.path()));
        const QString home = office.homes.path() + "/casa";
        const QString privateFolder = home + "/privata";
        const QString othersBooks = office.homes.path() + "/libri-altrui";
        ASSERT_TRUE(makeFolderOf(home, FirstAccount, 0750));
        ASSERT_TRUE(makeFolderOf(privateFolder, FirstAccount, 0700));
        writeFile(privateFolder + "/bilancio.txt", "da tenere\n");
        ASSERT_TRUE(GiveTo(privateFolder + "/bilancio.txt", FirstAccount));
        ASSERT_TRUE(makeFolderOf(othersBooks, SecondAccount, 0777));
        ASSERT_TRUE(c.before(home, privateFolder, othersBooks));
        const QStringList before = treeOf(office.homes.path());
        ASSERT_NO_FATAL_FAILURE(startAsFirstAccount(office.homes.path(), home, [&](const MDIForm1* main) {
            const QString told = QString::fromUtf8(c.told)
                                     .replace("%1", QDir::toNativeSeparators(home + "/.local/share" + shared))
                                     .replace("%2", QDir::toNativeSeparators(home + "/.local/share"))
                                     .replace("%3", QDir::toNativeSeparators(home + "/.local"))
                                     .replace("%4", QDir::toNativeSeparators(home));
            if (told.isEmpty()) {
                EXPECT_NE(main, nullptr);
                EXPECT_EQ(office.messages.texts(), QStringList());
                EXPECT_TRUE(archive_files::exists(home + QLatin1String(c.where) + "dataz"));
            } else {
                EXPECT_EQ(main, nullptr);
                EXPECT_EQ(office.messages.texts().size(), 1) << office.messages.texts().join(u'|').toStdString();
                EXPECT_TRUE(office.messages.texts().value(0).startsWith("Il programma non può essere avviato: "));
                EXPECT_TRUE(office.messages.texts().value(0).contains(told)) << office.messages.texts().value(0).toStdString();
            }
        }));
        if (*c.told) {
            EXPECT_EQ(treeOf(office.homes.path()), before) << "a start refused makes nothing";
        }
        for (const QString& folder : {home + "/.local", home + "/.local/share", home + "/.local/share" + shared}) {
            if (c.folders != 0) {
                EXPECT_EQ(permissionsOf(folder), c.folders) << folder.toStdString();
            }
        }
        if (QLatin1String(c.where) != QLatin1String("/privata/")) {
            EXPECT_EQ(QDir(privateFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"bilancio.txt"});
        }
        EXPECT_EQ(QDir(othersBooks).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
            << "nothing made in the other account's books";
    }
}

// The first account's start where something stands otherwise than the program needs, each row a
// cause the start used to tell wrongly, or not at all: the one box names that cause, the file or
// folder, and what the user can do; nothing is made where another account's link leads, and
// "www" is said to be missing only when nothing stands at its name.
TEST(UserFolders, EachRefusalAtTheStartNamesItsTrueCauseOnce)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const struct {
        const char* what;
        // Run as the administrator in the shared folder `homes`, the first account's configuration
        // home `config` not made yet; returns the configuration home the start is to use, or an
        // empty path when `config` is.
        std::function<QString(const QString& homes, const QString& config)> prepare;
        const char* rr;    // the data directory named in "rr", below `homes`; empty for the default one
        const char* told;  // %1 `homes`, %2 `config`
        bool started;
    } cases[] = {
        {"the configuration home another account's, open to all to read",
         [](const QString&, const QString& config) { return makeFolderOf(config, SecondAccount, 0755) ? QString() : QStringLiteral("?"); },
         "", "La cartella %2, che contiene la cartella di configurazione, è di un altro utente: finché lo è", true},
        {"the configuration home the administrator's, left by a command run as the administrator",
         [](const QString& homes, const QString&) {
             const QString home = homes + "/config-amministratore";
             return makeFolderOf(home, 0, 0755) ? home : QStringLiteral("?");
         },
         "", "non può essere creata perché questo utente non ha il permesso di scrivere nella cartella %1/config-amministratore", true},
        {"another account's \"www\" in a folder an earlier version left open to the group",
         [](const QString&, const QString& config) {
             const QString folder = config + "/Zelpa6-Vestoria";
             if (!makeFolderOf(config, FirstAccount, 0755) || !makeFolderOf(folder, FirstAccount, 0775))
                 return QStringLiteral("?");
             writeFile(folder + "/www", "Altrui Srl\r\n");
             return GiveTo(folder + "/www", SecondAccount) ? QString() : QStringLiteral("?");
         },
         "", ": www.", true},
        {"another account's link on the way to the configuration home",
         [](const QString& homes, const QString&) {
             return makeFolderOf(homes + "/altrove", SecondAccount, 0777) && linkOf(homes + "/altrove", homes + "/collegamento", SecondAccount)
                 ? homes + "/collegamento/config"
                 : QStringLiteral("?");
         },
         "", "si trova un collegamento di un altro utente, %1/collegamento: non è stato seguito", true},
        {"the user's own link at the configuration folder's name to a folder of the user's open to the group",
         [](const QString& homes, const QString& config) {
             return makeFolderOf(config, FirstAccount, 0755) && makeFolderOf(homes + "/aperta", FirstAccount, 0775)
                     && linkOf(homes + "/aperta", config + "/Zelpa6-Vestoria", FirstAccount)
                 ? QString()
                 : QStringLiteral("?");
         },
         "",
         "Al posto della cartella di configurazione %2/Zelpa6-Vestoria si trova un collegamento alla cartella %1/aperta, che altri utenti "
         "possono modificare: non è stato seguito, e quanto si trova dove porta non è stato né usato né modificato. Togliere agli altri "
         "utenti il permesso di modificarla (chmod go-w %1/aperta).",
         true},
        {"another account's link to a folder of the user's alone behind the user's own at the configuration folder's name",
         [](const QString& homes, const QString& config) {
             return makeFolderOf(config, FirstAccount, 0755) && makeFolderOf(homes + "/mia", FirstAccount, 0755)
                     && makeFolderOf(homes + "/privata", FirstAccount, 0700) && linkOf(homes + "/privata", homes + "/mia/cfg", SecondAccount)
                     && linkOf(homes + "/mia/cfg", config + "/Zelpa6-Vestoria", FirstAccount)
                 ? QString()
                 : QStringLiteral("?");
         },
         "",
         "Il collegamento %1/mia/cfg, sul percorso della cartella di configurazione %2/Zelpa6-Vestoria (un collegamento di questo utente), "
         "è di un altro utente: non è stato seguito, e dove porta non è stato né creato né modificato nulla. Rimuoverlo, o farlo rimuovere "
         "dall'amministratore del sistema. Fino ad allora i file della cartella di configurazione non sono usati",
         true},
        {"that link in a configuration home open to the group",
         [](const QString& homes, const QString& config) {
             return makeFolderOf(config, FirstAccount, 0775) && makeFolderOf(homes + "/aperta", FirstAccount, 0775)
                     && linkOf(homes + "/aperta", config + "/Zelpa6-Vestoria", FirstAccount)
                 ? QString()
                 : QStringLiteral("?");
         },
         "",
         "La cartella %2, che contiene la cartella di configurazione, può essere modificata da altri utenti: finché lo è, il programma non "
         "crea, non modifica e non rimuove nulla nella cartella di configurazione e non vi salva i propri file. Togliere agli altri utenti "
         "il permesso di modificarla (chmod go-w %2)",
         true},
        {"another account's ~/.local/share holding its own data folder",
         [](const QString& homes, const QString&) {
             return makeFolderOf(homes + "/casa", FirstAccount, 0750) && makeFolderOf(homes + "/casa/.local", FirstAccount, 0700)
                     && makeFolderOf(homes + "/casa/.local/share", SecondAccount, 0755)
                     && makeFolderOf(homes + "/casa/.local/share/Zelpa6-Vestoria", SecondAccount, 0777)
                 ? QString()
                 : QStringLiteral("?");
         },
         "",
         "Il programma non può essere avviato: la cartella %1/casa/.local/share, che contiene la cartella dei dati "
         "%1/casa/.local/share/Zelpa6-Vestoria, è di un altro utente.",
         false},
        {"a folder at the run lock file's name",
         [](const QString& homes, const QString&) {
             return ShareWithOffice(homes + "/dati") && makeFolderOf(homes + "/dati/programma.lck", SecondAccount, 0755) ? QString()
                                                                                                                          : QStringLiteral("?");
         },
         "/dati/", "Il programma non può essere avviato: al posto del file \"programma.lck\" della cartella dei dati %1/dati, ", false},
        {"a data directory named in \"rr\" that is missing", [](const QString&, const QString&) { return QString(); }, "/mancante/",
         "Il programma non può essere avviato: la cartella dei dati %1/mancante, indicata in Parametri di gestione, non esiste o non è "
         "raggiungibile.",
         false},
        {"a file where the data directory named in \"rr\" stands",
         [](const QString& homes, const QString&) {
             writeFile(homes + "/dati", "non una cartella\n");
             return QString();
         },
         "/dati/",
         "Il programma non può essere avviato: la cartella dei dati %1/dati, indicata in Parametri di gestione, non è una cartella",
         false},
        {"a folder above the data directory that the account may not enter",
         [](const QString& homes, const QString&) {
             return makeFolderOf(homes + "/chiusa", SecondAccount, 0700) && makeFolderOf(homes + "/chiusa/dati", SecondAccount, 0777)
                 ? QString()
                 : QStringLiteral("?");
         },
         "/chiusa/dati/",
         "Il programma non può essere avviato: questo utente non ha il permesso di accedere alla cartella dei dati %1/chiusa/dati, o a una "
         "delle cartelle che la contengono.",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OfficeStart office;
        const QString homes = office.homes.path();
        ASSERT_TRUE(ShareWithOffice(homes));
        const QString config = homes + QStringLiteral("/config-%1").arg(FirstAccount);
        const QString configHome = c.prepare(homes, config);
        ASSERT_NE(configHome, QStringLiteral("?"));
        ASSERT_TRUE(UseConfigHomeOf(FirstAccount, homes));
        if (!configHome.isEmpty())
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
        ASSERT_TRUE(QFileInfo(homes + "/casa").isDir() || makeFolderOf(homes + "/casa", FirstAccount, 0750));
        qputenv("XDG_DATA_HOME", QFile::encodeName(homes + "/casa/.local/share"));
        {
            const ActingAs first(FirstAccount);
            ASSERT_TRUE(first.isActing());
            if (*c.rr) {
                ASSERT_TRUE(SaveRr(homes + QLatin1String(c.rr)));
            }
            DataPath.clear();
            const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
            EXPECT_EQ(main != nullptr, c.started);
            const QString told =
                QString::fromUtf8(c.told).replace("%1", QDir::toNativeSeparators(homes)).replace("%2", QDir::toNativeSeparators(config));
            EXPECT_EQ(office.messages.texts().size(), 1) << office.messages.texts().join(u'|').toStdString();
            EXPECT_TRUE(office.messages.texts().value(0).contains(told)) << office.messages.texts().value(0).toStdString();
            if (!told.contains("chmod go-w")) {
                EXPECT_FALSE(office.messages.texts().value(0).contains("Togliere agli altri utenti"));
            }
            // The rows that stop leave the configuration folder made afresh, with nothing in it.
            EXPECT_EQ(ConfigFileMissing(*ConfigFolderNow(), QStringLiteral("www")), !c.started);
        }
        EXPECT_FALSE(QFileInfo::exists(homes + "/altrove/config")) << "nothing made where another account's link leads";
        EXPECT_FALSE(QFileInfo::exists(homes + "/privata") && !QDir(homes + "/privata").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << "nothing made where another account's link leads";
    }
}

// The user's home, holding both the configuration folder and the data folder, open to the office
// (0775, as umask 002 leaves it): the start stops, and that one cause is told once, by the start's
// box, not first by the configuration folder's as well.
TEST(UserFolders, AHomeOpenToTheOfficeIsToldOnce)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    OfficeStart office;
    ASSERT_TRUE(ShareWithOffice(office.homes.path()));
    const QString home = office.homes.path() + "/casa";
    ASSERT_TRUE(makeFolderOf(home, FirstAccount, 0775));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    {
        const ActingAs first(FirstAccount);
        ASSERT_TRUE(first.isActing());
        DataPath.clear();
        EXPECT_EQ(StartApplication(StartupOptions{QDate(2024, 3, 8)}), nullptr);
    }
    const QString shownHome = QDir::toNativeSeparators(home);
    EXPECT_EQ(office.messages.texts(),
              QStringList{QStringLiteral("Il programma non può essere avviato: la cartella %1, sul percorso della cartella dei dati "
                                         "%1/.local/share/Zelpa6-Vestoria, può essere modificata da altri utenti, che potrebbero mettere al "
                                         "posto delle cartelle che contiene una cartella o un collegamento loro. Togliere agli altri "
                                         "utenti il permesso di modificarla (chmod go-w %1).")
                              .arg(shownHome)});
    EXPECT_EQ(treeOf(office.homes.path()), QStringList{"/casa"}) << "nothing made in the open home";
}

// A data folder an earlier version left open to the office (0775, its files 0664), in a home only
// the user may change: it is closed, with every file in it (0600) and every folder (0700), only when
// everything it holds is the user's own plain file of one name or folder. Anything another account
// may have put there, or reaches by a name of its own, stops the start, named, and nothing is
// closed, used or changed.
TEST(UserFolders, AnUpgradedDataFolderIsClosedOnlyWhenAllItHoldsIsTheUsersOwn)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const struct {
        const char* what;
        // Run as the administrator in the data folder `data`; another account's open folder is
        // `others`. False when it cannot.
        std::function<bool(const QString& data, const QString& others)> plant;
        const char* named;  // empty: the start goes on
    } cases[] = {
        {"nothing but the user's own", [](const QString&, const QString&) { return true; }, ""},
        {"a second name of the user's file in another account's folder",
         [](const QString& data, const QString& others) {
             return ::link(QFile::encodeName(data + "/NOTE.TXT").constData(), QFile::encodeName(others + "/copia").constData()) == 0;
         },
         "NOTE.TXT"},
        {"another account's file open to all at a journal's name",
         [](const QString& data, const QString&) {
             writeFile(data + "/param.ISD-journal", "altrui");
             return ::chmod(QFile::encodeName(data + "/param.ISD-journal").constData(), 0666) == 0
                 && GiveTo(data + "/param.ISD-journal", SecondAccount);
         },
         "param.ISD-journal"},
        {"another account's link at a definition file's name",
         [](const QString& data, const QString& others) {
             writeFile(others + "/param.ISM", "x8$");
             return linkOf(others + "/param.ISM", data + "/param.ISM", SecondAccount);
         },
         "param.ISM"},
        {"the user's own link in a folder of the data folder",
         [](const QString& data, const QString& others) { return linkOf(others, data + "/Temp/altrove", FirstAccount); }, "Temp/altrove"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OfficeStart office;
        ASSERT_TRUE(ShareWithOffice(office.homes.path()));
        const QString home = office.homes.path() + "/casa";
        const QString data = home + "/.local/share/Zelpa6-Vestoria";
        const QString others = office.homes.path() + "/altrui";
        ASSERT_TRUE(makeFolderOf(home, FirstAccount, 0750));
        ASSERT_TRUE(makeFolderOf(home + "/.local", FirstAccount, 0700));
        ASSERT_TRUE(makeFolderOf(home + "/.local/share", FirstAccount, 0700));
        ASSERT_TRUE(makeFolderOf(data, FirstAccount, 0775));
        ASSERT_TRUE(makeFolderOf(data + "/Temp", FirstAccount, 0775));
        ASSERT_TRUE(makeFolderOf(others, SecondAccount, 0777));
        for (const QString& file : {data + "/NOTE.TXT", data + "/Temp/foglio.txt"}) {
            writeFile(file, "del primo\n");
            ASSERT_TRUE(GiveTo(file, FirstAccount));
            ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0664), 0);
        }
        ASSERT_TRUE(c.plant(data, others));
        const QStringList before = treeOf(office.homes.path());
        ASSERT_NO_FATAL_FAILURE(startAsFirstAccount(office.homes.path(), home, [&](const MDIForm1* main) {
            if (!*c.named) {
                EXPECT_NE(main, nullptr);
                EXPECT_EQ(office.messages.texts(), QStringList());
            } else {
                EXPECT_EQ(main, nullptr);
                ASSERT_EQ(office.messages.texts().size(), 1) << office.messages.texts().join(u'|').toStdString();
                const QString told = office.messages.texts().value(0);
                EXPECT_TRUE(told.startsWith("Il programma non può essere avviato: la cartella dei dati " + QDir::toNativeSeparators(data)
                                            + ", che una versione precedente lasciava modificabile da altri utenti"))
                    << told.toStdString();
                EXPECT_TRUE(told.contains(QStringLiteral(": %1 (").arg(QLatin1String(c.named)))) << told.toStdString();
            }
        }));
        if (*c.named) {
            EXPECT_EQ(treeOf(office.homes.path()), before) << "a start refused makes nothing";
            EXPECT_EQ(permissionsOf(data), 0775u);
            EXPECT_EQ(permissionsOf(data + "/NOTE.TXT"), 0664u);
        } else {
            EXPECT_EQ(permissionsOf(data), 0700u);
            EXPECT_EQ(permissionsOf(data + "/Temp"), 0700u);
            EXPECT_EQ(permissionsOf(data + "/NOTE.TXT"), 0600u);
            EXPECT_EQ(permissionsOf(data + "/Temp/foglio.txt"), 0600u);
            EXPECT_TRUE(archive_files::exists(data + "/dataz"));
            EXPECT_EQ(notClosedIn(data), "") << "nothing the start makes there is open to the office";
        }
    }
}

// A first start on a disk with no room: the one refusal is told once, in one box naming the
// archive that could not be made and why, and the start ends there, with no box about a network
// path or a file that could not be opened.
TEST(UserFolders, AFirstStartOnAFullDiskTellsTheFullDiskOnly)
{
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    TempDataDir user;
    RegisterFakeWindow("SCELTA");
    DataPath.clear();
    {
        const NoRoomForFiles full;
        const std::unique_ptr<MDIForm1> main(StartApplication(StartupOptions{QDate(2024, 3, 8)}));
        EXPECT_EQ(main, nullptr);
    }
    const QStringList texts = messages.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts, QStringList{QStringLiteral("Il programma non può essere avviato: il sistema non ha consentito la scrittura "
                                                "nell'archivio \"codici iva\" perché lo spazio sul disco è esaurito.")})
        << texts.join(u'|').toStdString();
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains("apertura file")) << texts.join(u'|').toStdString();
        EXPECT_FALSE(text.contains("utilizzo del programma in rete")) << texts.join(u'|').toStdString();
    }
}
