// The saves of the files a user names in a window (a document image, a word-processor document, a
// PDF, a workbook) and of the user's "rr", in an office whose accounts share the data directory:
// a link another account made never leads a save elsewhere, on the way or at the name, and no
// account can swap the new file for a link before it is put in place.
#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/imaging/ImageFiles.h"
#include "core/print/PageRenderer.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "core/wordprocessor/OwnDocumentFile.h"
#include "core/wordprocessor/TextControlDocument.h"
#include "shell/DataDirectory.h"
#include "support/LinkSwapper.h"
#include "support/OfficeAccounts.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <sys/stat.h>

namespace {

struct Save {
    const char* what;
    const char* name;
    std::function<bool(const QString& path)> run;
};

bool saveImage(const QString& path)
{
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    return WriteImageFile(page, path, "jpg").isEmpty();
}

bool saveDocument(const QString& path)
{
    QTextDocument text;
    text.setPlainText(QStringLiteral("Egregio cliente"));
    const TextControlDocument control(text);
    return WriteOwnDocumentFile(path, control);
}

bool savePdf(const QString& path)
{
    PageDocument document;
    document.pages.resize(1);
    return WriteDocumentPdf(document, path);
}

bool saveWorkbook(const QString& path)
{
    sheet::SheetModel sheet;
    sheet.setCellText(1, 1, QStringLiteral("Cassa"));
    return sheet::saveWorkbook(sheet, path, own_files::Reached::AsNamed);
}

const Save ChosenPathSaves[] = {
    {"a document image", "2024AB-A-1-00025-0.jpg", saveImage},
    {"a word-processor document", "lettera.zpw", saveDocument},
    {"a PDF", "stampa.pdf", savePdf},
    {"a workbook", "conti.xlsx", saveWorkbook},
};

class WholeFileSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        outside = holder.path() + QStringLiteral("/altrui");
        ASSERT_TRUE(QDir().mkpath(outside));
        QFile letter(outside + QStringLiteral("/lettera.txt"));
        ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
        letter.write("da non toccare\n");
        letter.close();
        before = treeOf(outside);
    }

    // A link of another account's at `at`, to `target`.
    void plantAsAnother(const QString& target, const QString& at)
    {
        ASSERT_TRUE(QFile::link(target, at));
        ASSERT_TRUE(GiveTo(at, SecondAccount));
    }

    static QMap<QString, QByteArray> treeOf(const QString& folder)
    {
        QMap<QString, QByteArray> tree;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            tree.insert(QDir(folder).relativeFilePath(path),
                        it.fileInfo().isDir() ? QByteArray("<cartella>") : (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?")));
        }
        return tree;
    }

    static bool isOwnPlainFile(const QString& path)
    {
        const QFileInfo info(path);
        return info.exists() && info.isFile() && !info.isSymLink() && info.size() > 0;
    }

    TempDataDir dir;
    QTemporaryDir holder{TestFolderTemplate()};
    QString outside;
    QMap<QString, QByteArray> before;
};

