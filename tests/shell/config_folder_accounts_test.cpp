// The user's configuration folder in an office whose accounts have the office's group as their
// primary group (umask 002): the folder and what the program writes there are the user's alone,
// and what another account put or wrote there is never acted on, which the start tells the user.
#include "core/ProgramFiles.h"
#include "core/files/ScratchFolders.h"
#include "core/RunValues.h"
#include "shell/ConfigFilesNotUsersAlone.h"
#include "shell/DataDirectory.h"
#include "shell/Startup.h"
#include "support/OfficeAccounts.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QDirIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Who may do what with `path`: a folder made in the office's shared folder is set-group-id as well,
// which grants nobody anything.
mode_t modeOf(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 & ~mode_t(S_ISGID) : 0;
}

bool writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush()
        && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// What `folder` holds as it stands, itself included: each entry's path below it, owner, mode and
// content (a link's target), no link followed.
QStringList pictureOf(const QString& folder)
{
    QStringList picture;
    const auto describe = [&](const QString& path) {
        struct stat st = {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return picture << path + QStringLiteral(" missing");
        QString content;
        if (S_ISLNK(st.st_mode)) {
            content = QFile::symLinkTarget(path);
        } else if (S_ISREG(st.st_mode)) {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("?");
        }
        return picture << QStringLiteral("%1 %2 %3 %4").arg(path.mid(folder.size())).arg(st.st_uid).arg(st.st_mode, 0, 8).arg(content);
    };
    describe(folder);
    QDirIterator below(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (below.hasNext())
        describe(below.next());
    picture.sort();
    return picture;
}

bool fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

// True when one of the boxes shown holds `told`.
bool toldInABox(const ScriptedMessagePresenter& messages, const QString& told)
{
    const QStringList texts = messages.texts();
    return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(told); });
}

class ConfigFolderInTheOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanBecomeAccounts())
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        ASSERT_TRUE(ShareWithOffice(homes.path()));
    }

    // The first account's configuration folder, and the program's folder in it.
    QString home() const { return homes.path() + QStringLiteral("/config-%1").arg(FirstAccount); }
    QString folder() const { return home() + QStringLiteral("/Zelpa6-Vestoria/"); }

    QTemporaryDir homes{TestFolderTemplate()};
};

// Made under the office's umask, or left open to the group by an earlier version, the folder is
// the user's alone, and so is each file the program writes there.
TEST_F(ConfigFolderInTheOffice, TheFolderAndTheFilesWrittenThereAreTheUsersAlone)
{
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "left open by an earlier version" : "made anew");
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            if (earlier
                && (!QDir().mkpath(folder()) || ::chmod(QFile::encodeName(folder()).constData(), 0775) != 0
                    || !writeFile(folder() + QStringLiteral("www"), "Rossi Srl\r\n", 0664)))
                return false;
            RememberLastCompany(QStringLiteral("Bianchi Spa"));
            return SaveRr(QStringLiteral("/srv/conti/")) && scratch_folders::Note::take().isHeld();
        }));
        EXPECT_EQ(modeOf(folder()), 0700u);
        EXPECT_EQ(modeOf(folder() + QStringLiteral("rr")), 0600u);
        EXPECT_EQ(modeOf(folder() + QStringLiteral("www")), 0600u);
        EXPECT_EQ(modeOf(folder() + QStringLiteral("in-scrittura")), 0700u);
    }
}

