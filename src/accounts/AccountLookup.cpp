/*
 * Reads single accounts of the chart by name, through index 1, or by code, through index 0, and
 * hands the archive's status back to the caller.
 */
#include "accounts/AccountLookup.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

std::int16_t FindAccountByName(const QString& name, QString& code)
{
    // The overload does the read; only this form touches the shared buffer and LastArchiveStatus.
    LastArchiveStatus = FindAccountByName(name, code, AccountArchive.Read);
    return LastArchiveStatus;
}

std::int16_t FindAccountByName(const QString& name, QString& code, AccountRecord& account)
{
    QString indexKey;
    return VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, account);
}

std::int16_t FindAccountByCode(const QString& code)
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read);
    return LastArchiveStatus;
}

QString AccountNameOrCode(const QString& code)
{
    return FindAccountByCode(code) == ArchiveStatus::Ok ? AccountArchive.Read.Name : code;
}
