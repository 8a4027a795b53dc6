/*
 * Writes texts, numbers and formulas first, then styles them by selecting a range and calling
 * setters that work on the current selection, so each selectRange must stay ahead of the setters
 * meant for it. Cells are given row first, then column, both from 1: (2, 1) is A2 in the formulas.
 */
#include "support/SampleSheet.h"

#include "core/sheet/SheetModel.h"

using namespace sheet;

void FillSampleSheet(SheetModel& sheet)
{
    sheet.setSheetName(QStringLiteral("Bilancio 2024"));
    sheet.setCellText(1, 1, QStringLiteral("Conto àèìòù €"));
    sheet.setCellNumber(2, 1, 1234.5);
    sheet.setCellNumber(3, 1, -0.25);
    // 1234.5 plus -0.25, so 1234.25.
    sheet.setCellFormula(4, 1, QStringLiteral("Sum(A2:A3)"));
    sheet.setCellFormula(5, 1, QStringLiteral("A1&\" totale\""));
    sheet.setCellFormula(6, 1, QStringLiteral("A2/0"));
    // A2 holds 1234.5, which is above 1, so the absolute reference to A3 is taken: -0.25.
    sheet.setCellFormula(7, 1, QStringLiteral("IF(A2>1,$A$3,0)"));
    sheet.setCellText(8, 3, QStringLiteral("Titolo centrato"));
    sheet.selectRange(2, 1, 4, 1);
    sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    sheet.selectRange(1, 1, 1, 1);
    sheet.setSelectionFontStyle(QStringLiteral("Courier New"), 12, true, true, true, true, 0x0000FF, false, false);
    sheet.selectRange(2, 1, 2, 1);
    sheet.setSelectionFill(1, 0x00FFFF, 0);
    sheet.setSelectionBorder(-1, 1, 2, 6, 4, 0, -1, 4, 0xFF0000, 4, 0x00FF00);
    // A range of three cells, C8 to E8, with text only in the first.
    sheet.selectRange(8, 3, 8, 5);
    sheet.setSelectionAlignment(7, false, 2, 0);
    sheet.selectRange(5, 1, 5, 1);
    sheet.setSelectionAlignment(4, true, 1, 0);
    sheet.selectRange(10, 2, 10, 2);
    sheet.setSelectionFill(1, 0xC0C0C0, -1);  // an empty cell with a format only
    sheet.setColumnWidths(1, 1, 2400, false);
    sheet.setColumnWidths(3, 3, 1500, false);
    sheet.setRowHeights(1, 1, 400, false);
    sheet.setPrintHeaderText(QStringLiteral("&A - Ditta & figli &&"));
    sheet.setPrintFooterText(QStringLiteral("Pag. &P di &N"));
    sheet.setLandscapePrinting(true);
    sheet.setGridLinesPrinted(false);
    sheet.setGridLinesVisible(false);
    sheet.setZoomPercent(150);
}
