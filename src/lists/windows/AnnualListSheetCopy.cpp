/*
 * Fills a report sheet with one list while the hourglass shows. The rows are captured by
 * reference, so they must stay alive until the report has run.
 */
#include "lists/windows/AnnualListSheetCopy.h"

#include "core/ScreenPointer.h"
#include "core/sheet/windows/ReportSheet.h"
#include "lists/AnnualListSheet.h"

bool CopyAnnualListToSheet(AnnualListKind kind, const AnnualList& rows)
{
    ShowHourglassPointer();
    const bool copied = RunSheetReport({.fill = [kind, &rows](sheet::SheetModel& sheet) { FillAnnualListSheet(kind, rows, sheet); },
                                        .fittedColumns = AnnualListSheetColumns});
    ShowArrowPointer();
    return copied;
}
