/*
 * Checks formulas from parsing to the text shown, through SheetModel and, for moving columns,
 * through Formula directly. Two notations meet here. setCellFormula takes the stored one, with
 * commas between arguments, a decimal point and no equals sign; enterCellText takes the typed one,
 * with an equals sign, semicolons and a decimal comma. Results and error names are shown in
 * Italian form. Further tests cover which cells are recomputed after a change, cycles, very long
 * chains and the limits on depth and length.
 */
#include "core/sheet/Formula.h"
#include "core/sheet/SheetModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sheet;

namespace {

struct FormulaCase {
    const char* formula;  // stored in C1, with A1 = 10, A2 = 4, A3 = "testo", B1 = 2,5 (typed)
    const char* shown;
};

class SheetFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(SheetFormulaTest, FormulaShowsItsResult)
{
    SheetModel sheet;
    // The text in A3 is skipped inside ranges, so SUM(A1:A3) is 14 and COUNT(A1:A3) is 2, but used
    // directly in A3+1 it gives #VALORE!. Column D stays empty: D9 counts as 0 in a sum, while
    // AVERAGE(D1:D5) has no figures to divide by.
    sheet.setCellNumber(1, 1, 10);
    sheet.setCellNumber(2, 1, 4);
    sheet.setCellText(3, 1, QStringLiteral("testo"));
    ASSERT_TRUE(sheet.enterCellText(1, 2, QStringLiteral("2,5")));
    ASSERT_TRUE(sheet.setCellFormula(1, 3, QString::fromUtf8(GetParam().formula))) << GetParam().formula;
    EXPECT_EQ(sheet.cellText(1, 3), QString::fromUtf8(GetParam().shown)) << GetParam().formula;
}

// Some results depend on precedence. The minus sign binds tighter than the power, so -2^2 is 4,
// and so does the percent sign, so 2^200% is 2^2 = 4. Percent signs may be repeated: 10%% is
// 0,001. ROUND takes halves away from zero, -2.5 to -3, and gives 2,68 for 2.675 although the
// nearest binary number is slightly smaller. Texts compare without regard to case, and IF without
// a third argument gives FALSO.
INSTANTIATE_TEST_SUITE_P(Formulas, SheetFormulaTest,
    ::testing::Values(FormulaCase{"A1+A2*2", "18"}, FormulaCase{"(A1+A2)*2", "28"}, FormulaCase{"Sum(A1:A3)", "14"},
        FormulaCase{"sum(A1:A3)+B1", "16,5"}, FormulaCase{"SUM(A1:A3,B1)", "16,5"}, FormulaCase{"$A$1/$A$2", "2,5"},
        FormulaCase{"A1/0", "#DIV/0!"}, FormulaCase{"A1/(A2-4)", "#DIV/0!"}, FormulaCase{"AVERAGE(A1:A2)", "7"},
        FormulaCase{"AVERAGE(D1:D5)", "#DIV/0!"}, FormulaCase{"COUNT(A1:A3)", "2"}, FormulaCase{"MIN(A1:B1)", "2,5"},
        FormulaCase{"MAX(A1:A3)", "10"}, FormulaCase{"ROUND(2.675,2)", "2,68"}, FormulaCase{"ROUND(-2.5,0)", "-3"},
        FormulaCase{"ROUND(1234,-2)", "1200"}, FormulaCase{"ABS(A2-A1)", "6"}, FormulaCase{"IF(A1>A2,\"sì\",\"no\")", "sì"},
        FormulaCase{"IF(A1<A2,1)", "FALSO"}, FormulaCase{"A1>=10", "VERO"}, FormulaCase{"A3=\"TESTO\"", "VERO"},
        FormulaCase{"A3<>\"x\"", "VERO"}, FormulaCase{"A1&\" pezzi\"", "10 pezzi"}, FormulaCase{"B1&A3", "2,5testo"},
        FormulaCase{"2^10", "1024"}, FormulaCase{"-2^2", "4"}, FormulaCase{"A3+1", "#VALORE!"},
        FormulaCase{"A1+D9", "10"}, FormulaCase{"PIPPO(1)", "#NOME?"}, FormulaCase{"pippo+1", "#NOME?"},
        FormulaCase{"0.1+0.2", "0,3"}, FormulaCase{"1/3", "0,333333333333333"}, FormulaCase{"A1:A2", "#VALORE!"},
        FormulaCase{"#REF!+1", "#RIF!"}, FormulaCase{"SUM(A1:A2)/COUNT(A1:A2)", "7"},
        FormulaCase{"A1*22%", "2,2"}, FormulaCase{"-5%", "-0,05"}, FormulaCase{"A1%%", "0,001"},
        FormulaCase{"2^200%", "4"}, FormulaCase{"A3%", "#VALORE!"}));

TEST(SheetFormula, TextsThatAreNoFormulaAreRefused)
{
    SheetModel sheet;
    sheet.setCellNumber(1, 1, 5);
    // Incomplete, unbalanced or misplaced parts fail in parsing, and so does an empty text. This
    // differs from a formula that parses but cannot be computed, such as PIPPO(1), which is stored
    // and shows an error.
    for (const char* bad : {"1+", "SUM(A1", "A1)", "\"open", "1 2", "2A", "A1:B", "", "%5"})
        EXPECT_FALSE(sheet.setCellFormula(1, 1, QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("5")) << "a refused formula leaves the cell as it was";
    // A typed text beginning with an equals sign is not kept as plain text when it fails to parse.
    EXPECT_FALSE(sheet.enterCellText(1, 1, QStringLiteral("=SUM(A2;")));
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("5"));
}

TEST(SheetFormula, TypedFormulasUseSemicolonsAndCommasAndKeepThemForEditing)
{
    SheetModel sheet;
    sheet.setCellNumber(1, 1, 1);
    // One formula has three forms: the stored text keeps the typed capitals and blanks but uses
    // comma and point, the edit text returns to the typed notation, and the file text also puts
    // the function name in capitals. Its value is (1 + 1.5) * 1 = 2.5.
    ASSERT_TRUE(sheet.enterCellText(2, 1, QStringLiteral("=Sum(A1;1,5) * $A$1")));
    EXPECT_EQ(sheet.cellFormula(2, 1), QStringLiteral("Sum(A1,1.5) * $A$1"));
    EXPECT_EQ(sheet.cellEditText(2, 1), QStringLiteral("=Sum(A1;1,5) * $A$1"));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("2,5"));
    EXPECT_EQ(sheet.formulaAt(2, 1)->fileText(), QStringLiteral("SUM(A1,1.5) * $A$1"));
    ASSERT_TRUE(sheet.enterCellText(3, 1, QStringLiteral("=A2*22,5%")));
    // A2 holds 2.5, and 2.5 * 0.225 = 0.5625.
    EXPECT_EQ(sheet.cellText(3, 1), QStringLiteral("0,5625"));
    EXPECT_EQ(sheet.cellEditText(3, 1), QStringLiteral("=A2*22,5%"));
    EXPECT_EQ(sheet.formulaAt(3, 1)->fileText(), QStringLiteral("A2*22.5%"));

