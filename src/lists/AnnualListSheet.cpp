/*
 * Copies a yearly list into a sheet as text, counting sheet rows and columns from 1 while the
 * list's cells count from 0.
 */
#include "lists/AnnualListSheet.h"

#include "core/sheet/SheetModel.h"
#include "core/text/ListText.h"
#include "lists/AnnualListTexts.h"

void FillAnnualListSheet(AnnualListKind kind, const AnnualList& rows, sheet::SheetModel& sheet)
{
    const std::vector<ListColumn>& columns = AnnualListColumns(kind);
    const int count = int(columns.size());
    for (int c = 0; c < count; ++c)
        sheet.setCellText(1, c + 1, QString::fromUtf8(columns[std::size_t(c)].header));
    int r = 2;
    for (const AnnualListRow& row : rows) {
        sheet.setCellText(r, 1, SingledAmpersands(row.cells.value(0)));
        // A row shorter than the headers gives empty texts here, as value() allows an index past
        // the end.
        for (int c = 1; c < count; ++c)
            sheet.setCellText(r, c + 1, row.cells.value(c));
        ++r;
    }
}