// While an earlier version left the first account's folder open to the group, the second account
// put or wrote there a note naming a private folder of the first account's, an "rr" naming its own
// copy of the books, or a "www". The first account's next start acts on none of them: the books
// are the default ones, the private folder stays whole, no company is preselected, and one box
// names what was not used. The first account's own saves then put its own files in their place.
TEST_F(ConfigFolderInTheOffice, WhatAnotherAccountPutOrWroteThereIsNeverActedOn)
{
    const QString privateFolder = homes.path() + QStringLiteral("/privata");
    const QString othersBooks = homes.path() + QStringLiteral("/libri-altrui/");
    const struct {
        const char* what;
        const char* listed;
        const char* told;
        mode_t ownRr;
        std::function<bool()> byTheOther;
    } cases[] = {
        {"another account's notes folder, with a note naming the private folder", "in-scrittura",
         "si trova una cartella di un altro utente: non è stata usata né modificata.", 0600,
         [&] {
             struct stat st = {};
             const QString notes = folder() + QStringLiteral("in-scrittura");
             const QByteArray note = "cartella di lavoro 1\n" + QFile::encodeName(homes.path()).toHex() + '\n' + QByteArray("privata").toHex()
                 + '\n';
             return ::stat(QFile::encodeName(privateFolder).constData(), &st) == 0 && QDir().rename(notes, notes + QStringLiteral("-vecchia"))
                 && ::mkdir(QFile::encodeName(notes).constData(), 0777) == 0 && ::chmod(QFile::encodeName(notes).constData(), 0777) == 0
                 && writeFile(notes + QStringLiteral("/nota"),
                              note + QByteArray::number(qulonglong(st.st_dev)) + '\n' + QByteArray::number(qulonglong(st.st_ino)) + '\n', 0666);
         }},
        {"another account's \"rr\", naming its copy of the books", "rr", ": rr.", 0600,
         [&] {
             return writeFile(folder() + QStringLiteral("rr.nuovo"), QFile::encodeName(othersBooks) + '\n', 0664)
                 && ::rename(QFile::encodeName(folder() + QStringLiteral("rr.nuovo")).constData(),
                             QFile::encodeName(folder() + QStringLiteral("rr")).constData())
                 == 0;
         }},
        {"the first account's \"rr\" open to the group, written by another account", "rr", ": rr.", 0664,
         [&] {
             QFile rr(folder() + QStringLiteral("rr"));
             return rr.open(QIODevice::WriteOnly | QIODevice::Truncate) && rr.write(QFile::encodeName(othersBooks) + '\n') > 0;
         }},
        {"another account's \"www\"", "www", ": www.", 0600,
         [&] {
             return QFile::remove(folder() + QStringLiteral("www")) && writeFile(folder() + QStringLiteral("www"), "Altrui Srl\r\n", 0664);
         }},
        {"five files of another account's, of which the box names three", "", ": altro-1, altro-2, altro-3 e altri 2.", 0600,
         [&] {
             for (const char* name : {"altro-1", "altro-2", "altro-3", "altro-4", "altro-5"}) {
                 if (!writeFile(folder() + QLatin1String(name), "altrui\n", 0664))
                     return false;
             }
             return true;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(home()).removeRecursively();
        QDir(privateFolder).removeRecursively();
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            RememberLastCompany(QStringLiteral("Rossi Srl"));
            return SaveRr(QStringLiteral("mono")) && scratch_folders::Note::take().isHeld()
                && ::chmod(QFile::encodeName(folder() + QStringLiteral("rr")).constData(), c.ownRr) == 0
                && ::chmod(QFile::encodeName(folder()).constData(), 0775) == 0 && ::chmod(QFile::encodeName(home()).constData(), 0755) == 0
                && QDir().mkpath(privateFolder) && ::chmod(QFile::encodeName(privateFolder).constData(), 0700) == 0
                && writeFile(privateFolder + QStringLiteral("/bilancio.txt"), "da tenere\n", 0600);
        }));
        ASSERT_TRUE(RunAsAccount(SecondAccount, homes.path(), c.byTheOther));
        EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            ScriptedMessagePresenter messages;
            const QString data = DataPathFromRr();
            TellConfigFilesNotUsersAlone();
            startup::ClearLeftovers();
            QFile www;
            if (data != DefaultDataFolder())
                return fail("the data directory another account named was used");
            if (!QFile::exists(privateFolder + QStringLiteral("/bilancio.txt")))
                return fail("the private folder another account's note named was removed");
            if (OpenConfigFile(www, QStringLiteral("www")) == (QLatin1String(c.listed) == QLatin1String("www")))
                return fail("\"www\" read otherwise than its owner says");
            if (messages.texts().size() != 1 || !messages.texts().first().contains(QString::fromUtf8(c.told)))
                return fail(qPrintable(QStringLiteral("told: ") + messages.texts().join(u'|')));
            RememberLastCompany(QStringLiteral("Rossi Srl"));
            QFile ownWww;
            if (!SaveRr(QStringLiteral("/srv/conti/")) || DataPathFromRr() != QStringLiteral("/srv/conti/") || !OpenConfigFile(ownWww, QStringLiteral("www")))
                return fail("the user's own saves did not put the user's own files in place");
            return true;
        }));
        EXPECT_EQ(modeOf(folder()), 0700u);
    }
}

