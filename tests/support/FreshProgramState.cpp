/*
 * Gives each test the program state of a fresh start, and fails a test that leaves certain traces
 * behind. The constructor copies the run-wide values and month names; OnTestStart writes them
 * back, removes presenters, hooks and launchers set by an earlier test, and closes the archives.
 * OnTestEnd reads two records that OnTestStart emptied, so what it reports belongs to the test
 * just run.
 */
#include "support/FreshProgramState.h"

#include "core/RunValues.h"
#include "core/SearchTexts.h"
#include "core/archives/ProgramArchives.h"
#include "core/contextmenus/ContextMenuCommands.h"
#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/entry/EntryRowCheck.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "core/isam/StatusReport.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PrintSettings.h"
#include "core/print/PrinterPort.h"
#include "core/print/ReportPreview.h"
#include "core/windows/frame/WindowHooks.h"
#include "core/windows/focus/LeaveField.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "shell/ExitProcedures.h"
#include "shell/PickedFolder.h"
#include "shell/StartupValues.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowRegistry.h"

#include <algorithm>
#include <tuple>

namespace {

// Every run-wide value, as one tuple of references.
auto runValues()
{
    // Saving and restoring both go through this tuple, so a value added here is covered by both.
    return std::tie(DataPath, CompanyCode, CurrentYear, YearDateMask, YearStartDate, TodayText, PrintFontName,
                    PrintFontSize, PrintLinesPerPage, PrintTopMarginText, PrintLeftMarginText, CurrentUser,
                    OsVersionName, OsBuildText, OsServicePackText, HelpFilePath, LireEuroRate, EuroMode,
                    SidePanelWidth, PickedDirectoryPath);
}

// Every archive of the catalogue closed, its buffers emptied.
void closeAndEmptyArchiveSlots()
{
    for (const CataloguedArchive& slot : ArchiveCatalogue()) {
        // Zero means closed. The buffers are emptied either way, as a test may fill them without
        // opening the archive.
        if (slot.handle != 0)
            VmxClose(slot.handle);
        slot.handle = 0;
        slot.read.clear();
        slot.write.clear();
    }
}

// The values the entry windows hand to the shared entry procedures.
void clearEntryValues()
{
    ClearJournalEntryRows();
    EntryRowsInError = 0;
    EntryRowErrorSlot = -1;
    EntryRowErrorColumn = 0;
    RegisterCounterKey.clear();
    ImageRegisterKind = 0;
    ImageRegisterNumber = 0;
    ImageDocumentNumber = 0;
    ImageCaptureRequested = 0;
}

} // namespace

struct FreshProgramState::RunValuesAtStart {
    // make_tuple copies the values; keeping the tuple of references itself would make the saved
    // state change along with the globals.
    decltype(std::apply([](auto&... v) { return std::make_tuple(v...); }, runValues())) values =
        std::apply([](auto&... v) { return std::make_tuple(v...); }, runValues());
    // Must be no shorter than MonthNames, which is copied in whole without a length check.
    QString monthNames[13];
};

FreshProgramState::FreshProgramState() : m_start(std::make_shared<RunValuesAtStart>())
{
    // The state saved is that of this moment, so the listener has to be made before a test changes
    // anything.
    std::copy(std::begin(MonthNames), std::end(MonthNames), std::begin(m_start->monthNames));
}

void FreshProgramState::OnTestStart(const ::testing::TestInfo&)
{
    BeginProgramRun();
    ResetWindowRegistry();
    ResetContextMenuCommands();
    BackupStartedAtExit = 0;
    SetMessagePresenter(nullptr);
    MessageBoxText.clear();
    MessageBoxStyle = 0;
    MessageBoxTitle.clear();
    MessageBoxResult = 0;
    SetPreviewPresenter(nullptr);
    SetPrinterPort(nullptr);
    DiscardReportPrintControl();
    SetSystemDialogs(nullptr);
    SetProgramLauncher(nullptr);
    SetWindowHooks({});
    SearchPrefixText.clear();
    SearchPickerUsed = 0;
    PickedSearchText.clear();
    CurrentDocumentPath.clear();
    PageLayout = PageTwips{};
    // Assigning to the tuple of references writes the globals themselves. It follows the resets
    // above, so a run value changed by one of them still ends at its starting value.
    runValues() = m_start->values;
    std::copy(std::begin(m_start->monthNames), std::end(m_start->monthNames), std::begin(MonthNames));
    clearEntryValues();
    closeAndEmptyArchiveSlots();
    // Cleared after the archives are closed, so that a status left by a close does not reach the
    // test.
    LastArchiveStatus = 0;
    LogMessageText.clear();
    // Each test starts on the same pinned day, whatever the real date.
    FixToday(PinnedToday);
    ForgetQuestionsAskedWhileHolding();
    ForgetFocusMovesLeftUnhanded();
}

void FreshProgramState::OnTestEnd(const ::testing::TestInfo&)
{
    // Run before the result is printed: listeners hear of a test's end in the reverse order.
    const QStringList asked = QuestionsAskedWhileHolding();
    // ADD_FAILURE lets the function go on, so one test can be reported for both records.
    if (!asked.isEmpty())
        ADD_FAILURE() << "asked while other copies wait for this one: " << asked.join(u'\n').toStdString();
    const QStringList unhanded = FocusMovesLeftUnhanded();
    if (!unhanded.isEmpty())
        ADD_FAILURE() << "focus moves left unhanded: " << unhanded.join(u'\n').toStdString();
}
