// The folder picker "SCANN2": where it opens, how folders are opened in its list, and what each way
// out leaves in the picked folder.
#include "core/records/ParameterRecord.h"
#include "core/windows/dialogs/FolderLists.h"
#include "shell/PickedFolder.h"
#include "shell/windows/SCANN2.h"
#include "support/WidgetTestApp.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FolderPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Immagini/2011")));
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Immagini/Fatture")));
        saved = ParameterArchive.Read.ImagesFolder;
        ParameterArchive.Read.ImagesFolder = images();
        PickedDirectoryPath = QStringLiteral("/prima");
    }
    void TearDown() override
    {
        ParameterArchive.Read.ImagesFolder = saved;
        PickedDirectoryPath.clear();
    }

    QString images() const { return folder.filePath(QStringLiteral("Immagini")); }

    SCANN2* open()
    {
        auto* picker = new SCANN2;
        picker->setAttribute(Qt::WA_DeleteOnClose);
        picker->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(picker));
        return picker;
    }

    static DirectoryList* list(QWidget* picker) { return picker->findChild<DirectoryList*>(QStringLiteral("Dir1")); }

    // Opens the entry of the list showing `name` with a double click, as the user does.
    static void openEntry(QWidget* picker, const QString& name)
    {
        DirectoryList* dir = list(picker);
        const auto found = dir->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        dir->scrollToItem(found[0]);
        const QPoint at = dir->viewport()->mapTo(picker, dir->visualItemRect(found[0]).center());
        QTest::mouseDClick(picker->windowHandle(), Qt::LeftButton, {}, at);
    }

    static void click(QWidget* picker, const char* name)
    {
        picker->findChild<QPushButton*>(QLatin1String(name))->click();
    }

    WidgetTestApp app;
    QTemporaryDir folder;
    QString saved;
};

TEST_F(FolderPicker, OpensAtTheImagesFolderAndOkAnswersTheFolderOpenedInTheList)
{
    SCANN2* picker = open();
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Selezione directory"));
    EXPECT_EQ(list(picker)->path(), images());
    const QStringList subFolders{list(picker)->item(list(picker)->count() - 2)->text(),
                                 list(picker)->item(list(picker)->count() - 1)->text()};
    EXPECT_EQ(subFolders, (QStringList{"2011", "Fatture"}));

    openEntry(picker, QStringLiteral("Fatture"));
    EXPECT_EQ(list(picker)->path(), images() + QStringLiteral("/Fatture"));
    QTest::keyClick(list(picker), Qt::Key_Backspace);
    openEntry(picker, QStringLiteral("2011"));
    click(picker, "command1");
    EXPECT_EQ(PickedDirectoryPath, images() + QStringLiteral("/2011"));
}

// OK without opening a folder answers the one it opened at; "&Annulla" answers nothing; closing it
// otherwise leaves the previous answer; a missing images folder opens at the current folder.
TEST_F(FolderPicker, EachWayOutLeavesItsAnswer)
{
    struct Case {
        const char* name;
        QString imagesFolder;
        const char* button;  // none: closed by the window's frame
        QString answer;
    };
    const Case cases[] = {
        {"OK at once", images(), "command1", images()},
        {"Annulla", images(), "Command2", QString()},
        {"closed", images(), nullptr, QStringLiteral("/prima")},
        {"missing folder", folder.filePath(QStringLiteral("manca")), "command1", QDir::currentPath()},
        {"empty folder", QString(), "command1", QDir::currentPath()},
    };
    for (const Case& c : cases) {
        PickedDirectoryPath = QStringLiteral("/prima");
        ParameterArchive.Read.ImagesFolder = c.imagesFolder;
        SCANN2* picker = open();
        if (c.button)
            click(picker, c.button);
        else
            picker->close();
        EXPECT_EQ(PickedDirectoryPath, c.answer) << c.name;
    }
}

// The root answers "/", other folders no trailing "/"; a folder that can't be opened changes nothing.
TEST_F(FolderPicker, TheListAnswersFullPathsAndRefusesWhatIsNoFolder)
{
    DirectoryList dir;
    EXPECT_TRUE(dir.setPath(images() + QStringLiteral("/")));
    EXPECT_EQ(dir.path(), images());
    EXPECT_FALSE(dir.setPath(folder.filePath(QStringLiteral("manca"))));
    EXPECT_EQ(dir.path(), images());
    EXPECT_TRUE(dir.setPath(QStringLiteral("/")));
    EXPECT_EQ(dir.path(), QStringLiteral("/"));
    EXPECT_EQ(dir.item(0)->text(), QStringLiteral("/"));
}

} // namespace
