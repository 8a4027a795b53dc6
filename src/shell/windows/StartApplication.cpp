#include "shell/windows/StartApplication.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/records/ParameterRecord.h"
#include "shell/DataDirectory.h"
#include "shell/SessionArchives.h"
#include "shell/Startup.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/MenuDispatcher.h"
#include "shell/windows/PrinterFonts.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/Splash.h"
#include "shell/windows/WindowRegistry.h"

#include <QCoreApplication>
#include <QPointer>

MDIForm1* StartApplication(const StartupOptions& options)
{
    QPointer<Splash> splash = new Splash;
    splash->show();
    splash->repaint();

    auto* main = new MDIForm1;
    if (!options.programDirectory.isEmpty())
        SetProgramFolder(options.programDirectory);
    startup::SetSystemNames();
    DataPath = DataPathFromRr();
    ShowHourglassPointer();
    startup::SetStartDate(options.today);
    startup::InstallGlobalArchives();
    if (!OpenRunArchives()) {
        ShowArrowPointer();
        delete splash;
        delete main;
        EndProgram();
        return nullptr;
    }
    startup::ReadStartupParameters();
    main->applySettings(ParameterArchive.Read);
    startup::SetRunWideValues();
    startup::CreateDataSubfolders();
    ShowArrowPointer();

    main->show();
    delete splash;
    QCoreApplication::processEvents();

    startup::CheckPrinterFonts(PrinterFontNames());
    if (IsWindowRegistered(QStringLiteral("SCELTA")))
        ShowWindowReportingFailure(QStringLiteral("SCELTA"), menu_table::Shown::Modal);
    if (ParameterArchive.Read.ShowAgendaAtStart == 1 && IsWindowRegistered(QStringLiteral("AGENDA"))) {
        ShowHourglassPointer();
        ShowWindowReportingFailure(QStringLiteral("AGENDA"), menu_table::Shown::Child);
        ShowArrowPointer();
    }
    return main;
}
