/*
 * Makes a new company by copying the chosen one's archives instead of creating them empty. The
 * entry point hands the shared creation routine its messages, the stored password and a callback
 * that makes the archives; the callback receives the new code and copies into the folder it is
 * given. The year's archives are copied first, under the posting lock, and the company's own after
 * its release. The first failed copy prevents the later ones and travels back as false.
 */
#include "maintenance/CompanyDuplication.h"

#include "company/CompanyArchivesCreation.h"
#include "company/WholeCompanyCreation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/WholeArchives.h"
#include "core/messages/ShowMessage.h"
#include "maintenance/CompanyLookup.h"


namespace {

namespace A = ArchiveDefs;

// The archives copied: the year's first, in the order of the company's creation, then the company's own.
constexpr const ArchiveDefinition* yearArchives[] = {
    &A::YearStatusArchive, &A::AccountArchive, &A::SalesVatRegister, &A::PurchaseVatRegister, &A::ReceiptsVatRegister,
    &A::EntryRowArchive, &A::JournalArchive, &A::VatBalanceArchive, &A::CustomerRemittanceSchedule,
    &A::CustomerBankReceiptSchedule, &A::SupplierSchedule, &A::FrequentAccountsArchive, &A::CounterArchive,
    &A::WithholdingTaxArchive, &A::BudgetArchive};
constexpr const ArchiveDefinition* companyArchives[] = {&A::AutoEntryTemplateArchive, &A::ReservedCeArchive,
                                                        &A::FixedAssetArchive, &A::DeferredVatArchive,
                                                        &A::CustomBalanceSchemeArchive, &A::EntryDefaultsArchive};

constexpr int CopyPosition = 653;  // under the number of the archive copied
constexpr ArchiveCallSite YearHeld = CallSite(ArchiveOperation::Open, A::CounterArchive, 652);

// Copies the chosen company's archive `source` to `target`: its definition and lock files as they
// are, its records through the engine.
bool copyArchive(const ArchiveDefinition& archive, const QString& source, const QString& target)
{
    std::int16_t status = ArchiveStatus::Ok;
    for (const char* ext : {archive_files::DefinitionExt, archive_files::LockExt}) {
        // The test on the status skips the lock file once the definition file has failed. The
        // plain copy tells only success or failure, hence the one IoError for both.
        if (status == ArchiveStatus::Ok && !own_files::copyFile(archive_files::filePath(source, ext), archive_files::filePath(target, ext)))
            status = ArchiveStatus::IoError;
    }
    // The engine takes the source by its archive name, but the target by the path of its records
    // file, extension included.
    if (status == ArchiveStatus::Ok)
        status = VmxCopyRecords(source, archive_files::filePath(target, archive_files::DataExt));
    return ArchiveCallOk(CallSite(ArchiveOperation::Create, archive, CopyPosition), status);
}

bool copyArchives(const QString& folder, const QString& code, const std::function<void()>& built)
{
    const auto copy = [&](const ArchiveDefinition* archive) {
        const QString source = ArchiveFullName(*archive);
        if (!archive_files::dataExists(source))  // never made by the company: left out
            return true;
        // The copy's name takes the new company's code but keeps the current year, so only that
        // year comes over.
        if (!copyArchive(*archive, source, ArchiveNameIn(folder, *archive, code, CurrentYear)))
            return false;
        // Reached only by an archive really copied: one left out returns earlier and counts as no
        // step.
        built();
        return true;
    };
    {
        // The year's archives as they stand between two postings.
        ArchiveHandle counters = 0;
        // A handle of its own on the counters, opened for the lock and kept until the lock is
        // gone.
        if (!ArchiveCallOk(YearHeld, VmxOpen(ArchiveFullName(A::CounterArchive), 0, 3, counters)))
            return false;
        bool copied = false;
        {
            // The lock ends with the inner block, before the handle it was built on is closed.
            const PostingLock held(QString(), counters);
            // The status is read straight after the lock's construction, before another archive
            // call can overwrite it. Both tests must pass before anything is copied.
            copied = ArchiveCallOk(YearHeld, LastArchiveStatus) && held.acquired();
            // After a failure the loop runs on without copying, so the lock and the handle are
            // still given back in order below.
            for (const ArchiveDefinition* archive : yearArchives)
                copied = copied && copy(archive);
        }
        VmxClose(counters);
        if (!copied)
            return false;
    }
    // No lock or handle is held here, so a failure can return at once.
    for (const ArchiveDefinition* archive : companyArchives) {
        if (!copy(archive))
            return false;
    }
    return true;
}

// The chosen company's password as stored, read from its record (the read record may hold another).
QString chosenPassword()
{
    ReadCurrentCompanyBack();
    return CompanyArchive.Read.Password;
}

} // namespace

NewCompanyOutcome DuplicateChosenCompany(const QString& name, const std::function<void()>& step)
{
    // The password is read while this value is built, before CreateCompanyBy starts, so nothing
    // the creation does to the shared read record can change it.
    const CompanyCreationWay copy{
        .nameMissing = QStringLiteral("Non è stata inserita la descrizione"),
        .nameTaken = QStringLiteral("Archivi già creati con la stessa descrizione"),
        .password = chosenPassword(),
        .makeArchives = [](const QString& code, const QString& year, const std::function<bool()>& commit,
                           const std::function<void()>& stepDone) {
            return CreateCompanyArchivesFrom(
                code, year,
                [&](const QString& folder, const std::function<void()>& built) { return copyArchives(folder, code, built); },
                commit, stepDone);
        }};
    const NewCompanyOutcome outcome = CreateCompanyBy(copy, {.name = name, .year = CurrentYear}, {}, step);
    // Only Failed gets this closing message; the other outcomes go back to the caller without one
    // from here.
    if (outcome == NewCompanyOutcome::Failed)
        ShowMessage(QStringLiteral("La duplicazione non è stata effettuata"), MessageStyle::Exclamation, QStringLiteral("Errore"));
    return outcome;
}