// The start's steps on the configuration folder, in the program's order: one look held for the
// run, "rr" read, the box, the cleanup of killed saves. The data directory it works on.
QString startOnTheConfigFolder()
{
    HoldConfigFolder();
    DataPath = DataPathFromRr();
    TellConfigFilesNotUsersAlone();
    startup::ClearLeftovers();
    return DataPath;
}

// A note taken and let go again, as a save takes one: true when it could be taken.
bool noteTaken()
{
    scratch_folders::Note note = scratch_folders::Note::take();
    const bool held = note.isHeld();
    note.forget();
    return held;
}

// The start on the configuration folder, and the saves of "www" and of a note that follow: true
// when it works on the default books and a box tells `told`.
bool startsOnTheDefaultBooksTelling(const QString& told)
{
    ScriptedMessagePresenter messages;
    const QString used = startOnTheConfigFolder();
    RememberLastCompany(QStringLiteral("Bianchi Spa"));
    noteTaken();
    if (used != DefaultDataFolder())
        return fail(qPrintable(QStringLiteral("the data directory used: ") + used));
    if (!toldInABox(messages, told))
        return fail(qPrintable(QStringLiteral("told: ") + messages.texts().join(u'|')));
    return true;
}

// The first account's configuration folder as an earlier version left it, open to the group; its
// configuration home closed to others, or open to the group too. Another account (or the first
// account itself) puts a link, or a folder, at the name of a folder the program keeps, at "rr" or
// at the home's own name, leading to what the first account keeps elsewhere: a private folder with
// two files, a folder open to others, the office's data directory (which the group may write, so
// not even the user's own link to it is followed), a file naming another data
// directory; or it moves there a folder of the first account's that the group may write, or the
// first account moves there a private folder of its own. The first account's next start, and the
// saves that follow, follow none of them: nothing there is emptied, re-moded or written, the books
// are the default ones, and one box names what was left alone.
TEST_F(ConfigFolderInTheOffice, NoLinkAnotherAccountPutAtAFolderOrFileNameIsFollowed)
{
    const QString privateFolder = homes.path() + QStringLiteral("/privata");
    const QString ownPrivate = homes.path() + QStringLiteral("/privata-2");
    const QString openFolder = homes.path() + QStringLiteral("/aperta");
    const QString work = homes.path() + QStringLiteral("/lavoro");
    const QString workWithData = homes.path() + QStringLiteral("/lavoro-con-dati");
    const QString data = homes.path() + QStringLiteral("/dati");
    const QString config = folder().chopped(1);
    const QString notes = folder() + QStringLiteral("in-scrittura");
    const auto linkAt = [](const QString& name, const QString& target) {
        return QDir().rename(name, name + QStringLiteral("-vecchia")) && QFile::link(target, name);
    };
    const auto moveTo = [](const QString& name, const QString& moved) {
        return QDir().rename(name, name + QStringLiteral("-vecchia")) && QDir().rename(moved, name);
    };
    enum class Home { Closed, OpenToTheGroup };
    const struct {
        const char* what;
        QString watched;
        QString told;
        uid_t by;
        Home home;
        std::function<bool()> puts;
    } cases[] = {
        {"a link at \"in-scrittura\" to a private folder", privateFolder,
         "in-scrittura della cartella di configurazione " + folder().chopped(1) + " si trova un collegamento di un altro utente: non è stato "
         "seguito né modificato.",
         SecondAccount, Home::Closed, [&] { return linkAt(notes, privateFolder); }},
        {"a link at \"in-scrittura\" to the office's data directory", data,
         "si trova un collegamento di un altro utente: non è stato seguito né modificato.", SecondAccount, Home::Closed,
         [&] { return linkAt(notes, data); }},
        {"a link at the configuration folder's name to a folder open to others", openFolder, "collegamento di un altro utente",
         SecondAccount, Home::OpenToTheGroup, [&] { return linkAt(config, openFolder); }},
        {"the user's own link at the configuration folder's name to a folder others may write", data, "si trova un collegamento:",
         FirstAccount, Home::Closed, [&] { return linkAt(config, data); }},
        {"the user's own link at \"in-scrittura\"", privateFolder, "si trova un collegamento: non è stato seguito né modificato.",
         FirstAccount, Home::Closed, [&] { return linkAt(notes, privateFolder); }},
        {"the user's own file at \"in-scrittura\"", notes, "si trova un file che non è una cartella: non è stato usato né modificato.",
         FirstAccount, Home::Closed,
         [&] { return QDir().rename(notes, notes + QStringLiteral("-vecchia")) && writeFile(notes, "mio\n", 0600); }},
        {"the other account's folder at the configuration folder's name, with a link at \"in-scrittura\"", privateFolder,
         "è di un altro utente", SecondAccount, Home::OpenToTheGroup,
         [&] {
             return QDir().rename(config, config + QStringLiteral("-vecchia")) && QDir().mkpath(config + QStringLiteral("/"))
                 && ::chmod(QFile::encodeName(config).constData(), 0777) == 0
                 && QFile::link(privateFolder, config + QStringLiteral("/in-scrittura"));
         }},
        {"a link at \"rr\" to a file naming another data directory", privateFolder, ": rr.", SecondAccount, Home::Closed,
         [&] { return linkAt(folder() + QStringLiteral("rr"), privateFolder + QStringLiteral("/percorso")); }},
        {"the first account's private file moved to \"rr\", the configuration folder and its home open to the group", config,
         "Zelpa6-Vestoria può essere modificata da altri utenti: i file che contiene non sono stati usati né modificati.", SecondAccount,
         Home::OpenToTheGroup,
         [&] {
             return ::rename(QFile::encodeName(work + QStringLiteral("/percorso")).constData(), QFile::encodeName(folder() + QStringLiteral("rr")).constData())
                 == 0;
         }},
        {"a link at the configuration home's own name to a private folder", privateFolder,
         "che contiene la cartella di configurazione, si trova un collegamento di un altro utente", SecondAccount, Home::OpenToTheGroup,
         [&] { return linkAt(home(), privateFolder); }},
        {"another account's folder closed to the user at the configuration home's name", home(),
         "che contiene la cartella di configurazione, non può essere aperta perché questo utente non ha il permesso di accedervi.",
         SecondAccount, Home::Closed,
         [&] {
             return QDir().rename(home(), home() + QStringLiteral("-vecchia")) && ::mkdir(QFile::encodeName(home()).constData(), 0700) == 0;
         }},
        {"another account's file at the configuration home's name", home(),
         "si trova un file che non è una cartella: non è stato usato né modificato. È di un altro utente: farlo rimuovere "
         "dall'amministratore del sistema",
         SecondAccount, Home::Closed, [&] { return QDir().rename(home(), home() + QStringLiteral("-vecchia")) && writeFile(home(), "altrui\n", 0644); }},
        {"the first account's own folder open to the group, moved to \"in-scrittura\"", notes,
         "si trova una cartella che altri utenti possono modificare: non è stata usata né modificata.", SecondAccount, Home::Closed,
         [&] { return moveTo(notes, work); }},
        {"the first account's own folder open to the group, with its data directory inside as \"in-scrittura\", moved to the "
         "configuration folder's name",
         config, "può essere modificata da altri utenti", SecondAccount, Home::OpenToTheGroup, [&] { return moveTo(config, workWithData); }},
        {"the user's own private folder moved to \"in-scrittura\"", notes,
         "file che non sono note del programma: in-scrittura/bilancio.txt, in-scrittura/k3j2.", FirstAccount, Home::Closed,
         [&] { return moveTo(notes, ownPrivate); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(home());  // a link there is removed, never followed
        for (const QString& made : {home(), home() + QStringLiteral("-vecchia"), privateFolder, ownPrivate, openFolder, work, workWithData})
            QDir(made).removeRecursively();
        QDir(data).removeRecursively();
        ASSERT_TRUE(ShareWithOffice(data));
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            const mode_t homeMode = c.home == Home::Closed ? 0755 : 0775;
            RememberLastCompany(QStringLiteral("Rossi Srl"));
            return SaveRr(QStringLiteral("mono")) && noteTaken() && ::chmod(QFile::encodeName(folder()).constData(), 0775) == 0
                && ::chmod(QFile::encodeName(home()).constData(), homeMode) == 0 && QDir().mkpath(privateFolder)
                && ::chmod(QFile::encodeName(privateFolder).constData(), 0700) == 0
                && writeFile(privateFolder + QStringLiteral("/bilancio.txt"), "da tenere\n", 0600)
                && writeFile(privateFolder + QStringLiteral("/percorso"), "/srv/altrove/\n", 0600) && QDir().mkpath(ownPrivate)
                && ::chmod(QFile::encodeName(ownPrivate).constData(), 0700) == 0
                && writeFile(ownPrivate + QStringLiteral("/bilancio.txt"), "da tenere\n", 0600)
                && writeFile(ownPrivate + QStringLiteral("/k3j2"), "da tenere\n", 0600)
                && QDir().mkpath(openFolder + QStringLiteral("/lettere")) && ::chmod(QFile::encodeName(openFolder).constData(), 0755) == 0
                && writeFile(openFolder + QStringLiteral("/lettere/invito.txt"), "a tutti\n", 0644)
                && writeFile(data + QStringLiteral("/DATAZ.ISD"), "archivio\n", 0664)
                && writeFile(data + QStringLiteral("/programma.lck"), QByteArray(), 0664) && QDir().mkpath(work)
                && writeFile(work + QStringLiteral("/DATAZ.ISD"), "archivio\n", 0664)
                && writeFile(work + QStringLiteral("/bilancio.txt"), "da tenere\n", 0600)
                && writeFile(work + QStringLiteral("/percorso"), "/srv/altrove/\n", 0600)
                && QDir().mkpath(workWithData + QStringLiteral("/in-scrittura"))
                && writeFile(workWithData + QStringLiteral("/www"), "Altro lavoro\r\n", 0600)
                && writeFile(workWithData + QStringLiteral("/in-scrittura/DATAZ.ISD"), "archivio\n", 0664)
                && writeFile(workWithData + QStringLiteral("/in-scrittura/programma.lck"), QByteArray(), 0664)
                && writeFile(workWithData + QStringLiteral("/in-scrittura/bilancio.txt"), "da tenere\n", 0600);
        }));
        ASSERT_TRUE(RunAsAccount(c.by, homes.path(), c.puts));
        const QStringList before = pictureOf(c.watched);
        EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] { return startsOnTheDefaultBooksTelling(c.told); }));
        EXPECT_EQ(pictureOf(c.watched), before);
    }
}

