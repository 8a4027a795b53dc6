/*
 * Reads and rewrites the chosen company's record in the company list, using CompanyCode as the
 * key, so a company must have been chosen and the list be open. Storing typed data first checks
 * the name, then merges the four typed fields into the record as it now stands and writes it back
 * whole through CompanyArchive.Write.
 */
#include "company/CompanyData.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveCall.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"

namespace {

// Where the company data's calls are reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadChosenCompany = CallSite(Read, ArchiveDefs::CompanyArchive, 446);
constexpr ArchiveCallSite RewriteChosenCompany = CallSite(Write, ArchiveDefs::CompanyArchive, 445);
} // namespace site

} // namespace

void ReadChosenCompanyRecord()
{
    QString indexKey, primaryKey;
    ArchiveCall(site::ReadChosenCompany,
                VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, CompanyCode, indexKey, primaryKey, CompanyArchive.Read));
}

void RewriteChosenCompanyRecord()
{
    ArchiveCall(site::RewriteChosenCompany, VmxPut(CompanyArchive.Handle, CompanyCode, CompanyArchive.Write, WriteMode::Replace));
}

CompanyDataOutcome StoreCompanyData(const CompanyDataInput& input, const QString& nameAtOpening)
{
    // Trimming serves this test alone; the name is stored as typed, outer spaces included.
    if (input.name.trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("La ragione sociale non è stata inserita"), MessageStyle::Exclamation,
                    QStringLiteral("Errore"));
        return CompanyDataOutcome::NameMissing;
    }
    // An unchanged name skips the search, which would find the company's own record and refuse it
    // as taken.
    if (input.name != nameAtOpening) {
        // The search reads into a local record, so CompanyArchive.Read still holds the chosen
        // company when the name is refused.
        CompanyRecord other;
        QString indexKey, primaryKey;
        LastArchiveStatus = VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, input.name, indexKey, primaryKey, other);
        if (LastArchiveStatus == ArchiveStatus::Ok) {
            Beep();
            ShowMessage(QStringLiteral("Ragione sociale già registrata"), MessageStyle::Exclamation,
                        QStringLiteral("Errore"));
            return CompanyDataOutcome::NameTaken;
        }
    }
    // The flags and the password as stored now: another workstation may have changed the password.
    CompanyRecord stored;
    QString indexKey, primaryKey;
    // If this read fails, CompanyArchive.Read keeps what it held, and its flags and password are
    // the ones written back.
    if (VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, CompanyCode, indexKey, primaryKey, stored) == ArchiveStatus::Ok)
        CompanyArchive.Read.assign(stored);
    CompanyRecord& current = CompanyArchive.Read;
    current.Name = input.name;
    current.Address = input.address;
    current.Town = input.town;
    current.VatNumber = input.vatNumber;
    CompanyArchive.Write.assign(current);
    RewriteChosenCompanyRecord();
    // The next company choice preselects the company under its new name, not under one that no
    // longer names it.
    if (LastArchiveStatus == ArchiveStatus::Ok && input.name != nameAtOpening)
        RememberLastCompany(input.name);
    return CompanyDataOutcome::Stored;
}