// Another account's folder link "Lavori" in the data directory, and another account's links
// in it or outside it, on the way or at the name: each save is refused and nothing is written
// where they lead. The user's own links still lead the save, and the user's own link at a name in
// the data directory is replaced by the file, never followed.
TEST_F(WholeFileSaves, OnlyTheUsersOwnLinksLeadASave)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to give links to another account";
    plantAsAnother(outside, DataPath + QStringLiteral("Lavori"));
    const QString mine = holder.path() + QStringLiteral("/mia");
    ASSERT_TRUE(QDir().mkpath(mine));
    ASSERT_TRUE(QFile::link(mine, DataPath + QStringLiteral("Immagini")));
    plantAsAnother(outside, holder.path() + QStringLiteral("/scorciatoia"));
    ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("Temp")));
    for (const Save& save : ChosenPathSaves) {
        SCOPED_TRACE(save.what);
        const QString name = QLatin1String(save.name);
        errno = 0;
        EXPECT_FALSE(save.run(DataPath + QStringLiteral("Lavori/") + name)) << "through a folder link in the data directory";
        EXPECT_FALSE(save.run(holder.path() + QStringLiteral("/scorciatoia/") + name)) << "through a folder link outside";
        const QString atName = holder.path() + u'/' + name;
        plantAsAnother(outside + QStringLiteral("/lettera.txt"), atName);
        EXPECT_FALSE(save.run(atName)) << "through a link at the name outside";
        EXPECT_TRUE(QFileInfo(atName).isSymLink());
        QFile::remove(atName);
        EXPECT_EQ(treeOf(outside), before);

        EXPECT_TRUE(save.run(DataPath + QStringLiteral("Immagini/") + name)) << "through the user's own link";
        EXPECT_TRUE(isOwnPlainFile(mine + u'/' + name));
        const QString inData = DataPath + QStringLiteral("Temp/") + name;
        plantAsAnother(outside + QStringLiteral("/lettera.txt"), inData);
        EXPECT_FALSE(save.run(inData)) << "over another account's link at a name in the data directory";
        EXPECT_TRUE(QFileInfo(inData).isSymLink());
        ASSERT_TRUE(QFile::remove(inData));
        ASSERT_TRUE(QFile::link(outside + QStringLiteral("/lettera.txt"), inData));
        EXPECT_TRUE(save.run(inData)) << "over the user's own link at a name in the data directory";
        EXPECT_TRUE(isOwnPlainFile(inData));
        EXPECT_EQ(treeOf(outside), before);
    }
}

// As an account of the office rather than the administrator: its own links lead its saves, the
// other account's do not, on the way or at the name.
TEST_F(WholeFileSaves, AnAccountsOwnLinksLeadItsSavesAndNoOtherAccounts)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const QString office = holder.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    const QString letter = outside + QStringLiteral("/lettera.txt");
    ASSERT_TRUE(RunAsAccount(FirstAccount, holder.path(), [&] {
        const QString mine = office + QStringLiteral("/mia");
        bool sound = QDir().mkpath(mine) && QFile::link(mine, office + QStringLiteral("/scorciatoia"))
            && QFile::link(mine + QStringLiteral("/vero.pdf"), office + QStringLiteral("/nome.pdf"));
        for (const Save& save : ChosenPathSaves) {
            const QString name = QLatin1String(save.name);
            sound = sound && save.run(office + QStringLiteral("/scorciatoia/") + name) && isOwnPlainFile(mine + u'/' + name);
        }
        return sound && savePdf(office + QStringLiteral("/nome.pdf")) && isOwnPlainFile(mine + QStringLiteral("/vero.pdf"));
    }));
    ASSERT_TRUE(QFile::link(letter, office + QStringLiteral("/altrui.pdf")));
    ASSERT_TRUE(GiveTo(office + QStringLiteral("/altrui.pdf"), SecondAccount));
    ASSERT_TRUE(QFile::link(outside, office + QStringLiteral("/altrove")));
    ASSERT_TRUE(GiveTo(office + QStringLiteral("/altrove"), SecondAccount));
    ASSERT_TRUE(::chmod(QFile::encodeName(outside).constData(), 0777) == 0);
    ASSERT_TRUE(RunAsAccount(FirstAccount, holder.path(), [&] {
        return !savePdf(office + QStringLiteral("/altrui.pdf")) && !savePdf(office + QStringLiteral("/altrove/stampa.pdf"));
    }));
    EXPECT_EQ(treeOf(outside), before);
}

// Another account that watches the folder swaps the save's new file, or its private folder, for a
// link the moment it appears: the save still puts its own plain file at the name, or fails; it
// never leaves a link there while saying it saved.
TEST_F(WholeFileSaves, ANewFileSwappedForALinkNeverLandsAtTheName)
{
    std::vector<Save> saves(std::begin(ChosenPathSaves), std::end(ChosenPathSaves));
    saves.push_back({"the data directory in \"rr\"", "rr", [](const QString&) { return SaveRr(QStringLiteral("/srv/conti")); }});
    for (const Save& save : saves) {
        const bool rr = QLatin1String(save.name) == QLatin1String("rr");
        const QString folder = rr ? dir.configPath() : DataPath;
        const QString path = folder + QLatin1String(save.name);
        // The scratch name of a new file beside the name, and that of a private folder.
        for (const QString& prefix : {QLatin1String(save.name) + u'.', u'.' + QLatin1String(save.name) + u'-'}) {
            SCOPED_TRACE(std::string(save.what) + ", swapped at " + prefix.toStdString());
            QFile::remove(path);
            bool saved = false;
            {
                LinkSwapper other(folder, prefix, outside + QStringLiteral("/lettera.txt"));
                ASSERT_TRUE(other.isWatching());
                saved = save.run(path);
            }
            EXPECT_FALSE(QFileInfo(path).isSymLink());
            if (saved) {
                EXPECT_TRUE(isOwnPlainFile(path));
            }
            EXPECT_EQ(treeOf(outside), before);
        }
    }
}

