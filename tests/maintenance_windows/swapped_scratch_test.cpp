// Another user watching the data directory's "Temp" folder swaps the first new entry the program
// makes there for a link to a file of this user's, the moment it appears: a workbook saved there, from
// the spreadsheet window or by a report handed to the external spreadsheet program, still lands
// whole at its own name, and nothing outside changes.
#include "SharedDataDirectory.h"

#include "core/records/ParameterRecord.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/sheet/windows/ReportSheet.h"
#include "core/windows/frame/WindowHooks.h"
#include "shell/windows/LibraryWindows.h"
#include "support/LinkSwapper.h"
#include "support/ScriptedLauncher.h"
#include "support/ScriptedSystemDialogs.h"

#include <QToolButton>

namespace {

class SwappedScratch : public SharedDataDirectory {
protected:
    void SetUp() override
    {
        SharedDataDirectory::SetUp();
        RegisterLibraryWindows();
        start();
        ParameterArchive.Read.SpreadsheetProgramPath.clear();
        temp = DataPath + QStringLiteral("Temp");
        ASSERT_TRUE(QFileInfo(temp).isDir());
    }

    // The workbook at `path` is a plain file of its own that reads back with the sheet's cells.
    static void expectWorkbook(const QString& path, const QString& cell)
    {
        ASSERT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        sheet::SheetModel read;
        ASSERT_TRUE(sheet::readWorkbook(read, path));
        EXPECT_EQ(read.cellText(1, 1), cell);
    }

    QString temp;
    ScriptedSystemDialogs dialogs;
    ScriptedLauncher launcher;
};

TEST_F(SwappedScratch, TheSpreadsheetWindowsSaveLeadsNothingOutside)
{
    ShowProgramWindowAsChild(QStringLiteral("Foglio"));
    Foglio* window = SpreadsheetWindow();
    ASSERT_NE(window, nullptr);
    window->book()->sheet().setCellText(1, 1, QStringLiteral("Cassa"));
    const QString saved = temp + QStringLiteral("/conti.xlsx");
    dialogs.queueAnswer(saved);
    messages.shown.clear();
    {
        LinkSwapper other(temp, QStringLiteral("."), outside + QStringLiteral("/lettera.txt"));
        ASSERT_TRUE(other.isWatching());
        QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("p3")), Qt::LeftButton);
        EXPECT_TRUE(other.swapped());
    }
    EXPECT_EQ(treeOf(outside), before);
    EXPECT_EQ(shown(), QStringList());
    expectWorkbook(saved, QStringLiteral("Cassa"));
}

TEST_F(SwappedScratch, TheReportExportLeadsNothingOutside)
{
    ParameterArchive.Read.ReportsToExternalSpreadsheet = 1;
    const SheetReport report{[](sheet::SheetModel& sheet) { sheet.setCellText(1, 1, QStringLiteral("Elenco dei conti")); }, true, 1};
    {
        LinkSwapper other(temp, QStringLiteral("."), outside + QStringLiteral("/lettera.txt"));
        ASSERT_TRUE(other.isWatching());
        ASSERT_TRUE(RunSheetReport(report));
        EXPECT_TRUE(other.swapped());
    }
    EXPECT_EQ(treeOf(outside), before);
    ASSERT_EQ(launcher.launches.size(), 1u) << "the workbook is handed over";
    expectWorkbook(temp + QStringLiteral("/Foglio1.xlsx"), QStringLiteral("Elenco dei conti"));
}

} // namespace
