/*
 * Drives SheetModel through its editing operations: inserting and deleting cells, clearing,
 * sorting, copying and pasting, and calls beyond the sheet's limits. Inserting, deleting,
 * formatting and copying act on the current selection, so the tests select first and then call;
 * sortRange and clearCells take their range as arguments. Results are read back as shown text,
 * formula text, styles and sizes. The shifting of references is checked from a table of cases, the
 * rest in single tests.
 */
#include "core/sheet/SheetModel.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

using namespace sheet;

namespace {

// A1..A10 hold 1..10; C-column formulas read them.
void fillColumnA(SheetModel& sheet)
{
    // The values add up to 55, the result the SUM(A1:A10) cases start from.
    for (int row = 1; row <= 10; ++row)
        sheet.setCellNumber(row, 1, row);
}

// One insertion or deletion and its effect on a single formula: the text before, the text after
// and the result shown. A lost reference is written #REF! in the formula but shown as #RIF! in the
// cell.
struct ShiftCase {
    const char* name;
    int row1, col1, row2, col2;  // selection
    bool insert;
    // 1 shifts cells sideways within the selected rows, 2 shifts them up or down within the
    // selected columns, 3 takes whole rows and 4 whole columns.
    int mode;
    const char* before;  // formula in E1
    const char* after;
    const char* shown;
};

class SheetShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(SheetShiftTest, ReferencesFollowInsertedAndDeletedCells)
{
    const ShiftCase& c = GetParam();
    SheetModel sheet;
    fillColumnA(sheet);
    ASSERT_TRUE(sheet.setCellFormula(1, 5, QString::fromUtf8(c.before)));
    sheet.selectRange(c.row1, c.col1, c.row2, c.col2);
    ASSERT_TRUE(c.insert ? sheet.insertCells(c.mode) : sheet.deleteCells(c.mode)) << c.name;
    // E1 itself moves right or left when the columns before it move in its row.
    int row = 1, col = 5;
    // Only the column of E1 is followed. A new case that shifts row 1 itself, such as mode 3 on
    // row 1 or mode 2 in column E, would need the row adjusted as well.
    const bool inBand = c.mode == 4 || (c.mode == 1 && c.row1 <= 1 && c.row2 >= 1);
    // With A1 selected, one column is inserted or deleted, so the formula is looked for in F1 or
    // D1.
    if (inBand && c.col1 <= 5)
        col += c.insert ? c.col2 - c.col1 + 1 : -(c.col2 - c.col1 + 1);
    EXPECT_EQ(sheet.cellFormula(row, col), QString::fromUtf8(c.after)) << c.name;
    EXPECT_EQ(sheet.cellText(row, col), QString::fromUtf8(c.shown)) << c.name;
}

// Deleting rows 3 and 4 takes 3 + 4 from 55 and leaves 48. Deleting A1:A2 under SUM(A2:A5) leaves
// 3 + 4 + 5 = 12, now in A1:A3. The tests are named by index because the case names contain
// blanks, which GoogleTest does not accept in a parameter name.
INSTANTIATE_TEST_SUITE_P(Shifts, SheetShiftTest,
    ::testing::Values(
        ShiftCase{"rows inside a range grow it", 3, 1, 4, 1, true, 3, "SUM(A1:A10)", "SUM(A1:A12)", "55"},
        ShiftCase{"cells above move it", 1, 1, 1, 1, true, 2, "SUM(A2:A3)+A1", "SUM(A3:A4)+A2", "6"},
        ShiftCase{"rows below leave it", 11, 1, 11, 1, true, 3, "SUM(A1:A10)", "SUM(A1:A10)", "55"},
        ShiftCase{"deleted rows inside shrink it", 3, 1, 4, 1, false, 3, "SUM(A1:A10)", "SUM(A1:A8)", "48"},
        ShiftCase{"deleted first cells of a range", 1, 1, 2, 1, false, 2, "SUM(A2:A5)", "SUM(A1:A3)", "12"},
        ShiftCase{"deleted cell breaks", 2, 1, 2, 1, false, 3, "A2*2+A3", "#REF!*2+A2", "#RIF!"},
        ShiftCase{"deleted whole range breaks", 2, 1, 4, 1, false, 3, "SUM(A2:A4)", "SUM(#REF!)", "#RIF!"},
        ShiftCase{"absolute references follow too", 1, 1, 1, 1, true, 2, "$A$1+$A2", "$A$2+$A3", "3"},
        ShiftCase{"cells shifted down in the column", 2, 1, 2, 1, true, 2, "A2+A10", "A3+A11", "12"},
        ShiftCase{"cells shifted down elsewhere leave it", 2, 2, 2, 2, true, 2, "A2", "A2", "2"},
        ShiftCase{"cells shifted up", 2, 1, 2, 1, false, 2, "A3", "A2", "3"},
        ShiftCase{"columns inserted before", 1, 1, 1, 1, true, 4, "A1+SUM(A1:A3)", "B1+SUM(B1:B3)", "7"},
        ShiftCase{"column of the reference deleted", 1, 1, 1, 1, false, 4, "A5", "#REF!", "#RIF!"},
        ShiftCase{"cells shifted right", 1, 1, 1, 1, true, 1, "A1+A2", "B1+A2", "3"}),
    [](const ::testing::TestParamInfo<ShiftCase>& info) { return "case" + std::to_string(info.index); });

TEST(SheetEditing, InsertedAndDeletedRowsMoveCellsFormatsAndHeights)
{
    SheetModel sheet;
    fillColumnA(sheet);
    // Row 5 gets its own height and, below, a filled cell, so that its value, format and height
    // can be followed together.
    sheet.setRowHeights(5, 5, 600, false);
    sheet.selectRange(5, 1, 5, 1);
    sheet.setSelectionFill(1, 0xFF, -1);
    // Two selected rows mean two inserted rows, so row 5 becomes row 7.
    sheet.selectRange(2, 1, 3, 1);
    ASSERT_TRUE(sheet.insertCells(3));
    EXPECT_EQ(sheet.cellText(7, 1), QStringLiteral("5"));
    EXPECT_EQ(sheet.styleAt(7, 1).fillPattern, 1);
    EXPECT_EQ(sheet.rowHeightAt(7), 600);
    EXPECT_EQ(sheet.cellText(2, 1), QString());
    // The selection is still A2:A3, the two empty rows just inserted, so deleting them brings
    // everything back to its place.
    ASSERT_TRUE(sheet.deleteCells(3));
    EXPECT_EQ(sheet.cellText(5, 1), QStringLiteral("5"));
    EXPECT_EQ(sheet.rowHeightAt(5), 600);

    // A value in the last row blocks the insertion of a row above it: the call returns false and
    // the value stays where it was.
    sheet.setCellNumber(MaxRows, 2, 1);
    sheet.selectRange(1, 1, 1, 1);
    EXPECT_FALSE(sheet.insertCells(3)) << "a cell pushed off the sheet would be lost";
    EXPECT_EQ(sheet.cellText(MaxRows, 2), QStringLiteral("1"));
}

TEST(SheetEditing, ClearingEmptiesValuesFormatsOrBoth)
{
    SheetModel sheet;
    sheet.setCellNumber(1, 1, 1234.5);
    sheet.setCellFormula(1, 2, QStringLiteral("A1*2"));
    sheet.selectRange(1, 1, 1, 2);
    sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    // The last argument chooses what goes: 2 the formats, 3 the values, 1 both. Without its format
    // A1 shows 1234,5 again, with no thousands point and one decimal.
    sheet.clearCells(1, 1, 1, 1, 2);
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("1234,5"));
    sheet.clearCells(1, 1, 1, 1, 3);
    EXPECT_EQ(sheet.cellText(1, 1), QString());
    EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("0,00")) << "the formula reads the emptied cell again";
    // Four times -1 stands for the selection, still A1:B1. With both cells emptied the sheet has
    // no used row, which is reported as 0.
    sheet.clearCells(-1, -1, -1, -1, 1);
    EXPECT_EQ(sheet.lastUsedRow(), 0);
    EXPECT_FALSE(sheet.clearCells(0, 1, 1, 1, 1));
}

