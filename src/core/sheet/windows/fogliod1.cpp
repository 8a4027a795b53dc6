/*
 * Shows one size of the selection and writes it back to all the selected rows or columns on
 * confirm. The constructor copies SheetSizeDialogMode into m_mode, so the variable must be set
 * before the dialog is built; label, title, value shown and the setter called all follow from that
 * copy.
 */
#include "core/sheet/windows/fogliod1.h"

#include "core/messages/ShowMessage.h"
#include "core/sheet/SheetModel.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/sheet/windows/SpreadsheetCommands.h"

#include <QLabel>

#include <cmath>

fogliod1::fogliod1()
    : SheetDialog({240, 840, 1215, 375}, {1575, 840, 1215, 375}),
      Label1(MakeControlAt<QLabel>(this, "Label1", {240, 270, 1095, 285})),
      text1(MakeControlAt<NumericEdit>(this, "text1", {1455, 240, 1335, 315})),
      m_mode(SheetSizeDialogMode)
{
    text1->setDecimals(2);
    text1->setIntegerDigits(9);
    const bool rows = m_mode == 1;
    Label1->setText(rows ? QStringLiteral(" Altezza") : QStringLiteral("Larghezza"));
    // With several rows or columns selected the field shows the size of the first one only;
    // without a sheet or a selection it is not filled.
    int row1 = 1, col1 = 1, row2 = 1, col2 = 1;
    if (sheet::SheetModel* sheet = openSheet(); sheet && sheet->selectionBounds(0, row1, col1, row2, col2))
        text1->setText(QString::number(rows ? sheet->rowHeightAt(row1) : sheet->columnWidthAt(col1)));
    text1->selectAll();
    text1->setFocus();
    applyDesign({.title = rows ? QStringLiteral("Altezza riga") : QStringLiteral("Larghezza colonna"),
                 .size = TwipsRect{0, 0, 3030, 1560},
                 .fixedSize = true});
}

// A size of zero or less is one the sheet cannot take: the sheet stays as it was.
bool fogliod1::confirm()
{
    sheet::SheetModel* sheet = openSheet();
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (!sheet || !sheet->selectionBounds(0, row1, col1, row2, col2))
        return true;
    // The cap comes before the conversion to int, so a figure that is too large becomes MaxSize
    // and is not refused. Rounding comes before the test below: 0.4 becomes 0 and is refused, 0.5
    // becomes 1 and is taken.
    const int size = int(std::round(std::min(text1->EditNumericValue(), double(sheet::MaxSize))));
    if (size <= 0) {
        ShowMessage(QStringLiteral("Indicare un valore maggiore di zero"), MessageStyle::Exclamation, QString());
        return false;
    }
    // The selection's bounds were read again above, so the size goes to what is selected at
    // confirm. A mode other than 1 or 2 changes nothing.
    if (m_mode == 1)
        sheetChanged(sheet->setRowHeights(row1, row2, size, false));
    else if (m_mode == 2)
        sheetChanged(sheet->setColumnWidths(col1, col2, size, false));
    return true;
}
