#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/Isam.h"
#include "core/records/YearStatusRecord.h"

#include <QString>

// The year-end kit: the years around the chosen one, their archives on handles of their own beside
// the chosen year's program-wide ones, and the year-status record read and written inside a unit.

// The chosen year's neighbours, as four-digit texts (2011 gives 2010 and 2012).
QString PreviousYear();
QString FollowingYear();

// An archive of `year` of the chosen company on a handle of its own, closed when the object goes.
class OtherYearArchive {
public:
    OtherYearArchive(const ArchiveDefinition& archive, const QString& year);
    ~OtherYearArchive();
    OtherYearArchive(const OtherYearArchive&) = delete;
    OtherYearArchive& operator=(const OtherYearArchive&) = delete;

    // Opens it; the status is returned and kept in LastArchiveStatus, not reported.
    std::int16_t open();
    // Opens it and reports a failure at `site`; true when open.
    bool open(const ArchiveCallSite& site);
    ArchiveHandle handle() const { return m_handle; }
    const QString& name() const { return m_name; }

private:
    QString m_name;
    ArchiveHandle m_handle = 0;
};

// True when the year exists for the chosen company: its year-status archive opens. Not reported.
bool YearExists(const QString& year);

// Record "1" of a year-status archive, read through `handle` (mode 1) or rewritten (mode 0),
// reported at `site`.
bool ReadYearStatus(ArchiveHandle handle, YearStatusRecord& status, const ArchiveCallSite& site);
bool WriteYearStatus(ArchiveHandle handle, const YearStatusRecord& status, const ArchiveCallSite& site);

// The step-once marks of the year-status record.
inline const QString YearStepDone = QStringLiteral("n");
