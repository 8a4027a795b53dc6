/*
 * Runs a report into a newly opened spreadsheet window and leaves the result on screen or hands it
 * to the external spreadsheet program. RunSheetReport drives the sequence, and the parameter
 * record decides between the two ways. The window is looked up again after each step that may
 * create or destroy it.
 */
#include "core/sheet/windows/ReportSheet.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/records/ParameterRecord.h"
#include "core/sheet/SheetExport.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/frame/WindowHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

namespace {

const QString SpreadsheetWindowName = QStringLiteral("Foglio");

bool toExternalProgram()
{
    return ParameterArchive.Read.ReportsToExternalSpreadsheet == 1;
}

// The frame of the window in the main window's area, or the window itself.
QWidget* frameOf(Foglio* window)
{
    // Closing, hiding and minimising must act on the frame, or an empty frame would stay in the
    // main window's area. Without such a parent the cast gives null and the window serves as its
    // own frame.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return frame ? static_cast<QWidget*>(frame) : window;
}

// Closes the open spreadsheet window through its close question; false when the user keeps it.
bool closeSpreadsheetWindow()
{
    Foglio* window = SpreadsheetWindow();
    if (!window)
        return true;
    if (!frameOf(window)->close())
        return false;
    // The closed window goes now, so that the report gets a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

void showSpreadsheetWindow(Foglio* window)
{
    // Undoes both steps of HideSpreadsheetForExport, the hiding and the minimising.
    QWidget* frame = frameOf(window);
    frame->showNormal();
    window->show();
}

} // namespace

void HideSpreadsheetForExport()
{
    if (!SpreadsheetWindow())
        ShowProgramWindowAsChild(SpreadsheetWindowName);
    // Asked again, because the call above may just have created the window; it is still null if
    // that failed.
    Foglio* window = SpreadsheetWindow();
    if (!window)
        return;
    QWidget* frame = frameOf(window);
    frame->showMinimized();
    frame->hide();
    QCoreApplication::processEvents();
}

bool ExportReportSheetToExcel()
{
    Foglio* window = SpreadsheetWindow();
    if (!window)
        return false;
    const QString folder = DataPath + QStringLiteral("Temp");
    const QString path = folder + QStringLiteral("/Foglio1.xlsx");
    // The conditions run in order and stop at the first failure, so the program is never started
    // on a file that was not written.
    if (!own_files::makeFolder(folder) || !sheet::saveWorkbook(window->book()->sheet(), path)
        || !sheet::StartSpreadsheetProgram(path)) {
        showSpreadsheetWindow(window);
        return false;
    }
    frameOf(window)->close();
    return true;
}

bool RunSheetReport(const SheetReport& report)
{
    if (!closeSpreadsheetWindow())
        return false;
    const bool external = toExternalProgram();
    if (external)
        HideSpreadsheetForExport();
    else
        ShowProgramWindowAsChild(SpreadsheetWindowName);
    Foglio* window = SpreadsheetWindow();
    if (!window)
        return false;
    sheet::SheetModel& sheet = window->book()->sheet();
    if (report.fill)
        report.fill(sheet);
    const int lastRow = sheet.lastUsedRow();
    // With fittedColumns 3 and eight columns filled, columns 1 to 3 are fitted; with 0, columns 1
    // to 8. An empty sheet skips the fitting.
    const int lastCol = report.fittedColumns > 0 ? report.fittedColumns : sheet.lastUsedColumn();
    if (lastRow > 0 && lastCol > 0)
        sheet.autoFitColumnWidths(1, 1, lastRow, lastCol, true);
    if (report.cursorOnFirstCell) {
        sheet.setActiveCell(1, 1);
        sheet.selectRange(1, 1, 1, 1);
    }
    // The result is not needed: after a failed export the window shows the report, so the report
    // still counts as done.
    if (external)
        ExportReportSheetToExcel();
    return true;
}
