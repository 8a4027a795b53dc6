/*
 * Runs two commands on a SheetModel: one puts a sum formula beside the selection, the other looks
 * cell texts up in the account archive and writes balances beside them. Both write through the
 * model's setters and take a false return to mean that the cell could not be written.
 */
#include "core/sheet/SheetCommands.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/StatusReport.h"
#include "core/isam/Isam.h"
#include "core/sheet/SheetModel.h"

namespace sheet {

namespace {

const QString BalanceFormat = QStringLiteral("###.##0,00");

} // namespace

AutoSumOutcome AutoSumSelection(SheetModel& sheet)
{
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (!sheet.selectionBounds(0, row1, col1, row2, col2))
        return AutoSumOutcome::Refused;
    if (row1 == row2 && col1 == col2)
        return AutoSumOutcome::Refused;
    const QString formula = QStringLiteral("Sum(") + sheet.selectionReference() + u')';
    // With row 2, columns 2 to 4 selected, row1 equals row2 and the formula goes to column 5.
    if (row1 == row2)
        return sheet.setCellFormula(row1, col2 + 1, formula) ? AutoSumOutcome::Written : AutoSumOutcome::Refused;
    if (col1 == col2)
        return sheet.setCellFormula(row2 + 1, col1, formula) ? AutoSumOutcome::Written : AutoSumOutcome::Refused;
    return AutoSumOutcome::Nothing;
}

bool WriteAccountBalances(SheetModel& sheet)
{
    // The bounds are read once, before any write, so a balance placed past the old last column is
    // not looked up.
    const int lastCol = sheet.lastUsedColumn();
    const int lastRow = sheet.lastUsedRow();
    bool written = false;
    QString indexKey, code;
    for (int row = 1; row <= lastRow; ++row) {
        for (int col = 1; col <= lastCol; ++col) {
            const QString text = sheet.cellText(row, col);
            if (text.isEmpty())
                continue;
            LastArchiveStatus =
                VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, text, indexKey, code, AccountArchive.Read);
            if (LastArchiveStatus != ArchiveStatus::Ok)
                continue;
            if (!sheet.setCellNumber(row, col + 1, AccountArchive.Read.ClosingBalance))
                continue;
            // The format setter works on the selection, so the cell has to become the selection
            // first; the former selection is lost.
            sheet.setActiveCell(row, col + 1);
            sheet.setSelectionNumberFormat(BalanceFormat);
            written = true;
        }
    }
    return written;
}

} // namespace sheet