// A configuration home that other accounts may write but that is sticky, where each account
// renames and removes only what is its own, the configuration folder not made yet: another
// account moves there, to the folder's name, a folder of the first account's that the group may
// write. The first account's start neither closes nor uses it: nothing in it changes, and the box
// says why.
TEST_F(ConfigFolderInTheOffice, InAStickyHomeAFolderMovedToTheMissingNameIsLeftAlone)
{
    const QString work = homes.path() + QStringLiteral("/lavoro");
    const QString config = folder().chopped(1);
    ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
        return ::chmod(QFile::encodeName(home()).constData(), 01777) == 0 && QDir().mkpath(work)
            && writeFile(work + QStringLiteral("/bilancio.txt"), "da tenere\n", 0600);
    }));
    ASSERT_TRUE(RunAsAccount(SecondAccount, homes.path(), [&] { return QDir().rename(work, config); }));
    const QStringList before = pictureOf(config);
    EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
        return startsOnTheDefaultBooksTelling(
            QStringLiteral("Zelpa6-Vestoria può essere modificata da altri utenti: i file che contiene non sono stati usati né modificati."));
    }));
    EXPECT_EQ(pictureOf(config), before);
}

// What the start read and what it told are of one and the same folder, and so is every later save:
// another account swaps the configuration folder for a link of its own between the start's read of
// "rr" and its box, in a configuration home open to the group; or the user moves the folder away
// and another of its own folders to its name while the program runs. The box agrees with the data
// directory "rr" gave, and "www" and "rr" are saved neither where the link leads nor into that
// other folder: the save says why.
TEST_F(ConfigFolderInTheOffice, WhatTheStartReadAndToldAndTheLaterSavesAreOfTheFolderItLookedAt)
{
    const QString privateFolder = homes.path() + QStringLiteral("/privata");
    const QString config = folder().chopped(1);
    const AnotherAccountsHands other(SecondAccount);
    ASSERT_TRUE(other.isReady());
    const struct {
        const char* what;
        mode_t home;
        const char* told;
        const char* saveRefused;
        std::function<bool()> meanwhile;
    } cases[] = {
        {"another account's link put at its name after \"rr\" was read", 0775, "può essere modificata da altri utenti",
         "può essere modificata da altri utenti", [&] { return other.swapForLink(config, privateFolder); }},
        {"another folder of the user's moved to its name while the program runs", 0755, nullptr, "non è più quella trovata all'avvio",
         [&] {
             return QDir().rename(config, config + QStringLiteral("-vecchia")) && QDir().rename(privateFolder, config);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& made : {home(), privateFolder})
            QDir(made).removeRecursively();
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            RememberLastCompany(QStringLiteral("Rossi Srl"));
            return SaveRr(QStringLiteral("/srv/conti/")) && ::chmod(QFile::encodeName(home()).constData(), c.home) == 0
                && QDir().mkpath(privateFolder) && ::chmod(QFile::encodeName(privateFolder).constData(), 0700) == 0
                && writeFile(privateFolder + QStringLiteral("/www"), "Altro programma\r\n", 0600);
        }));
        const QStringList before = pictureOf(privateFolder);
        EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            ScriptedMessagePresenter messages;
            HoldConfigFolder();
            DataPath = DataPathFromRr();
            if (!c.meanwhile())
                return fail("could not change the folder at the name");
            TellConfigFilesNotUsersAlone();
            startup::ClearLeftovers();
            RememberLastCompany(QStringLiteral("Bianchi Spa"));
            QString why;
            if (DataPath != QStringLiteral("/srv/conti/"))
                return fail(qPrintable(QStringLiteral("the data directory used: ") + DataPath));
            if (c.told ? !toldInABox(messages, QString::fromUtf8(c.told)) || toldInABox(messages, QStringLiteral("predefinita"))
                       : !messages.texts().isEmpty())
                return fail(qPrintable(QStringLiteral("told: ") + messages.texts().join(u'|')));
            if (SaveRr(QStringLiteral("mono"), &why) || !why.contains(QString::fromUtf8(c.saveRefused)))
                return fail(qPrintable(QStringLiteral("\"rr\" saved, or refused saying: ") + why));
            return noteTaken() ? fail("a note was taken") : true;
        }));
        const QString moved = c.home == 0775 ? privateFolder : config;
        EXPECT_EQ(pictureOf(moved), before);
    }
}

