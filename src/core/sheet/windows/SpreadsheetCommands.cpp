/*
 * Binds the keys of the spreadsheet menu to closures that look up the spreadsheet window when they
 * run, so the bindings hold no window or sheet of their own. Direct changes pass through onSheet,
 * which sets the window's modified flag only when the change returns true. Dialog commands pass
 * through showDialog, which leaves the flag alone: fogliod1, fogliod2 and fogliod3 report their
 * changes through sheetChanged when they are confirmed.
 */
#include "core/sheet/windows/SpreadsheetCommands.h"

#include "core/contextmenus/ContextMenuCommands.h"
#include "core/sheet/SheetCommands.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/frame/WindowHooks.h"

#include <QApplication>

#include <functional>

using namespace sheet;

namespace {

// Runs a change of the sheet on the open spreadsheet window: a cell still being typed into counts
// first, and a change marks the sheet as modified.
void onSheet(const std::function<bool(SheetModel&)>& change)
{
    Foglio* window = SpreadsheetWindow();
    if (!window)
        return;
    window->book()->finishEditing();
    if (change(window->book()->sheet()))
        window->SheetModified = 1;
}

// Editing is finished before the dialog opens because the dialogs read the sheet and its selection
// while they are being built.
void showDialog(const QString& name)
{
    Foglio* window = SpreadsheetWindow();
    if (!window)
        return;
    window->book()->finishEditing();
    ShowProgramWindowModally(name);
}

} // namespace

void AutoSumSheetSelection()
{
    // Only Written counts as a change. Refused beeps and leaves the modified flag as it was, and
    // any other outcome does the same without a sound.
    onSheet([](SheetModel& sheet) {
        const AutoSumOutcome outcome = AutoSumSelection(sheet);
        if (outcome == AutoSumOutcome::Refused)
            QApplication::beep();
        return outcome == AutoSumOutcome::Written;
    });
}

void RefreshSheetAccountBalances()
{
    onSheet(WriteAccountBalances);
}

void RegisterSpreadsheetCommands()
{
    struct Command {
        const char* key;
        std::function<void()> run;
    };
    // The mode is captured by value at both levels, since these outer calls have long returned
    // when the menu runs the command.
    auto insert = [](int mode) { return [mode] { onSheet([mode](SheetModel& s) { return s.insertCells(mode); }); }; };
    auto remove = [](int mode) { return [mode] { onSheet([mode](SheetModel& s) { return s.deleteCells(mode); }); }; };
    auto sizeDialog = [](std::int16_t mode) {
        return [mode] {
            // The mode is set when the command runs, not here at registration: the two size
            // commands share one variable, and fogliod1 copies it in its constructor.
            SheetSizeDialogMode = mode;
            showDialog(QStringLiteral("fogliod1"));
        };
    };
    const Command commands[] = {
        {"pop3a", insert(1)},
        {"pop3b", insert(2)},
        {"pop3c", insert(3)},
        {"pop3d", insert(4)},
        {"pop3e", remove(1)},
        {"pop3f", remove(2)},
        {"pop3g", remove(3)},
        {"pop3h", remove(4)},
        {"pop3i", sizeDialog(1)},
        {"pop3l", sizeDialog(2)},
        {"pop3m",
         [] {
             // The bounds are read at the time of the command, so the fit covers cell 1,1 to the
             // last used one whatever is selected.
             onSheet([](SheetModel& s) {
                 const int lastCol = s.lastUsedColumn();
                 const int lastRow = s.lastUsedRow();
                 return s.autoFitColumnWidths(1, 1, lastRow, lastCol, true);
             });
         }},
        {"pop3n", [] { showDialog(QStringLiteral("fogliod2")); }},
        {"pop3o", [] { showDialog(QStringLiteral("fogliod3")); }},
        {"pop3p", AutoSumSheetSelection},
        {"pop3q", RefreshSheetAccountBalances},
        {"pop3r", [] { showDialog(QStringLiteral("FOGLIO2")); }},
    };
    for (const Command& command : commands)
        RegisterContextMenuCommand(QLatin1String(command.key), command.run);
}
