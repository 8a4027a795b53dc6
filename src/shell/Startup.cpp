#include "shell/Startup.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/InstalledArchives.h"
#include "core/files/OwnFiles.h"
#include "core/files/ScratchFolders.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PrintSettings.h"
#include "core/records/ParameterRecordCalls.h"
#include "shell/DataDirectory.h"
#include "shell/StartupValues.h"

#include <QSysInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace startup {

namespace {

// Archives that come with the program; a data directory holding none of them is a new installation.
const char* const InstalledArchives[] = {"dataz", "civa", "param", "parnot", "cpag", "nn"};

// Where the start-up's calls on the parameters are reported.
namespace site {
using namespace ArchiveOperation;
constexpr int InstallArchives = 108;
constexpr int OpenParameters = 109;
constexpr ArchiveCallSite ReadParameters = CallSite(Read, ArchiveDefs::ParameterArchive, 110);
constexpr ArchiveCallSite StoreFirstRun = CallSite(Write, ArchiveDefs::ParameterArchive, 13119);
constexpr ArchiveCallSite ReadFirstRun = CallSite(Read, ArchiveDefs::ParameterArchive, 13129);
constexpr int CloseParameters = 111;
} // namespace site

} // namespace

const char* const CompanyListMissingText =
    "Non è possibile proseguire con il programma. Nel caso di utilizzo del programma in rete verificare il "
    "percorso, inserito nei parametri, della directory di Zelpa sul server e verificare che sia stata "
    "effettuata la condivisione e che il disco rigido del server sia connesso alla rete.";

void SetSystemNames()
{
    OsVersionName = QStringLiteral("Vista");
    OsBuildText = QSysInfo::kernelVersion();
    OsServicePackText = QSysInfo::prettyProductName();
    HelpFilePath = InstalledFilePath(QStringLiteral("zelpa.html"));
}

void SetStartDate(const QDate& today)
{
    TodayText = today.toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {
CompanyInstaller companyInstaller = nullptr;
} // namespace

void SetCompanyInstaller(CompanyInstaller installer)
{
    companyInstaller = installer;
}

namespace {
std::vector<LeftoversCleanup>& leftoversCleanups()
{
    static std::vector<LeftoversCleanup> cleanups;
    return cleanups;
}
} // namespace

void AddLeftoversCleanup(LeftoversCleanup cleanup)
{
    std::vector<LeftoversCleanup>& cleanups = leftoversCleanups();
    if (std::find(cleanups.begin(), cleanups.end(), cleanup) == cleanups.end())
        cleanups.push_back(cleanup);
}

void ClearLeftovers()
{
    // The scratch folders of this user's saves that a killed copy left, wherever they were made.
    scratch_folders::removeDead();
    for (const LeftoversCleanup cleanup : leftoversCleanups())
        cleanup();
}

bool InstallGlobalArchives()
{
    bool fresh = true;
    for (const char* prefix : InstalledArchives)
        fresh = fresh && !archive_files::dataExists(DataPath + QLatin1String(prefix));
    // Another folder without archives is a wrong or unreachable path in "rr": nothing is made
    // there, and the company list check tells the user.
    if (fresh && !DataPathIsDefault())
        return true;
    // A new installation is noted until its company list is in place, so that a first start cut
    // short is taken up again by the next one.
    const QString underWay = DataPath + QStringLiteral("installazione-in-corso");
    const bool resumed = DataPathIsDefault() && own_files::present(underWay);
    if (fresh)
        own_files::replaceWhole(underWay, QByteArray());
    int failed = 0;
    const std::int16_t installed = InstallMissingGlobalArchives(&failed);
    if (installed == ArchiveStatus::DiskFull || installed == ArchiveStatus::ReadOnly) {
        // One box tells the refusal: the archive that could not be made, and why.
        LastArchiveStatus = installed;
        const NotSavedOnRefusal notStarted(QStringLiteral("Il programma non può essere avviato"));
        ReportArchiveError({ArchiveOperation::Create, failed, site::InstallArchives}, RefusedWriteText(ArchiveNumberName(failed), installed));
        return false;
    }
    const QString companyList = ArchiveFullName(ArchiveDefs::CompanyArchive);
    if ((fresh || resumed) && companyInstaller)
        companyInstaller(TodayText.right(4));
    else if (fresh || resumed)
        CreateArchive(companyList, ArchiveDefs::CompanyArchive);
    if (archive_files::dataExists(companyList))
        own_files::removeFile(underWay);
    return true;
}

void ReadStartupParameters()
{
    ParameterRecord& settings = ParameterArchive.Read;
    OpenParameterArchive(site::OpenParameters);
    ArchiveCall(site::ReadParameters, GetParameterRecord(settings));

    if (settings.ParametersInitialised == 0) {
        settings.ParametersInitialised = 1;
        settings.ToolbarVisible = 2;
        settings.MainWindowPicture = 1.0;
        CopyParameterRecordForWrite();
        ArchiveCall(site::StoreFirstRun, PutParameterRecord(ParameterArchive.Write));
        ArchiveCall(site::ReadFirstRun, GetParameterRecord(settings));
    }
    CloseParameterArchive(site::CloseParameters);
}

void SetRunWideValues()
{
    ParameterRecord& settings = ParameterArchive.Read;
    if (settings.SearchListMaxEntries == 0)
        settings.SearchListMaxEntries = 30;
    SidePanelWidth = 0;
    LireEuroRate = 1936.27;
    EuroMode = 1;
    settings.SearchListShowsPreceding = 0;
    SetPrintValues();
    for (int month = 1; month <= 12; ++month)
        MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    CurrentUser = QStringLiteral("amministratore");
}

void SetPrintValues()
{
    const ParameterRecord& settings = ParameterArchive.Read;
    PrintFontName = settings.PrintFontSetting;
    PrintFontSize = settings.PrintFontSizeSetting;
    PrintLinesPerPage = settings.LinesPerPageSetting;
    PrintTopMarginText = QString::number(settings.TopMarginMm) + QStringLiteral("mm");
    PrintLeftMarginText = QString::number(settings.LeftMarginMm) + QStringLiteral("mm");
}

void CreateDataSubfolders()
{
    // The folders where the program writes files of its own: a link standing at one of their names
    // is replaced by the folder. The pictures' folder holds what the user saves there, as chosen:
    // a link there is followed.
    for (const char* folder : {"Temp", "ElencoClientiFornitori"})
        own_files::makeFolder(DataPath + QLatin1String(folder));
    const int data = own_files::openFolder(DataPath);
    if (data >= 0) {
        ::mkdirat(data, "Immagini", own_files::modeMadeIn(data, 0777));
        ::close(data);
    }
}

void CheckPrinterFonts(const QStringList& printerFonts)
{
    const QString courier = QStringLiteral("Courier New");
    const bool settingFound = printerFonts.contains(PrintFontName, Qt::CaseSensitive);
    const bool courierFound = printerFonts.contains(courier, Qt::CaseSensitive);
    if (!settingFound && courierFound)
        PrintFontName = courier;
    else if (!settingFound)
        ShowMessage(QStringLiteral("Prima di effettuare una stampa selezionare il carattere di stampa"),
                    MessageStyle::Information, QStringLiteral("ATTENZIONE"));
}

} // namespace startup
