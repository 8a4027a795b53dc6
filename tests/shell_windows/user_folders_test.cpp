#include "ShellFixture.h"

#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/archives/ProgramArchives.h"
#include "core/files/AccountNames.h"
#include "core/files/ConfigFolderLook.h"
#include "core/ProgramFiles.h"
#include "shell/DataDirectory.h"
#include "shell/StartupValues.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowRegistry.h"
#include "support/OfficeAccounts.h"
#include "support/RefusedLocks.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
// `homes`, on the data directory DataPath names by default: its start stops, opening nothing.
void expectTheSecondAccountsStartToStop(const QString& homes)
{
    // Its own configuration folder, reached as a home is: nothing there to tell at the start.
    ASSERT_EQ(::chmod(QFile::encodeName(homes).constData(), 0755), 0);
    const QByteArray ownConfig = qgetenv("XDG_CONFIG_HOME");
    ASSERT_TRUE(UseConfigHomeOf(SecondAccount, homes));
    {
        const ActingAs second(SecondAccount);
        ASSERT_TRUE(second.isActing());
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
