#include "shell/windows/StartApplication.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/FileSwap.h"
#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveStatus.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/ProgramIcon.h"
#include "core/records/ParameterRecord.h"
#include "shell/BooksNotWritable.h"
#include "shell/DataDirectory.h"
#include "shell/SessionArchives.h"
#include "shell/Startup.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/PrinterFonts.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/Splash.h"
#include "shell/windows/ToolbarIcons.h"
#include "shell/windows/WindowRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

MDIForm1* StartApplication(const StartupOptions& options)
{
    BeginProgramRun();
    QApplication::setWindowIcon(ProgramIcon());
    UseToolbarIconTheme();
    QPointer<Splash> splash = new Splash;
    splash->show();
    splash->repaint();

    auto* main = new MDIForm1;
    startup::SetSystemNames();
    DataPath = DataPathFromRr();
    // A restore on another workstation is replacing the archives: this copy must not open them.
    if (program_run_lock::join(DataPath) == ArchiveStatus::Locked) {
        delete splash;
        ShowMessage(QStringLiteral("Ripristino archivi in corso su un'altra postazione"), MessageStyle::Stop, QString());
        delete main;
        EndProgram();
        return nullptr;
    }
    // A restore cut short by the death of its copy is finished before any archive opens, alone as
    // the restore ran; while another copy runs, the next start or restore finishes it.
    if (FileSwapsLeft(DataPath) && program_run_lock::takeAlone(DataPath) == ArchiveStatus::Ok) {
        FinishLeftFileSwaps(DataPath);
        program_run_lock::share();
    }
    ShowHourglassPointer();
    startup::SetStartDate(options.today);
    startup::InstallGlobalArchives();
    startup::ClearLeftovers();
    if (!OpenRunArchives()) {
        ShowArrowPointer();
        delete splash;
        delete main;
        EndProgram();
        return nullptr;
    }
    startup::ReadStartupParameters();
    main->applySettings(ParameterArchive.Read);
    main->chooseDialogPicture(ParameterArchive.Read);
    startup::SetRunWideValues();
    startup::CreateDataSubfolders();
    ShowArrowPointer();

    main->show();
    delete splash;
    QCoreApplication::processEvents();

    startup::CheckPrinterFonts(PrinterFontNames());
    // Everything after the start-up relies on a chosen company: a choice that can't be shown
    // is reported, and the program ends.
    bool choiceShown = false;
    RunStep([&] {
        ShowWindow(QStringLiteral("SCELTA"), menu_table::Shown::Modal);
        choiceShown = true;
    });
    if (!choiceShown) {
        delete main;
        EndProgram();
        return nullptr;
    }
    // The choice's close box (or a refused password) has ended the program: nothing more starts.
    if (ProgramHasEnded()) {
        delete main;
        return nullptr;
    }
    startup::TellBooksNotWritable();
    if (ParameterArchive.Read.ShowAgendaAtStart == 1 && IsWindowRegistered(QStringLiteral("AGENDA"))) {
        ShowHourglassPointer();
        ShowWindowReportingFailure(QStringLiteral("AGENDA"), menu_table::Shown::Child);
        ShowArrowPointer();
    }
    return main;
}
