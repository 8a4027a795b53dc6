#pragma once

#include "core/isam/ArchiveStatus.h"
#include "core/isam/StatusReport.h"

#include <cstdint>

// A reported archive call, written once. A window or procedure keeps the sites of its calls
// (operation, archive number, position) in one table of named constants at the top of its file,
// and makes each call through ArchiveCall:
//
//     namespace site {
//     using namespace ArchiveOperation;
//     constexpr ArchiveCallSite ReadCompany = CallSite(Read, ArchiveDefs::CompanyArchive, 446);
//     constexpr ArchiveCallSite StoreCompany = CallSite(Write, ArchiveDefs::CompanyArchive, 445);
//     } // namespace site
//     ...
//     if (ArchiveCall(site::ReadCompany, VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, ...)) != ArchiveStatus::Ok)
//         return false;
//
// (CallSite, in core/archives/ArchiveCatalog.h, takes the archive's number from its catalogue
// entry; a table whose rows carry their own positions, one per record written, keeps them there.)
// The status is kept in LastArchiveStatus, reported at the site through ReportArchiveError
// (nothing on success) and returned. A call whose status is kept but not reported stores it in
// LastArchiveStatus itself; a procedure that leaves its status in LastArchiveStatus for its
// caller (LockCounter, UnlockCounter) is reported with ReportArchiveError(site).
inline std::int16_t ArchiveCall(const ArchiveCallSite& site, std::int16_t status)
{
    LastArchiveStatus = status;
    ReportArchiveError(site);
    return status;
}

// ArchiveCall for a caller that only asks whether the call succeeded.
inline bool ArchiveCallOk(const ArchiveCallSite& site, std::int16_t status)
{
    return ArchiveCall(site, status) == ArchiveStatus::Ok;
}
