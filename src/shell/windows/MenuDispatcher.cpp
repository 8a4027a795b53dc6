/*
 * Carries out menu commands by key and toolbar buttons by index. Each looks its entry up in a
 * table and switches on the entry's action, and both share the helpers for the notes and the
 * lone-window check. Windows are opened through RunStep or ShowWindowReportingFailure, so one that
 * fails to load is reported and the remaining steps still run.
 */
#include "shell/windows/MenuDispatcher.h"

#include "core/ScreenPointer.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "shell/ToolbarTable.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/ExitSequence.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/WindowRegistry.h"

#include <QMdiArea>

namespace {

using menu_table::Action;
using menu_table::Shown;

// True when the main window is the only visible window; otherwise the refusal is shown.
bool aloneOnScreen(const QString& refusal)
{
    // The main window is part of the count, so 1 means that nothing else is visible.
    if (VisibleWindowCount() <= 1)
        return true;
    Beep();
    ShowMessage(refusal, MessageStyle::Exclamation, QString());
    return false;
}

void showNotes()
{
    // The two layouts share the notes' handle and buffers: an open one comes forward instead.
    for (const QString& open : {QStringLiteral("NOTES"), QStringLiteral("NOTES2")}) {
        if (OpenWindow(open)) {
            RunStep([open] { ShowWindow(open, Shown::Child); });
            return;
        }
    }
    // An empty setting or "1" opens NOTES and "2" opens NOTES2; any other value opens neither.
    const QString layout = ParameterArchive.Read.NotesLayout;
    if (layout.isEmpty() || layout == QLatin1String("1"))
        RunStep([] { ShowWindow(QStringLiteral("NOTES"), Shown::Child); });
    if (layout == QLatin1String("2"))
        RunStep([] { ShowWindow(QStringLiteral("NOTES2"), Shown::Child); });
}

// Where the choice of another company reports the closes of the year's archives.
namespace position {
constexpr int CloseChart = 106;
constexpr int CloseCounters = 107;
constexpr int CloseYearStatus = 108;
} // namespace position

// The company list and the VAT codes stay open; the choice opens the new company's archives.
void chooseCompany()
{
    // Every close is a step of its own: if one fails, the others still run, the arrow returns and
    // the choice is still offered.
    RunStep(ShowHourglassPointer);
    RunStep([] { CloseArchive(ArchiveDefs::AccountArchive, position::CloseChart); });
    RunStep([] { CloseArchive(ArchiveDefs::CounterArchive, position::CloseCounters); });
    RunStep([] { CloseArchive(ArchiveDefs::YearStatusArchive, position::CloseYearStatus); });
    // The arrow comes back before the modal window opens, so the user doesn't choose under an
    // hourglass.
    RunStep(ShowArrowPointer);
    RunStep([] { ShowWindow(QStringLiteral("SCELTA"), Shown::Modal); });
}

// The desktop's calculator, whichever of the usual ones is installed.
void startCalculator()
{
    // Tried in this order; the first that starts ends the search, and the message appears only
    // when none does.
    for (const char* program : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}) {
        if (CurrentProgramLauncher().startProgram(QLatin1String(program), {}))
            return;
    }
    ShowMessage(QStringLiteral("Impossibile avviare la calcolatrice"), MessageStyle::Exclamation, QString());
}

} // namespace

void DispatchMenuCommand(const QString& key)
{
    const menu_table::Item* command = menu_table::FindCommand(key);
    if (!command) {
        ShowMessage(QStringLiteral("non identificato ") + key, MessageStyle::Information, QString());
        return;
    }
    // Checked before any action starts, so a refused command has changed nothing.
    if (command->guard != menu_table::Guard::None && !aloneOnScreen(menu_table::GuardMessage(*command)))
        return;

    const QString target = QString::fromUtf8(command->target);
    switch (command->action) {
    case Action::ShowWindow: ShowWindowReportingFailure(target, command->shown); break;
    case Action::ChooseCompany: chooseCompany(); break;
    case Action::Exit: RequestExit(); break;
    case Action::ShowUnderHourglass:
        // Three separate steps, so the arrow is restored even when the window fails to load.
        RunStep(ShowHourglassPointer);
        ShowWindowReportingFailure(target, command->shown);
        RunStep(ShowArrowPointer);
        break;
    case Action::PreparedWindow:
        // Runs outside a step of its own: if the preparation throws, the window is not opened, and
        // the RunStep around the menu handler reports the failure.
        RunMenuPreparation(key);
        ShowWindowReportingFailure(target, command->shown);
        break;
    case Action::PaymentTerms: {
        // Only "1" selects REGPAG2; an empty or different setting gives REGPAG.
        const bool alternative = ParameterArchive.Read.AlternativePaymentTermsWindow == QLatin1String("1");
        ShowWindowReportingFailure(alternative ? QStringLiteral("REGPAG2") : QStringLiteral("REGPAG"), command->shown);
        break;
    }
    case Action::Notes: showNotes(); break;
    }
}

// Acts on the first button with this index and then returns; an index not in the table does
// nothing.
void RunToolbarButton(int index)
{
    using toolbar_table::Action;
    for (const toolbar_table::Button& button : toolbar_table::Buttons()) {
        if (button.index != index)
            continue;
        const QString target = QString::fromUtf8(button.target);
        switch (button.action) {
        case Action::Exit: RequestExit(); break;
        case Action::Cascade:
            if (MDIForm1* main = MainWindow())
                main->mdiArea()->cascadeSubWindows();
            break;
        case Action::Calculator: startCalculator(); break;
        case Action::ShowWindow: ShowWindowReportingFailure(target, Shown::Child); break;
        case Action::Notes: showNotes(); break;
        case Action::Backup:
            // The refusal text is borrowed from the menu command "v16", so the menu table must
            // keep an entry with that key.
            if (aloneOnScreen(menu_table::GuardMessage(*menu_table::FindCommand(QStringLiteral("v16")))))
                ShowWindowReportingFailure(target, Shown::Modal);
            break;
        }
        return;
    }
}