    // Functions typed under their Italian names take the names every workbook program reads.
    ASSERT_TRUE(sheet.enterCellText(4, 1,
        QStringLiteral("=Somma(A1:A3)+media(A1;A2)+CONTA.NUMERI(A1:A3)+arrotonda(0,125;2)+ASS(-1)+SE(A1>0;1;0)")));
    // The names are replaced on entry, so editing the cell shows SUM where Somma was typed.
    EXPECT_EQ(sheet.cellEditText(4, 1), QStringLiteral("=SUM(A1:A3)+AVERAGE(A1;A2)+COUNT(A1:A3)+ROUND(0,125;2)+ABS(-1)+IF(A1>0;1;0)"));
    // The parts are 4.0625 + 1.75 + 3 + 0.13 + 1 + 1 = 10.9425.
    EXPECT_EQ(sheet.cellText(4, 1), QStringLiteral("10,9425"));
    ASSERT_TRUE(sheet.enterCellText(5, 1, QStringLiteral("=se+1")));
    EXPECT_EQ(sheet.cellText(5, 1), QStringLiteral("#NOME?")) << "only a name before \"(\" is a function";
}

TEST(SheetFormula, ChangesRecomputeOnlyTheFormulasThatReadTheChangedCell)
{
    SheetModel sheet;
    sheet.setCellNumber(1, 1, 1);
    sheet.setCellNumber(1, 2, 1);
    sheet.setCellFormula(2, 1, QStringLiteral("A1*2"));      // reads A1
    sheet.setCellFormula(3, 1, QStringLiteral("A2+1"));      // reads A1 through A2
    sheet.setCellFormula(4, 1, QStringLiteral("SUM(A1:A3)"));  // a range holding A1
    sheet.setCellFormula(2, 2, QStringLiteral("B1*2"));      // reads B1 only

    // The spy is attached after the cells are filled, so it records just the signals of the one
    // change below.
    QSignalSpy changed(&sheet, &SheetModel::cellsChanged);
    sheet.setCellNumber(1, 1, 5);
    // A set leaves the order of the signals and any repeats out of the comparison. Only the first
    // cell of each range is taken; B2 must be missing.
    std::set<std::pair<int, int>> cells;
    for (const QList<QVariant>& signal : changed) {
        const auto range = signal.at(0).value<CellRange>();
        cells.insert({range.row1, range.col1});
    }
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("10"));
    EXPECT_EQ(sheet.cellText(3, 1), QStringLiteral("11"));
    // 5 + 10 + 11 = 26, so the sum was computed after both of the formulas it reads.
    EXPECT_EQ(sheet.cellText(4, 1), QStringLiteral("26"));
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("2"));
}