// B2:D9 holds a key in column C (3) of mixed numbers, texts and empty cells; B keeps the original
// row number, D a formula on its row.
TEST(SheetSort, StableSortOfMixedKeysByColumnThreeBothWays)
{
    // Numbers come before texts, texts compare without regard to case, and empty cells go last in
    // both directions. The equal keys, 10 in rows 2 and 7 and Apple/apple in rows 6 and 8, show
    // whether the sort is stable.
    const std::vector<QString> keys{"10", "banana", "", "2", "Apple", "10", "apple", ""};
    // Keys are entered as typed text, so "10" and "2" become numbers and sort as 2, 10. The texts
    // in rows 1 and 10 lie just outside the sorted range and must not move.
    auto build = [&](SheetModel& sheet) {
        for (int i = 0; i < 8; ++i) {
            const int row = 2 + i;
            sheet.setCellNumber(row, 2, row);
            sheet.enterCellText(row, 3, keys[std::size_t(i)]);
            sheet.setCellFormula(row, 4, QStringLiteral("B%1*10").arg(row));
        }
        sheet.setCellText(1, 3, QStringLiteral("titolo"));
        sheet.setCellText(10, 3, QStringLiteral("sotto"));
    };
    auto column = [](const SheetModel& sheet, int col) {
        QStringList texts;
        for (int row = 2; row <= 9; ++row)
            texts << sheet.cellText(row, col);
        return texts;
    };

    SheetModel ascending;
    build(ascending);
    // True orders rows. The key is a column of the sheet, not a position in the range: 3 means C
    // although the range starts at B.
    ASSERT_TRUE(ascending.sortRange(2, 2, 9, 4, true, 3));
    EXPECT_EQ(column(ascending, 3), (QStringList{"2", "10", "10", "Apple", "apple", "banana", "", ""}));
    EXPECT_EQ(column(ascending, 2), (QStringList{"5", "2", "7", "6", "8", "3", "4", "9"}));
    EXPECT_EQ(column(ascending, 4), (QStringList{"50", "20", "70", "60", "80", "30", "40", "90"}))
        << "formulas move with their row";
    EXPECT_EQ(ascending.cellText(1, 3), QStringLiteral("titolo"));
    EXPECT_EQ(ascending.cellText(10, 3), QStringLiteral("sotto"));

    SheetModel descending;
    build(descending);
    // A negative key sorts downwards. Equal keys still keep their first order, row 2 before row 7,
    // so the result is not simply the ascending one reversed.
    ASSERT_TRUE(descending.sortRange(2, 2, 9, 4, true, -3));
    EXPECT_EQ(column(descending, 3), (QStringList{"banana", "Apple", "apple", "10", "10", "2", "", ""}));
    EXPECT_EQ(column(descending, 2), (QStringList{"3", "6", "8", "2", "7", "5", "4", "9"}));
}