// The user's own link at the configuration folder's name, in a home only the user may write, to a
// private folder of the user's (as dotfile managers make them): the user's choice, followed. "rr"
// is read there, no box is shown, and "www" and "rr" are saved there.
TEST_F(ConfigFolderInTheOffice, TheUsersOwnLinkAtTheFolderNameToAFolderOfTheUsersAloneIsFollowed)
{
    const QString kept = homes.path() + QStringLiteral("/dotfiles");
    const QString config = folder().chopped(1);
    EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
        if (!SaveRr(QStringLiteral("/srv/conti/")) || ::chmod(QFile::encodeName(home()).constData(), 0755) != 0
            || !QDir().mkpath(kept) || ::chmod(QFile::encodeName(kept).constData(), 0700) != 0
            || !QDir().rename(config, kept + QStringLiteral("/zelpa")) || !QFile::link(kept + QStringLiteral("/zelpa"), config))
            return fail("could not move the folder and link it");
        ScriptedMessagePresenter messages;
        if (startOnTheConfigFolder() != QStringLiteral("/srv/conti/"))
            return fail(qPrintable(QStringLiteral("the data directory used: ") + DataPath));
        if (!messages.texts().isEmpty())
            return fail(qPrintable(QStringLiteral("told: ") + messages.texts().join(u'|')));
        RememberLastCompany(QStringLiteral("Bianchi Spa"));
        QString why;
        if (!SaveRr(QStringLiteral("mono"), &why))
            return fail(qPrintable(QStringLiteral("\"rr\" not saved: ") + why));
        return true;
    }));
    EXPECT_TRUE(QFile::symLinkTarget(config) == kept + QStringLiteral("/zelpa"));
    EXPECT_EQ(pictureOf(kept + QStringLiteral("/zelpa")).filter(QStringLiteral("/rr ")).join(u'|'),
              QStringLiteral("/rr %1 100600 mono\n").arg(FirstAccount));
    EXPECT_EQ(pictureOf(kept + QStringLiteral("/zelpa")).filter(QStringLiteral("/www ")).join(u'|'),
              QStringLiteral("/www %1 100600 Bianchi Spa\r\n").arg(FirstAccount));
}

