#include "shell/SessionArchives.h"

#include "core/RunValues.h"
#include "core/archive/StatusReport.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "shell/Startup.h"

#include <QFile>

namespace {

template <class R>
void open(ArchiveSlot<R>& slot, const ArchiveDefinition& archive, int position)
{
    LastArchiveStatus = VmxOpen(ArchiveFullName(archive), 0, 0, slot.Handle);
    ReportArchiveError(ArchiveOperation::Open, archive.Number, position);
}

// An archive that was never opened (no company chosen yet) has nothing to close.
template <class R>
void close(ArchiveSlot<R>& slot, const ArchiveDefinition& archive, int position)
{
    if (slot.Handle == 0)
        return;
    LastArchiveStatus = VmxClose(slot.Handle);
    ReportArchiveError(ArchiveOperation::Close, archive.Number, position);
}

} // namespace

bool OpenRunArchives()
{
    open(CompanyArchive, ArchiveDefs::CompanyArchive, 113);
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        ShowMessage(QString::fromUtf8(startup::CompanyListMissingText), MessageStyle::Stop, QString());
        return false;
    }
    open(VatCodeArchive, ArchiveDefs::VatCodeArchive, 112);
    return true;
}

void CloseCompanyArchives()
{
    close(AccountArchive, ArchiveDefs::AccountArchive, 106);
    close(CounterArchive, ArchiveDefs::CounterArchive, 107);
    close(YearStatusArchive, ArchiveDefs::YearStatusArchive, 108);
}

void CloseSessionArchives()
{
    close(CompanyArchive, ArchiveDefs::CompanyArchive, 85);
    close(VatCodeArchive, ArchiveDefs::VatCodeArchive, 86);
    close(YearStatusArchive, ArchiveDefs::YearStatusArchive, 87);
    close(AccountArchive, ArchiveDefs::AccountArchive, 88);
    close(CounterArchive, ArchiveDefs::CounterArchive, 89);
    QFile www(DataPath + QStringLiteral("www"));
    if (www.open(QIODevice::WriteOnly | QIODevice::Truncate))
        www.write((CompanyArchive.Read.Name + QStringLiteral("\r\n")).toUtf8());
}
