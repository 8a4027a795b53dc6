/*
 * Follows a sheet's export to an Excel workbook: the name becomes a file name, the workbook is
 * written to the Temp folder, and a program is started to open it. A refused name or a failed
 * write ends the export before anything starts, while a failed start leaves the file in place. The
 * fixture's scripted launcher and message presenter record what would be started or shown, and the
 * tests compare those records.
 */
#include "core/RunValues.h"
#include "core/records/ParameterRecord.h"
#include "core/sheet/SheetExport.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "support/ScriptedLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace sheet;

namespace {

TEST(NamedExportFileName, DropsOuterBlanksJoinsInnerOnesAndRefusesWhatLeavesTheFolder)
{
    // Outer blanks go and each inner blank becomes one underscore, so two blanks give two. A name
    // with nothing left is still accepted and gives ".xlsx". Slashes, backslashes, two dots in a
    // row and control characters such as tab or line feed are refused; a single dot is allowed.
    const struct {
        const char* name;
        const char* file;  // nullptr: refused
    } cases[] = {
        {"  Conti di  marzo ", "Conti_di__marzo.xlsx"},
        {"Foglio1", "Foglio1.xlsx"},
        {"", ".xlsx"},
        {"   ", ".xlsx"},
        {"Fornitori 3.1", "Fornitori_3.1.xlsx"},
        {"a/b", nullptr},
        {"a\\b", nullptr},
        {"..", nullptr},
        {"x..y", nullptr},
        {"a\tb", nullptr},
        {"riga\nnuova", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<QString> file = NamedExportFileName(QString::fromUtf8(c.name));
        if (c.file)
            EXPECT_EQ(file, QString::fromUtf8(c.file)) << c.name;
        else
            EXPECT_FALSE(file) << c.name;
    }
}

class SheetExportTest : public ::testing::Test {
protected:
    void SetUp() override { sheet.setCellNumber(1, 1, 1234.5); }

    // Members are built in this order and destroyed in reverse, so the application outlives the
    // objects below it. SetUp runs once they all exist.
    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    ScriptedLauncher launcher;
    SheetModel sheet;
};

TEST_F(SheetExportTest, TheWorkbookGoesToTempAndOpensInTheSettingsProgramOrTheDesktops)
{
    const QString file = dir.path() + QStringLiteral("Temp/Bilancio_2024.xlsx");
    ASSERT_TRUE(ExportNamedSheetToExcel(sheet, QStringLiteral(" Bilancio 2024")));
    SheetModel back;
    ASSERT_TRUE(readWorkbook(back, file));
    EXPECT_EQ(back.cellText(1, 1), QStringLiteral("1234,5"));
    // With no program set, the desktop is asked to open the file, which the scripted launcher
    // records as "open" and the path.
    EXPECT_EQ(launcher.launches, std::vector<QString>{QStringLiteral("open ") + file});

    // A file name with blanks and quotes stays one argument of the program.
    ParameterArchive.Read.SpreadsheetProgramPath = QStringLiteral(" /opt/fogli/calc ");
    ASSERT_TRUE(ExportNamedSheetToExcel(sheet, QStringLiteral("Bilancio \"2024\"")));
    // The blanks around the program's path are dropped, and the quotes in the name reach the file
    // name unchanged.
    EXPECT_EQ(launcher.launches.back(), QStringLiteral("/opt/fogli/calc ") + dir.path() + QStringLiteral("Temp/Bilancio_\"2024\".xlsx"));

    EXPECT_TRUE(messages.shown.empty());

    // A program that does not start leaves the workbook written, and the user told where.
    launcher.succeed = false;
    // The result tells whether the program started, not whether the file was written, so false
    // comes back although the workbook exists.
    EXPECT_FALSE(ExportNamedSheetToExcel(sheet, QStringLiteral("Bilancio")));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("Temp/Bilancio.xlsx")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il foglio è stato salvato nel file: ") + dir.path()
                                          + QStringLiteral("Temp/Bilancio.xlsx\rImpossibile avviare il programma: /opt/fogli/calc"));
}

TEST_F(SheetExportTest, AWorkbookTheDesktopFindsNoProgramForIsToldOnceWithItsPlace)
{
    // The desktop's opener starts, finds no spreadsheet program and ends with a failure status.
    DesktopLauncher desktop(QStringLiteral("false"));
    // The opener itself starts, so the export returns true. Its failure status arrives later
    // through the event loop, which is why the message is waited for.
    ASSERT_TRUE(ExportNamedSheetToExcel(sheet, QStringLiteral("Bilancio")));
    EXPECT_TRUE(messages.shown.empty()) << "the opener's end is not known yet";
    ASSERT_TRUE(messages.waitUntilShown(1));
    // Pending events are run before counting, so a second message would be seen here.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il foglio è stato salvato nel file: ") + dir.path()
                                          + QStringLiteral("Temp/Bilancio.xlsx\rNessun programma trovato per aprirlo."));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("Temp/Bilancio.xlsx")));
}

TEST_F(SheetExportTest, ANameOutsideTheFolderOrAFailedWriteIsToldAndStartsNothing)
{
    // The refusal comes before any writing, so nothing appears in the folder above Temp either.
    ASSERT_FALSE(ExportNamedSheetToExcel(sheet, QStringLiteral("../conti")));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Nome non valido per il file: ../conti\r")));
    EXPECT_EQ(messages.shown[0].style, 48);
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("conti.xlsx")));

    // The file's place is taken by a folder: the write fails and the old export is not started.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("Temp/Conti.xlsx")));
    ASSERT_FALSE(ExportNamedSheetToExcel(sheet, QStringLiteral("Conti")));
    // The list of messages keeps growing through the test, so the second failure is at index 1.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Impossibile salvare il file: ") + dir.path() + QStringLiteral("Temp/Conti.xlsx"));
    EXPECT_EQ(messages.shown[1].style, 48);
    EXPECT_TRUE(launcher.launches.empty());
}

} // namespace
