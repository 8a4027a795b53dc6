#include "shell/windows/StartApplication.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramRunLock.h"
#include "core/archives/RunLockRefusals.h"
#include "core/files/DataFolderLeftAlone.h"
#include "core/files/OwnFiles.h"
#include "core/files/UserFolderLook.h"
#include "core/isam/ArchiveStatus.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/look/ProgramIcon.h"
#include "core/records/ParameterRecord.h"
#include "shell/BooksNotWritable.h"
#include "shell/ConfigFilesNotUsersAlone.h"
#include "shell/DataDirectory.h"
#include "shell/SessionArchives.h"
#include "shell/Startup.h"
#include "shell/UnfinishedRestore.h"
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
#include <QFile>

#include <fcntl.h>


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
    // One look at the configuration folder for the whole run: "rr" is read, and the box tells what
    // was left alone, of the same folder.
    HoldConfigFolder();
    const std::optional<QString> namedInRr = ServerDataFolderFromRr();
    DataPath = namedInRr.value_or(DefaultDataFolder());
    // The user's data folder is used only as a folder of the user's alone, which nobody else can
    // replace; a restore on another workstation is replacing the archives, or one left unfinished
    // cannot be finished here, or this copy cannot hold the run lock that keeps a restore out while
    // it works: it must not open them.
    // The data folder checked is held for the whole run: every file in it is reached through the
    // folder held, never by its path again (see own_files::holdDataFolder). The office's folder
    // named in "rr" is held as the user named it; one that cannot be opened stops the start.
    own_files::holdDataFolder(-1, QString());
    const auto whyNotStarted = [&]() -> QStringList {
        if (!namedInRr) {
            const std::unique_ptr<const UserFolderLook> look = LookAtDataFolder();
            QStringList refused = DataFolderRefusedTexts(*look);
            TellConfigFilesNotUsersAlone(refused.isEmpty() ? nullptr : look.get());
            if (!refused.isEmpty())
                return refused;
            own_files::holdDataFolder(::fcntl(look->folder(), F_DUPFD_CLOEXEC, 0), DataPath);
        } else {
            TellConfigFilesNotUsersAlone();
            const int office = ::open(QFile::encodeName(DataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (office < 0)
                return {DataFolderNotOpenedText(DataPath, errno)};
            own_files::holdDataFolder(office, DataPath);
        }
        program_run_lock::JoinFailure joinFailure;
        const std::int16_t joined = program_run_lock::join(DataPath, &joinFailure);
        const QString stopped = joined == ArchiveStatus::Locked ? QStringLiteral("Ripristino archivi in corso su un'altra postazione")
            : joined != ArchiveStatus::Ok                        ? RunLockNotHeldText(DataPath, joinFailure)
                                                                 : FinishUnfinishedRestore();
        return stopped.isEmpty() ? QStringList() : QStringList{stopped};
    };
    const QStringList stopped = whyNotStarted();
    if (!stopped.isEmpty()) {
        delete splash;
        for (const QString& text : stopped)
            ShowMessage(text, MessageStyle::Stop, QString());
        delete main;
        EndProgram();
        return nullptr;
    }
    ShowHourglassPointer();
    startup::SetStartDate(options.today);
    const bool installed = startup::InstallGlobalArchives();
    if (installed)
        startup::ClearLeftovers();
    if (!installed || !OpenRunArchives()) {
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