TEST(SheetFormula, CyclesShowAnErrorAndRecoverWhenBroken)
{
    SheetModel sheet;
    sheet.setCellFormula(1, 1, QStringLiteral("B1+1"));
    sheet.setCellFormula(1, 2, QStringLiteral("A1+1"));
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("#CICLO!"));
    EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("#CICLO!"));
    // The shortest cycle: a cell that reads itself.
    sheet.setCellFormula(1, 3, QStringLiteral("C1"));
    EXPECT_EQ(sheet.cellText(1, 3), QStringLiteral("#CICLO!"));
    sheet.setCellFormula(2, 1, QStringLiteral("SUM(A1:A3)"));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("#CICLO!")) << "a range that holds the cell itself";

    // A number in B1 breaks the cycle, and A1 recovers without being entered again: 5 + 1 = 6.
    sheet.setCellNumber(1, 2, 5);
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("6"));
    EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("5"));
}

TEST(SheetFormula, LongChainsComputeInEitherDirectionWithoutExhaustingTheStack)
{
    constexpr int Rows = 50000;
    SheetModel down;
    down.setCellNumber(1, 1, 1);
    for (int row = 2; row <= Rows; ++row)
        down.setCellFormula(row, 1, QStringLiteral("A%1+1").arg(row - 1));
    // The change runs through the whole column: 100 plus 49999 additions of 1 is 50099, or Rows +
    // 99. One nested call for each cell would go far too deep here.
    down.setCellNumber(1, 1, 100);
    EXPECT_EQ(down.cellText(Rows, 1), QString::number(Rows + 99));

    // Each row reads the one below it, which a file may hold: the whole chain computes when the
    // sheet is loaded, whatever the order.
    SheetModel up;
    for (int row = 1; row < Rows; ++row)
        up.placeLoadedCell(row, 1, Cell{}, QStringLiteral("A%1+1").arg(row + 1));
    up.placeLoadedCell(Rows, 1, Cell{Cell::Kind::Number, 0, 1, {}});
    // Called after the last cell is placed, since each formula reads a row that is placed after
    // it. The top cell then gives 1 + 49999 = 50000.
    up.finishLoading();
    EXPECT_EQ(up.cellText(1, 1), QString::number(Rows));
}

TEST(SheetFormula, DeepOrOverlongFormulasAreRefused)
{
    SheetModel sheet;
    // 150 nested brackets are too deep and 50 are not. The 5000 minus signs are refused for depth
    // as well, as their length is below that of the sum accepted further down.
    const QString nested = QString(150, u'(') + u'1' + QString(150, u')');
    EXPECT_FALSE(sheet.setCellFormula(1, 1, nested));
    EXPECT_FALSE(sheet.setCellFormula(1, 1, QString(5000, u'-') + u'1'));
    EXPECT_TRUE(sheet.setCellFormula(1, 1, QString(50, u'(') + u'1' + QString(50, u')')));
    QString sum = QStringLiteral("1");
    // The text grows by two characters from 1 to 8181, which holds 4091 ones. The twelve
    // characters added at the end make 8193, so the limit on length lies between those two.
    while (sum.size() < 8180)
        sum += QStringLiteral("+1");
    EXPECT_TRUE(sheet.setCellFormula(1, 2, sum));
    EXPECT_EQ(sheet.cellText(1, 2), QString::number(sum.count(u'1')));
    EXPECT_FALSE(sheet.setCellFormula(1, 3, sum + QStringLiteral("+1+1+1+1+1+1")));
}

} // namespace

namespace {

// Moving the references of one column to another: relative and absolute references and both ends
// of a range move; other columns, function names and texts stay as written.
TEST(SheetFormula, ColumnReferencesMoveToAnotherColumnAlone)
{
    // References are found as parsed parts, not as letters: the B in ABS, in AB4 and in the quoted
    // text stays. A moved reference is written anew in capitals, so b4 becomes C4, while Sum keeps
    // its spelling.
    const struct {
        const char* formula;
        const char* moved;
    } cases[] = {
        {"Sum(B1:B5)", "Sum(C1:C5)"},
        {"$B$2*B3", "$C$2*C3"},
        {"ABS(B2)", "ABS(C2)"},
        {"If(B2>0,\"Bilancio B\",A1)", "If(C2>0,\"Bilancio B\",A1)"},
        {"A1+B1:D1", "A1+C1:D1"},
        {"b4-AB4", "C4-AB4"},
    };
    for (const auto& c : cases) {
        std::optional<Formula> formula = Formula::parse(QString::fromUtf8(c.formula));
        ASSERT_TRUE(formula) << c.formula;
        // Columns count from 1, so 2 to 3 is B to C. The formula is changed in place.
        formula->moveColumnReferences(2, 3);
        EXPECT_EQ(formula->text(), QString::fromUtf8(c.moved)) << c.formula;
    }
}

} // namespace
