/*
 * Sets the program-wide run values for a worker and holds at most one FaultyDisk, made by
 * whichever call first needs it. Later calls reuse that object, so what was set on it before is
 * not thrown away with it. Opening archives leaves its result in LastArchiveStatus, which
 * SayWhatFailed prints.
 */
#include "support/WorkerCompany.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

#include <QString>

#include <csignal>
#include <cstdio>

WorkerCompany::WorkerCompany(const char* dataDir, int killAt)
{
    DataPath = QString::fromLocal8Bit(dataDir) + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    if (killAt > 0) {
        m_disk = std::make_unique<FaultyDisk>();
        m_disk->killAt(killAt);
    }
}

bool WorkerCompany::open(std::initializer_list<ArchiveDefinition> archives)
{
    if (OpenArchivesInSlots(archives))
        return true;
    SayWhatFailed("opening the archives");
    return false;
}

void WorkerCompany::stopAt(int n)
{
    if (!m_disk)
        m_disk = std::make_unique<FaultyDisk>();
    m_disk->stopAt(n);
}

void WorkerCompany::stopAtRelease(int n)
{
    if (!m_disk)
        m_disk = std::make_unique<FaultyDisk>();
    // The counter lives in the callback and moves only inside a unit of work: with n = 2, the
    // first such release passes, the second stops the process and later ones pass again.
    m_disk->setOnRelease([n, seen = 0]() mutable {
        if (VmxInWork() && ++seen == n)
            raise(SIGSTOP);
    });
}

bool OpenArchivesInSlots(std::initializer_list<ArchiveDefinition> archives)
{
    for (const ArchiveDefinition& archive : archives) {
        LastArchiveStatus = VmxOpen(ArchiveFullName(archive), 0, 3, CatalogueEntry(archive).handle);
        // Archives opened before the failing one stay open.
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
    }
    return true;
}

void SayWhatFailed(const char* what)
{
    std::fprintf(stderr, "%s failed: status %d; last error reported: %s\n", what, int(LastArchiveStatus),
                 LogMessageText.isEmpty() ? "none" : qPrintable(LogMessageText));
    std::fflush(stderr);
}
