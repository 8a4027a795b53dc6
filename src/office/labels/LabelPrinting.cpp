/*
 * Draws label sheets on a print control, as a bordered preview of one sheet or as a print run over
 * as many sheets as the labels need. Both set up the page, start the document, fill one table per
 * sheet and end the document, in that order. The two print functions differ only in where the
 * texts come from: printSheets asks a callback for the text of each label by its number.
 */
#include "office/labels/LabelPrinting.h"

#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PrintControl.h"
#include "core/print/PrinterPort.h"
#include "office/labels/LabelNames.h"

#include <cmath>
#include <new>

namespace {

constexpr int UserPaperSize = 256;
constexpr double TwipsPerPoint = 20;

// Twips as the table keeps them: fixed point with four decimals.
double fixedTwips(double millimetres)
{
    // Width and height have one decimal, so their exact product with 56.7 has at most two;
    // rounding to four removes only the binary error. 63.5 mm gives 3600.45.
    return std::round(millimetres * TwipsPerMillimetre * 10000) / 10000;
}

void setUpPage(PrintControl& control, const LabelLayout& layout)
{
    control.setDocumentFontName(layout.font.name);
    control.setDocumentFontSize(layout.font.pointSize);
    control.setDocumentFontBold(layout.font.bold);
    control.setDocumentFontItalic(layout.font.italic);
    control.setDocumentFontStrikethru(layout.font.strikeout);
    control.setDocumentFontUnderline(layout.font.underline);
    // Only a custom height is marked as a user size, but the height in twips is set for each
    // paper.
    control.setPaperSizeCode(layout.paper == LabelLayout::CustomHeight ? UserPaperSize : 0);
    control.setPaperHeight(LabelPaperHeight(layout));
    // The width is not part of the layout: it comes from the current printer in points and is
    // converted to twips.
    control.setPaperWidth(CurrentPrinterPort().paperWidth() * TwipsPerPoint);
    control.setLeftMargin(layout.leftMargin * TwipsPerMillimetre);
    control.setTopMargin(layout.topMargin * TwipsPerMillimetre);
    control.setBottomMargin(0);
}

void startSheet(PrintControl& control, const LabelLayout& layout)
{
    control.startTable();
    control.setTableColumns(layout.columns);
    control.setTableRows(layout.rows);
    control.setTableColumnWidth(fixedTwips(layout.width));
    control.setTableRowHeight(fixedTwips(layout.height));
    control.setTableAlignment(layout.alignment);
}

// Labels 1 to `count`, each taking the text `textOf` gives it, row by row from the top-left
// label, a new sheet whenever one is full; no page follows the last label.
void printSheets(PrintControl& control, const LabelLayout& layout, int count, const std::function<QString(int)>& textOf)
{
    // The preview switches preview mode and borders on, so a run sets both back for itself.
    control.setPreviewMode(false);
    control.setTableBorder(PageTable::NoBorder);
    setUpPage(control, layout);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    int label = 0;
    // With 3 columns and 8 rows, 30 labels fill 24 cells, start a new page and fill 6 more.
    // Exactly 24 labels end the loop with no new page. The label count is tested in both inner
    // loops, so the last sheet may stay partly empty.
    while (label < count) {
        startSheet(control, layout);
        for (int row = 1; row <= layout.rows && label < count; ++row)
            for (int column = 1; column <= layout.columns && label < count; ++column)
                control.setTableCellText(row, column, textOf(++label));
        control.endTable();
        if (label < count)
            control.setDocumentAction(PrintControl::ActionNewPage);
    }
    control.setDocumentAction(PrintControl::ActionEndDocument);
}

} // namespace

float LabelPaperHeight(const LabelLayout& layout)
{
    // An inch is 1440 twips, so 11 inches are 15840 and 12 are 17280. A4 and NoPaper share the
    // default of 297 mm.
    switch (layout.paper) {
    case LabelLayout::Inches11:
        return 15840;
    case LabelLayout::Inches12:
        return 17280;
    case LabelLayout::CustomHeight:
        return float(layout.customHeight * TwipsPerMillimetre);
    default:
        return float(297 * TwipsPerMillimetre);
    }
}

void DrawLabelPreview(PrintControl& control, const LabelLayout& layout)
{
    control.setPreviewMode(true);
    setUpPage(control, layout);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    startSheet(control, layout);
    const QString text = FreeLabelText(layout);
    for (int row = 1; row <= layout.rows; ++row)
        for (int column = 1; column <= layout.columns; ++column)
            control.setTableCellText(row, column, text);
    control.setTableBorder(PageTable::AllBorders);
    control.endTable();
    control.setDocumentAction(PrintControl::ActionEndDocument);
}

bool PrintFreeTextLabels(PrintControl& control, const LabelLayout& layout, int total)
{
    if (!control.choosePrinterDialog())
        return false;
    ShowHourglassPointer();
    const QString text = FreeLabelText(layout);
    // The callback ignores the label number, as every label has the same text.
    printSheets(control, layout, total, [&](int) { return text; });
    ShowArrowPointer();
    return true;
}

bool PrintAddressLabels(PrintControl& control, const LabelLayout& layout, const QStringList& codes, int copies,
                        const std::function<void(const std::vector<QString>&)>& built)
{
    if (!control.choosePrinterDialog())
        return false;
    ShowHourglassPointer();
    try {
        const std::vector<QString> texts = BuildAddressLabelTexts(codes, copies);
        if (built)
            built(texts);
        // Labels are numbered from 1 and the vector from 0. The texts outlive the call, so the
        // callback can refer to them.
        printSheets(control, layout, int(texts.size()), [&](int label) { return texts[std::size_t(label - 1)]; });
    } catch (const std::bad_alloc&) {
        ShowArrowPointer();
        ShowMessage(QStringLiteral("Impossibile completare la stampa."), MessageStyle::Exclamation, QString());
        // True even though the run failed, since false is kept for a cancelled dialog.
        return true;
    }
    ShowArrowPointer();
    return true;
}
