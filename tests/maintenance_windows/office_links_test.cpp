// Another account of the office puts a folder link "Lavori" in the shared data directory, leading
// to a folder of this user's outside it: a save to a path through it, from the spreadsheet window
// or as a backup's destination, is refused with the save's own message, and nothing is written or
// made where the link leads.
#include "SharedDataDirectory.h"

#include "core/windows/F1Book1.h"
#include "core/windows/Foglio.h"
#include "core/windows/WindowHooks.h"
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

} // namespace
