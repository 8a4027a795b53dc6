/*
 * Makes the company list anew with one record for each company code, so that later changes find a
 * record to replace. The rebuild closes the current list, creates and opens the new one, and has
 * the initial records written through its own local handle, which it closes at the end.
 */
#include "company/CompanyListRebuild.h"

#include "company/CompanyCodes.h"
#include "core/isam/ArchiveCall.h"
#include "core/archives/ProgramArchives.h"

namespace {

// Where the rebuild's open is reported; its other calls are not.
constexpr ArchiveCallSite OpenNewList = CallSite(ArchiveOperation::Open, ArchiveDefs::CompanyArchive, 1306);

} // namespace

void RebuildCompanyList()
{
    const ArchiveDefinition& list = ArchiveDefs::CompanyArchive;
    // A zero handle means there is no open list to close.
    if (CompanyArchive.Handle != 0)
        LastArchiveStatus = VmxClose(CompanyArchive.Handle);
    const QString name = ArchiveFullName(list);
    LastArchiveStatus = CreateArchive(name, list);
    ArchiveHandle handle = 0;
    ArchiveCall(OpenNewList, VmxOpen(name, 0, 3, handle));

    LastArchiveStatus = WriteInitialCompanyList(handle);
    LastArchiveStatus = VmxClose(handle);
}

std::int16_t WriteInitialCompanyList(ArchiveHandle handle)
{
    CompanyRecord& record = CompanyArchive.Write;
    record.clear();
    std::int16_t status = ArchiveStatus::Ok;
    for (const QString& code : CompanyCodes()) {
        const bool testCompany = code == QLatin1String("AB") || code == QLatin1String("AC");
        if (code == QLatin1String("AB"))
            record.Name = QStringLiteral("Azienda di prova");
        else if (code == QLatin1String("AC"))
            record.Name = QStringLiteral("Azienda AAAAAAAAA");
        else
            record.Name.clear();
        // One record serves all the codes, so name and flags are set on every turn; otherwise "AD"
        // would inherit those of "AC".
        record.CodeUsed = testCompany ? 1 : 0;
        record.Active = testCompany ? 1 : 0;
        const std::int16_t written = VmxPut(handle, code, record, WriteMode::Write);
        // Keeps the first failure, which later successful writes must not hide; the remaining
        // codes are still written.
        if (status == ArchiveStatus::Ok)
            status = written;
    }
    return status;
}