// A configuration folder an earlier version left open to the group, its home closed: another
// account moved a private file of the user's own, naming other books, to "rr". The start closes
// the folder to others, and tells the user of "rr" without using it: the default books are used.
// The next start, the folder closed since the user was told, reads it.
TEST_F(ConfigFolderInTheOffice, AnRrFoundInAFolderOpenToOthersIsNotUsedWhoeverOwnsIt)
{
    const QString work = homes.path() + QStringLiteral("/lavoro");
    ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
        return SaveRr(QStringLiteral("mono")) && ::chmod(QFile::encodeName(folder()).constData(), 0775) == 0
            && ::chmod(QFile::encodeName(home()).constData(), 0755) == 0 && QDir().mkpath(work)
            && ::chmod(QFile::encodeName(work).constData(), 0775) == 0
            && writeFile(work + QStringLiteral("/percorso"), "/srv/altrove/\n", 0600);
    }));
    ASSERT_TRUE(RunAsAccount(SecondAccount, homes.path(), [&] {
        return ::rename(QFile::encodeName(work + QStringLiteral("/percorso")).constData(),
                        QFile::encodeName(folder() + QStringLiteral("rr")).constData())
            == 0;
    }));
    EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
        return startsOnTheDefaultBooksTelling(QStringLiteral("poteva essere modificata da altri utenti ed è stata chiusa a loro: il file rr "
                                                             "che vi si trova non è stato usato"));
    }));
    EXPECT_EQ(modeOf(folder()), 0700u);
    EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
        ScriptedMessagePresenter messages;
        return startOnTheConfigFolder() == QStringLiteral("/srv/altrove/") && messages.texts().isEmpty();
    }));
}

} // namespace
