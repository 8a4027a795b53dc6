#pragma once

#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "core/records/CompanyTableRecords.h"

#include <QString>

namespace sheet {
class SheetModel;
}

// The key of row `row` (1 to 999) of the custom balance scheme `name`: the row number in three
// digits followed by the name without leading and trailing blanks.
QString SchemeRowKey(int row, const QString& name);

enum class SchemeYear { Current, Previous };

// The total of a scheme row over the open chart `chart`: each item adds ("+") or subtracts ("-")
// the size of its account's period amount (member 56) to four decimals, whichever side that amount
// lies on, so that a scheme takes a credit balance such as its debts with "+"; any other sign adds
// nothing. An account the chart lacks is left out with a beep and a message naming the row (the
// previous year's message for that chart). `wholeEuros` rounds the total half up to whole euros.
FourDecimalAmount SumRowItems(ArchiveHandle chart, const CustomBalanceSchemeRecord& row, int rowNumber,
                              bool wholeEuros, SchemeYear year = SchemeYear::Current);

// Writes the scheme `name` of the open scheme archive `schemes` into one column of `sheet`, row n
// for scheme row n: the current year into column B, with the descriptions into column A, or the
// previous year into column C, whose formulas have every "B" turned into "C". A row gets its
// formula when it has one; otherwise its total over `chart`, or an empty cell when its
// description is empty. Rows the scheme lacks are passed over.
void WriteSchemeColumn(sheet::SheetModel& sheet, ArchiveHandle schemes, ArchiveHandle chart, const QString& name,
                       SchemeYear year, bool wholeEuros);
