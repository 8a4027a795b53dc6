/*
 * Checks the way from typed text or a stored number to what a cell shows, with the Italian point
 * for thousands and comma for decimals. enterCellText interprets its text, setCellText stores it
 * as given, and cellText shows a number through the cell's format. The selection tests call
 * selectRange first, because the format and alignment setters act on the current selection.
 */
#include "core/sheet/SheetModel.h"
#include "core/sheet/SheetNumberText.h"

#include <gtest/gtest.h>

using namespace sheet;

namespace {

TEST(SheetTyping, ItalianNumbersBecomeNumbersAndEverythingElseStaysText)
{
    struct Case {
        const char* typed;
        bool number;
        double value;
        const char* shown;
    };
    // A point counts as a separator only where it splits off groups of three digits: "1.000" is
    // 1000, while "1.5" and "12.34.567" stay text.
    const Case cases[] = {
        {"1.234,50", true, 1234.5, "1.234,50"},
        {"-3", true, -3, "-3"},
        {"12,5", true, 12.5, "12,5"},
        {"1.000", true, 1000, "1.000"},
        {"+7", true, 7, "7"},
        {",5", true, 0.5, "0,5"},
        {"1.5", false, 0, "1.5"},
        {"1,2,3", false, 0, "1,2,3"},
        {"12.34.567", false, 0, "12.34.567"},
        {"00012", true, 12, "12"},
        {"abc", false, 0, "abc"},
        {"1e5", false, 0, "1e5"},
        {"=", false, 0, "="},
        {" 42 ", true, 42, "42"},
    };
    for (const Case& c : cases) {
        SheetModel sheet;
        ASSERT_TRUE(sheet.enterCellText(1, 1, QString::fromUtf8(c.typed))) << c.typed;
        const CellValue value = sheet.cellValue(1, 1);
        EXPECT_EQ(value.kind == CellValue::Kind::Number, c.number) << c.typed;
        if (c.number) {
            EXPECT_DOUBLE_EQ(value.number, c.value) << c.typed;
        }
        // The typed look has to survive: the general format would show 1234.5 as "1234,5", so
        // entering "1.234,50" must also give the cell a format with points and two decimals.
        EXPECT_EQ(sheet.cellText(1, 1), QString::fromUtf8(c.shown)) << c.typed;
    }
}

TEST(SheetTyping, ReportsWriteTextsAsTheyAre)
{
    SheetModel sheet;
    sheet.setCellText(1, 1, QStringLiteral("00012"));
    EXPECT_EQ(sheet.cellValue(1, 1).kind, CellValue::Kind::Text);
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("00012"));
    sheet.setCellText(1, 1, QString());
    EXPECT_EQ(sheet.cellAt(1, 1), nullptr) << "an emptied cell without a format takes no memory";
    EXPECT_EQ(sheet.lastUsedRow(), 0);
}

TEST(SheetNumberFormats, FormatsShowNumbersTheItalianWay)
{
    struct Case {
        double value;
        const char* format;
        const char* shown;
    };
    // Halves round away from zero on the decimal value: 2.675 is held in binary as slightly less,
    // yet must show 2,68. A negative that rounds to zero loses its sign, as -0.004 does. The
    // general format keeps 15 significant digits, which turns 0.1 + 0.2 into 0,3.
    const Case cases[] = {
        {1234.5, "#.##0,00", "1.234,50"},
        {-1234.5, "#.##0,00", "-1.234,50"},
        {-0.004, "#.##0,00", "0,00"},
        {1234567.891, "###.##0,00", "1.234.567,89"},
        {1234.5, "#.###", "1.235"},
        {0, "#.###", ""},
        {2.675, "0,00", "2,68"},
        {0.5, "0,0", "0,5"},
        {12, "0,000", "12,000"},
        {1350.5, "general", "1350,5"},
        {-1350.5, "general", "-1350,5"},
        {1234567890123456789.0, "general", "1,23456789012346E+18"},
        {0.1 + 0.2, "general", "0,3"},
        {0.00001, "general", "1E-05"},
        {100, "General", "100"},
        {12.5, "#", "13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numberText(c.value, QString::fromUtf8(c.format)), QString::fromUtf8(c.shown)) << c.value << " " << c.format;
}

TEST(SheetNumberFormats, SelectionFormatsApplyToTheSelectionAndUnknownOnesAreRefused)
{
    SheetModel sheet;
    sheet.setCellNumber(2, 2, 1234.5);
    sheet.setCellNumber(3, 2, 7);
    sheet.selectRange(2, 2, 3, 2);
    EXPECT_TRUE(sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00")));
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(sheet.cellText(3, 2), QStringLiteral("7,00"));
    EXPECT_EQ(sheet.selectionNumberFormat(), QStringLiteral("#.##0,00"));
    for (const char* bad : {"abc", "#,##0.00;[Red]", "0%", "dd/mm/yyyy", "0,0,0"})
        EXPECT_FALSE(sheet.setSelectionNumberFormat(QString::fromUtf8(bad))) << bad;
    // A refused format must leave the one already set in place.
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(fileNumberFormat(QStringLiteral("#.##0,00")), QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheetNumberFormat(QStringLiteral("#,##0.00")), QStringLiteral("#.##0,00"));
    EXPECT_EQ(sheetNumberFormat(QStringLiteral("0.00%")), GeneralFormat);
}

TEST(SheetNumberFormats, WholeColumnsKeepTheirFormatForCellsFilledLater)
{
    SheetModel sheet;
    // Rows 1 to MaxRows make a whole column. The format must be remembered for cells that do not
    // exist yet, so that the number put in row 500 afterwards picks it up.
    sheet.selectRange(1, 3, MaxRows, 3);
    ASSERT_TRUE(sheet.setSelectionNumberFormat(QStringLiteral("0,00")));
    sheet.setCellNumber(500, 3, 2);
    EXPECT_EQ(sheet.cellText(500, 3), QStringLiteral("2,00"));
    EXPECT_EQ(sheet.lastUsedRow(), 500) << "formatting whole columns fills no cells";
}

} // namespace

namespace {

TEST(SheetTextRun, TextsRunOnOverEmptyCellsAndCentreAcrossTheirOwnSpan)
{
    SheetModel sheet;
    sheet.setCellText(1, 1, QStringLiteral("lungo"));
    sheet.setCellText(1, 4, QStringLiteral("ferma"));
    sheet.setCellNumber(2, 1, 5);
    sheet.setCellText(3, 1, QStringLiteral("titolo"));
    // Columns 2 and 3 are empty but take the alignment too; they bound the centred span at column
    // 3 even though the limit passed below is 10.
    sheet.selectRange(3, 1, 3, 3);
    sheet.setSelectionAlignment(Align::CentreAcross, false, VAlign::Bottom, 0);
    EXPECT_EQ(sheet.textRunEnd(1, 1, 10), 3) << "up to the next filled cell";
    EXPECT_EQ(sheet.textRunEnd(1, 1, 2), 2) << "never past the limit";
    EXPECT_EQ(sheet.textRunEnd(2, 1, 10), 1) << "numbers stand right, in their cell";
    EXPECT_EQ(sheet.textRunEnd(3, 1, 10), 3) << "centred across the selected cells only";
    EXPECT_EQ(sheet.shownAlignment(2, 1), Align::Right);
    EXPECT_EQ(sheet.shownAlignment(1, 1), Align::Left);
}

} // namespace
