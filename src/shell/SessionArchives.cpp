#include "shell/SessionArchives.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/files/WholeFile.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "shell/Startup.h"

bool OpenRunArchives()
{
    OpenArchive(CompanyArchive.Handle, ArchiveDefs::CompanyArchive, 113);
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        ShowMessage(QString::fromUtf8(startup::CompanyListMissingText), MessageStyle::Stop, QString());
        return false;
    }
    OpenArchive(VatCodeArchive.Handle, ArchiveDefs::VatCodeArchive, 112);
    return true;
}

void CloseSessionArchives()
{
    ShowHourglassPointer();
    CloseArchive(CompanyArchive.Handle, ArchiveDefs::CompanyArchive, 85);
    CloseArchive(VatCodeArchive.Handle, ArchiveDefs::VatCodeArchive, 86);
    CloseArchive(YearStatusArchive.Handle, ArchiveDefs::YearStatusArchive, 87);
    CloseArchive(AccountArchive.Handle, ArchiveDefs::AccountArchive, 88);
    CloseArchive(CounterArchive.Handle, ArchiveDefs::CounterArchive, 89);
    // Without a company chosen the read buffer holds no company: the last preselection stays.
    if (!CompanyCode.isEmpty())
        ReplaceFileWhole(ConfigFilePath(QStringLiteral("www")), (CompanyArchive.Read.Name + QStringLiteral("\r\n")).toUtf8());
    ShowArrowPointer();
}
