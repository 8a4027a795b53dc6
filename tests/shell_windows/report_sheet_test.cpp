#include "ShellFixture.h"

#include "core/RunValues.h"
#include "core/records/ParameterRecord.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/sheet/windows/ReportSheet.h"
#include "shell/windows/LibraryWindows.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ScriptedLauncher.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>

namespace {

// The spreadsheet window's frame is on screen.
bool spreadsheetShown()
{
    Foglio* window = SpreadsheetWindow();
    // The sheet counts as shown only inside a visible frame; with no spreadsheet window open the
    // answer is false.
    return window && window->isVisible() && window->parentWidget() && window->parentWidget()->isVisible();
}

class ReportSheetTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterLibraryWindows();
        // Changes the live settings only, after the base fixture's own set-up, so a test starts
        // with the program's own sheet and no external program.
        ParameterArchive.Read.ReportsToExternalSpreadsheet = 0;
        ParameterArchive.Read.SpreadsheetProgramPath.clear();
    }

    // A stand-in list report: a heading and two lines; it notes whether the sheet showed while
    // it was filled.
    SheetReport standIn()
    {
        return {[this](sheet::SheetModel& sheet) {
            shownWhileFilling = spreadsheetShown();
            sheet.setCellText(1, 1, QStringLiteral("Elenco dei conti con un nome lungo"));
            sheet.setCellText(2, 1, QStringLiteral("Cassa"));
            sheet.setCellNumber(2, 2, 1234.5);
            // The cursor is left on (2, 2), so finding it on (1, 1) after the run shows that
            // RunSheetReport() moved it.
            sheet.setActiveCell(2, 2);
            ++fills;
        }};
    }

    QString exportFile() const { return DataPath + QStringLiteral("Temp/Foglio1.xlsx"); }

    ScriptedLauncher launcher;
    bool shownWhileFilling = false;
    int fills = 0;
};

TEST_F(ReportSheetTest, InTheProgramsOwnSheetTheWindowShowsWithTheCursorOnTheFirstCell)
{
    ASSERT_TRUE(RunSheetReport(standIn()));
    ASSERT_TRUE(spreadsheetShown());
    sheet::SheetModel& sheet = SpreadsheetWindow()->book()->sheet();
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("1234,5"));
    int row = 0, col = 0;
    sheet.activeCellPosition(row, col);
    EXPECT_EQ(std::make_pair(row, col), std::make_pair(1, 1));
    EXPECT_GT(sheet.columnWidthAt(1), sheet::DefaultColumnWidth) << "the columns fit the filled area";
    // Filling by a report doesn't count as a change by the user.
    EXPECT_EQ(SpreadsheetWindow()->SheetModified, 0);
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_FALSE(QFile::exists(exportFile()));
}

TEST_F(ReportSheetTest, ToTheExternalProgramTheWindowNeverShowsAndTheProgramGetsTheWorkbook)
{
    ParameterArchive.Read.ReportsToExternalSpreadsheet = 1;
    ParameterArchive.Read.SpreadsheetProgramPath = QStringLiteral("/opt/calc/bin/calc");
    ASSERT_TRUE(RunSheetReport(standIn()));
    EXPECT_EQ(fills, 1);
    EXPECT_FALSE(shownWhileFilling);
    // The closed window is deleted by a posted event, which has to be sent before the window is
    // looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SpreadsheetWindow(), nullptr) << "the window closes after the hand-over";
    ASSERT_EQ(launcher.launches.size(), 1u);
    EXPECT_EQ(launcher.launches[0], QStringLiteral("/opt/calc/bin/calc ") + exportFile());
    EXPECT_TRUE(QFile::exists(exportFile()));
    EXPECT_TRUE(takeMessages().isEmpty());

    // Without a program in the settings the desktop opens the workbook.
    ParameterArchive.Read.SpreadsheetProgramPath.clear();
    ASSERT_TRUE(RunSheetReport(standIn()));
    ASSERT_EQ(launcher.launches.size(), 2u);
    EXPECT_EQ(launcher.launches[1], QStringLiteral("open ") + exportFile());
}

TEST_F(ReportSheetTest, AFailedHandOverShowsTheReportInTheProgramsOwnWindowWithoutAMessage)
{
    ParameterArchive.Read.ReportsToExternalSpreadsheet = 1;
    // A failed launch is not a failed report: the call still returns true, because the result can
    // be seen in the window.
    launcher.succeed = false;
    ASSERT_TRUE(RunSheetReport(standIn()));
    ASSERT_TRUE(spreadsheetShown());
    EXPECT_EQ(SpreadsheetWindow()->book()->sheet().cellText(2, 1), QStringLiteral("Cassa"));
    EXPECT_TRUE(takeMessages().isEmpty());

    // A workbook that can't be written starts nothing and shows the window too.
    SpreadsheetWindow()->parentWidget()->close();
    // The first window has to be gone, or the last check could pass on it without a new one being
    // shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    launcher.succeed = true;
    launcher.launches.clear();
    // A workbook of this name would keep mkpath() from making the folder.
    QFile::remove(exportFile());
    ASSERT_TRUE(QDir().mkpath(exportFile()));  // a folder where the workbook should go
    ASSERT_TRUE(RunSheetReport(standIn()));
    EXPECT_TRUE(launcher.launches.empty());
    EXPECT_TRUE(spreadsheetShown());
}

TEST_F(ReportSheetTest, ASheetTheUserKeepsStaysAsItWasAndGetsNoReport)
{
    ShowWindow(QStringLiteral("Foglio"), menu_table::Shown::Child);
    Foglio* kept = SpreadsheetWindow();
    ASSERT_NE(kept, nullptr);
    kept->book()->sheet().setCellText(1, 1, QStringLiteral("mio"));
    // The mark makes the program ask before it gives the sheet up; the answer 7 refuses, and the
    // report is then not filled at all.
    kept->SheetModified = 1;
    messages.queueAnswer(7);
    EXPECT_FALSE(RunSheetReport(standIn()));
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(SpreadsheetWindow(), kept);
    EXPECT_EQ(kept->book()->sheet().cellText(1, 1), QStringLiteral("mio"));
    // The report would put "Cassa" here, so an empty cell shows that no part of it reached the
    // sheet.
    EXPECT_EQ(kept->book()->sheet().cellText(2, 1), QString());
    EXPECT_EQ(takeMessages(), QStringList{QStringLiteral("Uscire senza registrare il foglio Foglio1")});

    // Yes lets the sheet go, and the report fills a new one.
    messages.queueAnswer(6);
    ASSERT_TRUE(RunSheetReport(standIn()));
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(SpreadsheetWindow()->book()->sheet().cellText(1, 1), QStringLiteral("Elenco dei conti con un nome lungo"));
}

} // namespace
