/*
 * Walks a table that pairs each global archive with the function writing its first contents, and
 * builds those that are missing. One failure does not stop the rest: the loop goes on and the
 * first bad status is returned. The scheme template is mended afterwards, on each run.
 */
#include "core/archives/InstalledArchives.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveBuiltAside.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/CreationGuard.h"
#include "core/archives/InstalledContents.h"

namespace {

using Contents = std::int16_t (*)(ArchiveHandle);

// For an archive that is installed empty: the builder still gets a function to call, and its Ok
// lets the build go on.
std::int16_t writeNothing(ArchiveHandle)
{
    return ArchiveStatus::Ok;
}

// Tests by opening, and closes again at once. A damaged or locked archive is not missing: its
// status goes back through `status`, so it is reported and not replaced.
bool missing(const QString& name, std::int16_t& status)
{
    ArchiveHandle handle = 0;
    status = VmxOpen(name, 0, 3, handle);
    if (status == ArchiveStatus::Ok)
        VmxClose(handle);
    return status == ArchiveStatus::Missing;
}

std::int16_t install(const ArchiveDefinition& archive, Contents contents)
{
    const QString name = ArchiveFullName(archive);
    std::int16_t status = ArchiveStatus::Ok;
    // Tested without the guard first, so a start that finds everything in place never waits for
    // another copy.
    if (!missing(name, status))
        return status;
    CreationGuard guard;
    // Another copy may have installed it during the wait for the guard.
    if (!missing(name, status))
        return status;
    return CreateArchiveBuiltAside(name, archive, contents);
}

// Rows of the template whose items earlier versions wrote with the wrong sign.
void mendTemplate()
{
    ArchiveHandle handle = 0;
    if (VmxOpen(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeTemplate), 0, 3, handle) != ArchiveStatus::Ok)
        return;
    MendInstalledSchemeTemplate(handle);
    VmxClose(handle);
}

} // namespace

std::int16_t InstallMissingGlobalArchives(int* failedArchive)
{
    const struct {
        const ArchiveDefinition& archive;
        Contents contents;
    } installed[] = {
        {ArchiveDefs::VatCodeArchive, WriteInstalledVatCodes},
        {ArchiveDefs::ParameterArchive, WriteInstalledParameterRecord},
        {ArchiveDefs::NotesParameterArchive, WriteInstalledNotesSettings},
        {ArchiveDefs::PaymentTermsArchive, WriteInstalledPaymentTerms},
        {ArchiveDefs::NotesArchive, writeNothing},
        {ArchiveDefs::CustomBalanceSchemeTemplate, WriteInstalledSchemeTemplate},
    };
    std::int16_t first = ArchiveStatus::Ok;
    for (const auto& row : installed) {
        const std::int16_t status = install(row.archive, row.contents);
        // If the second and fifth archives fail, the caller gets the status and number of the
        // second.
        if (status != ArchiveStatus::Ok && first == ArchiveStatus::Ok) {
            first = status;
            if (failedArchive)
                *failedArchive = row.archive.Number;
        }
    }
    // A template installed just now is looked at too, but already holds the right rows. Failures
    // here do not reach the returned status.
    mendTemplate();
    return first;
}
