// Another account of the office puts a folder link "Lavori" in the shared data directory, leading
// to a folder of this user's outside it: a save to a path through it, from the spreadsheet window,
// as a backup's destination or as the folder a restore writes (there or in a folder the office
// shares elsewhere), is refused with the window's own message, and nothing is written or made
// where the link leads.
#include "SharedDataDirectory.h"

#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/frame/WindowHooks.h"
#include "shell/windows/LibraryWindows.h"
#include "support/OfficeAccounts.h"
#include "support/ScriptedSystemDialogs.h"

#include <QToolButton>

namespace {

class AnotherAccountsLinks : public SharedDataDirectory {
protected:
    void SetUp() override
    {
        if (!CanBecomeAccounts())
            GTEST_SKIP() << "needs the system administrator, to give a link to another account";
        SharedDataDirectory::SetUp();
        RegisterLibraryWindows();
        start();
        ASSERT_TRUE(QFile::link(outside, DataPath + QStringLiteral("Lavori")));
        ASSERT_TRUE(GiveTo(DataPath + QStringLiteral("Lavori"), SecondAccount));
    }

    ScriptedSystemDialogs dialogs;
};

TEST_F(AnotherAccountsLinks, TheSpreadsheetWindowsSaveIsRefused)
{
    ShowProgramWindowAsChild(QStringLiteral("Foglio"));
    Foglio* window = SpreadsheetWindow();
    ASSERT_NE(window, nullptr);
    window->book()->sheet().setCellText(1, 1, QStringLiteral("Cassa"));
    const QString path = DataPath + QStringLiteral("Lavori/conti.xlsx");
    dialogs.queueAnswer(path);
    messages.shown.clear();
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("p3")), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Impossibile salvare il file: ") + path});
    EXPECT_EQ(treeOf(outside), before);
}

TEST_F(AnotherAccountsLinks, ABackupsDestinationThroughItIsRefused)
{
    EXPECT_EQ(RunBackup({QStringLiteral("AB"), Year, true, false}, DataPath + QStringLiteral("Lavori/copia.zip"), {}),
              backup_zip::CannotWrite);
    EXPECT_EQ(treeOf(outside), before);
    EXPECT_EQ(QDir(DataPath + QStringLiteral("Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// The same link planted in a folder the office shares outside the data directory leads no restore
// into another folder either.
TEST_F(AnotherAccountsLinks, TheRestoreWindowsOtherFolderThroughItIsRefused)
{
    zip = holder.path() + QStringLiteral("/copia.zip");
    ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), Year, true, false}), zip, DataPath + QStringLiteral("Temp")),
              backup_zip::Done);
    QTemporaryDir shared{TestFolderTemplate()};
    const QString office = shared.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    ASSERT_TRUE(QFile::link(outside, office + QStringLiteral("/Lavori")));
    ASSERT_TRUE(GiveTo(office + QStringLiteral("/Lavori"), SecondAccount));
    for (const QString& chosen : {DataPath + QStringLiteral("Lavori"), office + QStringLiteral("/Lavori")}) {
        auto* window = new BACK2;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->findChild<EditField*>(QStringLiteral("text1"))->setText(zip);
        QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("Option2")), Qt::LeftButton);
        window->findChild<EditField*>(QStringLiteral("text2"))->setText(chosen);
        messages.shown.clear();
        QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("command2")), Qt::LeftButton);
        EXPECT_EQ(shown(), QStringList{QStringLiteral("Il ripristino non è stato effettuato")}) << chosen.toStdString();
        EXPECT_EQ(treeOf(outside), before) << chosen.toStdString();
    }
}

} // namespace
