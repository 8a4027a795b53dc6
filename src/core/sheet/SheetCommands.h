#pragma once

namespace sheet {

class SheetModel;

// What "Somma automatica" did with the selection.
enum class AutoSumOutcome {
    Written,  // a sum of the selected row or column went just after it
    Refused,  // a single cell, or no room after the selection: the user hears a beep
    Nothing,  // a block of several rows and columns
};

// "Somma automatica": a selected row gets "Sum(<selection>)" in the cell just right of it, a
// selected column in the cell just below it.
AutoSumOutcome AutoSumSelection(SheetModel& sheet);

// "Aggiorna dati": every cell of the used area whose text is an account's name in the chosen
// year's chart gets that account's balance written in the cell to its right, with two decimals
// and thousands points; the cursor ends on the last balance written. The written balances are
// scanned like any other text. Each lookup's status goes to LastArchiveStatus unreported: a failed
// lookup is a cell that names no account. True when a balance was written.
bool WriteAccountBalances(SheetModel& sheet);

} // namespace sheet