// Another account of the office, watching the shared folder, swaps the private folder a save of
// the first account makes there for a link of its own the moment it appears (or the new file
// beside the name, were one made there): the save still puts the first account's own plain file
// at the name, and nothing is written where the link leads.
TEST_F(WholeFileSaves, AnotherAccountSwappingTheSavesNewFolderLeadsItNowhere)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const QString office = holder.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    const AnotherAccountsHands other(SecondAccount);
    ASSERT_TRUE(other.isReady());
    ASSERT_TRUE(RunAsAccount(FirstAccount, holder.path(), [&] {
        // A file of the first account's own, which the other account would have it write.
        const QString mine = office + QStringLiteral("/mia");
        const QString letter = mine + QStringLiteral("/lettera.txt");
        if (!QDir().mkpath(mine) || !QFile::setPermissions(mine, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return false;
        QFile file(letter);
        if (!file.open(QIODevice::WriteOnly) || file.write("da non toccare\n") != 15)
            return false;
        file.close();
        bool sound = true;
        for (const Save& save : ChosenPathSaves) {
            const QString name = QLatin1String(save.name);
            for (const QString& prefix : {name + u'.', u'.' + name + u'-'}) {
                const QString path = office + u'/' + name;
                bool saved = false;
                bool swapped = false;
                {
                    LinkSwapper swapper(office, prefix, letter, &other);
                    saved = swapper.isWatching() && save.run(path);
                    swapped = swapper.swapped();
                }
                struct stat st = {};
                const bool own = ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == FirstAccount
                    && st.st_size > 0;
                QFile kept(letter);
                const bool untouched = kept.open(QIODevice::ReadOnly) && kept.readAll() == "da non toccare\n";
                if (!saved || !own || !untouched || (prefix.startsWith(u'.') && !swapped)) {
                    std::fprintf(stderr, "%s, swapped at %s: saved %d, own file %d, letter untouched %d, swapped %d\n", save.what,
                                 qPrintable(prefix), saved, own, untouched, swapped);
                    sound = false;
                }
                QFile::remove(path);
            }
        }
        return sound;
    }));
}

// A file another account planted at the name, writable by everyone and set-user, gives none of its
// modes to the first account's file saved in its place: that is made as any file of the first
// account's (0666 less its umask). A file of the first account's own keeps its modes, never the
// set-user, set-group and sticky bits.
TEST_F(WholeFileSaves, ASavedFileTakesTheModesOfTheUsersOwnFileOnly)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const QString office = holder.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    const struct {
        uid_t owner;
        mode_t planted;
        mode_t saved;
    } cases[] = {
        {SecondAccount, 04777, 0664},
        {SecondAccount, 0666, 0664},
        {FirstAccount, 06640, 0640},
        {FirstAccount, 0660, 0660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.owner) + " " + std::to_string(c.planted));
        const QString path = office + QStringLiteral("/etichette.eti");
        QFile::remove(path);
        ASSERT_TRUE(RunAsAccount(c.owner, holder.path(), [&] {
            QFile planted(path);
            return planted.open(QIODevice::WriteOnly) && planted.write("x") == 1 && ::chmod(QFile::encodeName(path).constData(), c.planted) == 0;
        }));
        ASSERT_TRUE(RunAsAccount(FirstAccount, holder.path(), [&] { return own_files::replaceWhole(path, "layout\n", own_files::Reached::AsNamed); }));
        struct stat st = {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, FirstAccount);
        EXPECT_EQ(st.st_mode & 07777, c.saved) << std::oct << (st.st_mode & 07777);
    }
}

} // namespace
