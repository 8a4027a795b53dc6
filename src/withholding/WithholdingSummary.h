#pragma once

#include "withholding/WithholdingPayees.h"

#include <vector>

namespace sheet {
class SheetModel;
}

// The yearly summary of withholding tax per payee in the spreadsheet: headings in row 1 (Arial 10
// bold), one row from row 3 on for each of `payees` (in their order) whose withholdings of the
// working year do not add up to exactly 0, with its personal data and its four totals, then the
// grand totals under a medium line in columns 9 to 12. Each payee's registrations are read through
// the supplier-and-date index; a code that is no supplier's or agent's in the chart gets no row.
// Opens and closes the withholding-tax archive. Returns the row of the grand totals, or -1 with
// the sheet left empty when the archive did not open or a read failed half-way (reported).
int FillWithholdingSummary(const std::vector<WithholdingPayee>& payees, sheet::SheetModel& sheet);