TEST(SheetSort, AKeyOutsideTheSelectionOrdersByItsFirstColumnAndMovesNothingOutside)
{
    SheetModel sheet;
    const double values[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        sheet.setCellNumber(2 + i, 2, values[i]);
        sheet.setCellNumber(2 + i, 3, 10 * values[i]);
        sheet.setCellNumber(2 + i, 1, 100 + i);  // outside the range
    }
    // Key 1 is column A, outside B2:C4, so column B decides: 3, 1, 2 becomes 1, 2, 3 and the 30
    // beside the 3 ends in C4.
    ASSERT_TRUE(sheet.sortRange(2, 2, 4, 3, true, 1));
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("1"));
    EXPECT_EQ(sheet.cellText(4, 3), QStringLiteral("30"));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("100"));
    EXPECT_EQ(sheet.cellText(4, 1), QStringLiteral("102"));

    // By columns: row 2 orders the columns of B2:C4, descending.
    ASSERT_TRUE(sheet.sortRange(2, 2, 4, 3, false, -2));
    // Row 2 held 1 and 10 after the first sort, so the descending order swaps the two columns.
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("10"));
    EXPECT_EQ(sheet.cellText(2, 3), QStringLiteral("1"));
}

TEST(SheetClipboard, OtherProgramsTextIsTypedInCellByCell)
{
    SheetModel sheet;
    sheet.setActiveCell(2, 2);
    QMimeData data;
    // Tabs part the cells and line breaks the rows, but the quoted tab belongs to its cell.
    // Figures are read in Italian notation, and the formula is taken as typed: B3 is not shifted
    // to the place of pasting.
    data.setText(QStringLiteral("Cliente\tImporto\r\nRossi\t1.234,50\r\n\"Bianchi\tS.p.A.\"\t-3\r\nVerdi\t=B3*2\r\n"));
    ASSERT_TRUE(sheet.paste(data));
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("Cliente"));
    EXPECT_EQ(sheet.cellValue(3, 3).number, 1234.5);
    EXPECT_EQ(sheet.cellText(4, 2), QStringLiteral("Bianchi\tS.p.A."));
    EXPECT_EQ(sheet.cellText(4, 3), QStringLiteral("-3"));
    EXPECT_EQ(sheet.cellFormula(5, 3), QStringLiteral("B3*2"));
    EXPECT_EQ(sheet.lastUsedRow(), 5) << "the closing line break adds no row";
    EXPECT_EQ(sheet.selectionReference(), QStringLiteral("B2:C5"));
}

