/*
 * Works out the neighbouring years and gives access to their archives without disturbing the
 * handles of the chosen year. An archive object fixes its full name at construction, opens on
 * request and closes in its destructor; the year-status functions work on whichever handle they
 * are given.
 */
#include "yearend/OtherYear.h"

#include "core/RunValues.h"

namespace {

const QString StatusKey = QStringLiteral("1");

QString yearAfter(int years)
{
    return QString::number(CurrentYear.toInt() + years).right(4);
}

} // namespace

QString PreviousYear()
{
    return yearAfter(-1);
}

QString FollowingYear()
{
    return yearAfter(1);
}

OtherYearArchive::OtherYearArchive(const ArchiveDefinition& archive, const QString& year)
    : m_name(ArchiveFullName(archive, CompanyCode, year))
{
}

OtherYearArchive::~OtherYearArchive()
{
    // Handle 0 means nothing is open, as after construction or a failed open.
    if (m_handle != 0)
        VmxClose(m_handle);
}

std::int16_t OtherYearArchive::open()
{
    // A second open on the same object first gives up the old handle, which would otherwise be
    // overwritten and never closed.
    if (m_handle != 0)
        VmxClose(m_handle);
    LastArchiveStatus = VmxOpen(m_name, 0, 3, m_handle);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        m_handle = 0;
    return LastArchiveStatus;
}

bool OtherYearArchive::open(const ArchiveCallSite& site)
{
    return ArchiveCallOk(site, open());
}

bool YearExists(const QString& year)
{
    OtherYearArchive status(ArchiveDefs::YearStatusArchive, year);
    // The archive is opened only as a test and closes again when the local object goes.
    return status.open() == ArchiveStatus::Ok;
}

bool ReadYearStatus(ArchiveHandle handle, YearStatusRecord& status, const ArchiveCallSite& site)
{
    QString indexKey, primaryKey;
    return ArchiveCallOk(site, VmxGet(handle, 0, ReadMode::Equal, StatusKey, indexKey, primaryKey, status));
}

bool WriteYearStatus(ArchiveHandle handle, const YearStatusRecord& status, const ArchiveCallSite& site)
{
    return ArchiveCallOk(site, VmxPut(handle, StatusKey, status, WriteMode::Write));
}
