/*
 * Closes archives around work on their files and opens them again, in two separate groups. Five
 * fixed archives go through reported calls driven by two tables, while OtherOpenArchives takes
 * whatever else the catalogue shows open and remembers it, so close() must come before openAgain()
 * on the same object.
 */
#include "maintenance/KeptOpenArchives.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"

namespace {

const ArchiveAtPosition Closes[] = {{ArchiveDefs::CompanyArchive, 85}, {ArchiveDefs::VatCodeArchive, 86},
                                    {ArchiveDefs::YearStatusArchive, 87}, {ArchiveDefs::AccountArchive, 88},
                                    {ArchiveDefs::CounterArchive, 89}};
// The same five archives as in Closes, in another order and with their own call numbers; an
// archive added to one table belongs in the other too.
const ArchiveAtPosition Opens[] = {{ArchiveDefs::VatCodeArchive, 112}, {ArchiveDefs::CompanyArchive, 113},
                                   {ArchiveDefs::YearStatusArchive, 1304}, {ArchiveDefs::AccountArchive, 1305},
                                   {ArchiveDefs::CounterArchive, 1302}};

bool keptOpen(const ArchiveDefinition& archive)
{
    // A definition also matches by equal Prefix, so a separate definition object for the same name
    // is still left to the table-driven calls.
    for (const ArchiveAtPosition& kept : Closes)
        if (&kept.archive == &archive || QLatin1String(kept.archive.Prefix) == QLatin1String(archive.Prefix))
            return true;
    return false;
}

} // namespace

void CloseKeptOpenArchives()
{
    for (const ArchiveAtPosition& a : Closes)
        CloseArchive(a.archive, a.position);
}

void OpenKeptOpenArchivesAgain()
{
    for (const ArchiveAtPosition& a : Opens)
        OpenArchive(a.archive, a.position);
}

void OtherOpenArchives::close()
{
    for (const CataloguedArchive& entry : ArchiveCatalogue()) {
        if (entry.handle == 0 || keptOpen(entry.archive))
            continue;
        VmxClose(entry.handle);
        m_closed.push_back(&entry.archive);
    }
}

void OtherOpenArchives::openAgain()
{
    for (const ArchiveDefinition* archive : m_closed) {
        const CataloguedArchive& entry = CatalogueEntry(*archive);
        VmxOpen(ArchiveFullName(entry.archive), 0, 3, entry.handle);
    }
    // Emptied so that a second call opens nothing twice.
    m_closed.clear();
}
