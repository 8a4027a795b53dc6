/*
 * Carries members from an archive's read buffer to its write buffer, so a rewrite starts from the
 * record just read.
 */
#include "core/archives/RecordCopies.h"

#include "core/archives/ProgramArchives.h"

namespace {

// Both ends are included: 1 to 7 copies seven members.
void copyMembers(Record& to, const Record& from, int first, int last)
{
    for (int member = first; member <= last; ++member)
        to.copyMember(from, member);
}

} // namespace

void CopyAccountRecordForWrite()
{
    copyMembers(AccountArchive.Write, AccountArchive.Read, 1, 59);
    // Whatever these arrays hold outside elements 1 to 30 stays in the write buffer.
    for (int member = 60; member <= 62; ++member)
        AccountArchive.Write.copyMember(AccountArchive.Read, member, 1, 30);
}

void CopyCustomerScheduleRecordForWrite()
{
    copyMembers(CustomerRemittanceSchedule.Write, CustomerRemittanceSchedule.Read, 1, 7);
}

void CopySupplierScheduleRecordForWrite()
{
    copyMembers(SupplierSchedule.Write, SupplierSchedule.Read, 1, 8);
}

void CopyFixedAssetRecordForWrite()
{
    FixedAssetArchive.Write.assign(FixedAssetArchive.Read);
}
