#include "shell/SessionArchives.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "shell/Startup.h"

namespace {

// Where the session's opens and closes are reported.
namespace position {
constexpr int OpenCompanyList = 113;
constexpr int OpenVatCodes = 112;
} // namespace position

// In this order, at the end of the session.
constexpr ArchiveAtPosition sessionCloses[] = {
    {ArchiveDefs::CompanyArchive, 85}, {ArchiveDefs::VatCodeArchive, 86}, {ArchiveDefs::YearStatusArchive, 87},
    {ArchiveDefs::AccountArchive, 88}, {ArchiveDefs::CounterArchive, 89},
};

} // namespace

bool OpenRunArchives()
{
    OpenArchive(ArchiveDefs::CompanyArchive, position::OpenCompanyList);
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        ShowMessage(QString::fromUtf8(startup::CompanyListMissingText), MessageStyle::Stop, QString());
        return false;
    }
    OpenArchive(ArchiveDefs::VatCodeArchive, position::OpenVatCodes);
    return true;
}

void CloseSessionArchives()
{
    ShowHourglassPointer();
    for (const ArchiveAtPosition& close : sessionCloses)
        CloseArchive(close.archive, close.position);
    // Without a company chosen the read buffer holds no company: the last preselection stays.
    if (!CompanyCode.isEmpty())
        RememberLastCompany(CompanyArchive.Read.Name);
    ShowArrowPointer();
}
