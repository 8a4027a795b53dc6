/*
 * Runs the two sheet commands, AutoSumSelection and WriteAccountBalances, on a SheetModel filled
 * by hand and reads the cells back. The auto-sum tests need nothing but a selected range. The
 * balance tests also need accounts in the archive, which ChosenCompany::putAccount puts there
 * inside a temporary data folder. The command and the tests share the globals AccountArchive and
 * LastArchiveStatus, so a test sets those before the call or inspects them after it.
 */
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/StatusReport.h"
#include "core/sheet/SheetCommands.h"
#include "core/sheet/SheetModel.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

using namespace sheet;

namespace {

TEST(AutoSumSelection, SumsARowToItsRightAColumnBelowItAndLeavesCellsAndBlocks)
{
    // sumRow, sumCol and formula count only for Written. A single cell is refused, a block of
    // several rows and columns gives Nothing, and a row ending in column 16384 is refused.
    const struct {
        int row1, col1, row2, col2;
        AutoSumOutcome outcome;
        int sumRow, sumCol;
        const char* formula;
    } cases[] = {
        {2, 2, 9, 2, AutoSumOutcome::Written, 10, 2, "SUM(B2:B9)"},
        {2, 2, 2, 5, AutoSumOutcome::Written, 2, 6, "SUM(B2:E2)"},
        {4, 3, 4, 3, AutoSumOutcome::Refused, 0, 0, nullptr},
        {2, 2, 9, 3, AutoSumOutcome::Nothing, 0, 0, nullptr},
        {1, 16383, 1, 16384, AutoSumOutcome::Refused, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SheetModel sheet;
        // Fills B2:E9 and leaves row 10 and column F empty, where the sums are to go.
        for (int row = 1; row <= 10; ++row)
            for (int col = 1; col <= 6; ++col)
                if (row >= 2 && row <= 9 && col >= 2 && col <= 5)
                    sheet.setCellNumber(row, col, row * 10 + col);
        ASSERT_TRUE(sheet.selectRange(c.row1, c.col1, c.row2, c.col2));
        // The number of stored cells shows a stray write anywhere: a written sum adds exactly one,
        // the other outcomes add none.
        const int filledBefore = int(sheet.cells().size());
        EXPECT_EQ(AutoSumSelection(sheet), c.outcome) << c.row1 << "," << c.col1;
        if (c.formula) {
            EXPECT_EQ(sheet.cellFormula(c.sumRow, c.sumCol).toUpper(), QLatin1String(c.formula));
            EXPECT_EQ(int(sheet.cells().size()), filledBefore + 1);
        } else {
            EXPECT_EQ(int(sheet.cells().size()), filledBefore);
        }
    }
    // The sum of B2:B9 is the figures' total: 12 + 22 + ... + 92.
    SheetModel sheet;
    // Rows 2 to 9 hold 22, 32 and so on up to 92, which make 456.
    for (int row = 2; row <= 9; ++row)
        sheet.setCellNumber(row, 2, row * 10 + 2);
    sheet.selectRange(2, 2, 9, 2);
    AutoSumSelection(sheet);
    EXPECT_EQ(sheet.cellText(10, 2), QStringLiteral("456"));
}

TEST(AutoSumSelection, ARowInsertedInsideTheSummedRangeIsSummed)
{
    SheetModel sheet;
    for (int row = 2; row <= 4; ++row)
        sheet.setCellNumber(row, 2, 100);
    sheet.selectRange(2, 2, 4, 2);
    ASSERT_EQ(AutoSumSelection(sheet), AutoSumOutcome::Written);
    sheet.setActiveCell(3, 1);
    // Mode 3 inserts a whole row, so the sum moves from B5 to B6 and its range grows to B2:B5: 3 *
    // 100 + 50 = 350.
    ASSERT_TRUE(sheet.insertCells(3));
    sheet.setCellNumber(3, 2, 50);
    EXPECT_EQ(sheet.cellText(6, 2), QStringLiteral("350"));
}

class AccountBalances : public ::testing::Test {
protected:
    // The folder is declared before the company, so it is built first and removed last.
    TempDataDir data;
    ChosenCompany company;
};

TEST_F(AccountBalances, WritesEachNamedAccountsBalanceBesideItAndLeavesOtherCells)
{
    // The balance is the first figure plus the second less the third: 1000 + 234.5 - 0 = 1234.5,
    // and below 0 + 100 - 350.25 = -250.25.
    ASSERT_TRUE(ChosenCompany::putAccount("01000", "m", "01000", "", 1000, 234.5, 0));
    ASSERT_TRUE(ChosenCompany::putAccount("01001", "cc", "01000", "01001", 0, 100, 350.25));
    SheetModel sheet;
    sheet.setCellText(1, 1, QStringLiteral("Conto 01000"));
    sheet.setCellText(2, 1, QStringLiteral("Cassa"));  // no such account
    sheet.setCellNumber(3, 1, 5);
    // Row 4 stays empty, so the command has to go on past a gap to reach this name.
    sheet.setCellText(5, 1, QStringLiteral("Conto 01001"));
    sheet.setCellText(5, 3, QStringLiteral("resta"));
    sheet.setCellText(6, 1, QStringLiteral("conto 01000"));  // the name index takes the exact key
    LastArchiveStatus = 99;

    EXPECT_TRUE(WriteAccountBalances(sheet));
    EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(sheet.cellText(5, 2), QStringLiteral("-250,25"));
    EXPECT_EQ(sheet.cellText(2, 2), QString());
    EXPECT_EQ(sheet.cellText(3, 2), QString());
    EXPECT_EQ(sheet.cellText(6, 2), QString());
    EXPECT_EQ(sheet.cellText(5, 3), QStringLiteral("resta"));
    EXPECT_EQ(sheet.cellText(4, 1), QString());
    // The cursor stays on the last balance written; the last lookup's status is kept.
    int row = 0, col = 0;
    // A6 is looked up last and not found, which leaves a status other than Ok while the cursor
    // stays at B5.
    sheet.activeCellPosition(row, col);
    EXPECT_EQ(row, 5);
    EXPECT_EQ(col, 2);
    EXPECT_NE(LastArchiveStatus, ArchiveStatus::Ok);
}

TEST_F(AccountBalances, WithoutAChartNothingIsWritten)
{
    VmxClose(AccountArchive.Handle);
    AccountArchive.Handle = {};
    SheetModel sheet;
    sheet.setCellText(1, 1, QStringLiteral("Conto 01000"));
    EXPECT_FALSE(WriteAccountBalances(sheet));
    EXPECT_EQ(sheet.cellText(1, 2), QString());
}

} // namespace
