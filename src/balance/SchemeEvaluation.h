#pragma once

#include "balance/PeriodAmounts.h"
#include "balance/SchemeStorage.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "core/records/CompanyTableRecords.h"

#include <QString>

#include <vector>

namespace sheet {
class SheetModel;
}

enum class SchemeYear { Current, Previous };

// The total of a scheme row: each item adds ("+") or subtracts ("-") the size of its account's
// period amount, whichever side that amount lies on, so that a scheme takes a credit balance such
// as its debts with "+"; any other sign adds nothing. An account the open chart `chart` lacks is
// left out with a beep and a message naming the row (the previous year's message for that
// chart). `wholeEuros` rounds the total half up to whole euros.
FourDecimalAmount SumRowItems(ArchiveHandle chart, const PeriodAmounts& amounts, const CustomBalanceSchemeRecord& row,
                              int rowNumber, bool wholeEuros, SchemeYear year = SchemeYear::Current);

// Writes the scheme `name` of the open scheme archive `schemes` into one column of `sheet`, row n
// for scheme row n: the current year into column B, with the descriptions into column A, or the
// previous year into column C, whose formulas read column C where the scheme's read column B. A
// row gets its formula when it has one; otherwise its total, or an empty cell when its description
// is empty. Rows the scheme lacks are passed over. Returns, for rows 0 to 999, whether the row
// has a formula.
std::vector<bool> WriteSchemeColumn(sheet::SheetModel& sheet, ArchiveHandle schemes, ArchiveHandle chart,
                                    const PeriodAmounts& amounts, const QString& name, SchemeYear year, bool wholeEuros);

// A scheme formula for the previous year's column: its references to column B name column C.
QString PreviousYearFormula(const QString& formula);