TEST(SheetClipboard, OurOwnFormatKeepsFormulasAndFormatsAndMovesRelativeReferences)
{
    SheetModel sheet;
    sheet.setCellNumber(1, 1, 2);
    sheet.setCellNumber(2, 1, 3);
    sheet.setCellFormula(1, 2, QStringLiteral("A1*$A$2"));
    sheet.selectRange(1, 2, 1, 2);
    sheet.setSelectionNumberFormat(QStringLiteral("0,00"));
    sheet.selectRange(1, 1, 1, 2);
    // The caller owns the returned data. Its plain text holds the results as shown, here 2 * 3 = 6
    // as 6,00, while pasting it back into a sheet restores the formula.
    std::unique_ptr<QMimeData> copied(sheet.copySelection());
    EXPECT_EQ(copied->text(), QStringLiteral("2\t6,00\n"));

    // Pasting at A2 replaces the 3 with 2, which $A$2 in both formulas reads, so B1 and B2 each
    // give 2 * 2 = 4.
    sheet.setActiveCell(2, 1);
    ASSERT_TRUE(sheet.paste(*copied));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("2"));
    EXPECT_EQ(sheet.cellFormula(2, 2), QStringLiteral("A2*$A$2"));
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("4,00"));
    EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("4,00")) << "B1 reads the pasted A2";
}

TEST(SheetLimits, OperationsOutsideTheSheetFailWithoutThrowing)
{
    SheetModel sheet;
    EXPECT_TRUE(sheet.setCellNumber(MaxRows, MaxColumns, 1));
    EXPECT_EQ(sheet.lastUsedColumn(), MaxColumns);
    EXPECT_FALSE(sheet.setCellNumber(MaxRows + 1, 1, 1));
    EXPECT_FALSE(sheet.setCellText(1, 0, QStringLiteral("x")));
    EXPECT_FALSE(sheet.selectRange(1, 1, 1, MaxColumns + 1));
    // Each of these values lies outside what its setter accepts: a width of 0, a height of 32001,
    // a sort key of 0, an insert mode above 4, a slash in the sheet's name.
    EXPECT_FALSE(sheet.setColumnWidths(1, 1, 0, false));
    EXPECT_FALSE(sheet.setRowHeights(1, 1, 32001, false));
    EXPECT_FALSE(sheet.sortRange(1, 1, 2, 2, true, 0));
    EXPECT_FALSE(sheet.insertCells(5));
    EXPECT_FALSE(sheet.setSheetName(QStringLiteral("a/b")));
    EXPECT_FALSE(sheet.setSelectionAlignment(9, false, 2, 0));
    // The one cell is the number put in the last corner; the refused calls have created none.
    EXPECT_EQ(sheet.cells().size(), 1u);
}

} // namespace
